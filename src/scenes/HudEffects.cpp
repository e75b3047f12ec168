#include "scenes/HudEffects.hpp"

#include "gameplay/GameManager.hpp"
#include "hud/FinishLine.hpp"
#include "hud/ScreenFlash.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HudParts.hpp"

namespace {

constexpr glm::vec2 Centre{0.5f, 0.5f};
constexpr glm::vec2 TopRight{1.0f, 1.0f};
// The ribbon spans the tunnel's opening on a phone.
constexpr glm::vec2 FinishSize{980.0f, 98.0f};
// Between the lives and the pause button.
constexpr glm::vec2 ScorePanelSize{420.0f, 104.0f};
constexpr glm::vec2 ScorePanelAt{-195.0f, -58.0f};
constexpr int ScoreFontSize = 56;
constexpr Color ScoreColor{1.0f, 0.95f, 0.84f, 1.0f};
// A hit washes the screen rose-red and clears in under half a second.
constexpr Color HitFlashColor{1.0f, 0.22f, 0.3f, 0.5f};
constexpr float HitFlashTime = 0.45f;

// An empty full-screen rectangle.
RectTransform& FullScreen(Scene& scene, Transform& canvas, const std::string& name) {
    RectTransform& rect = RectTransform::Of(*scene.CreateGameObject(name, &canvas));
    rect.Stretch();
    return rect;
}

} // namespace

void BuildFinishLine(Scene& scene, Transform& canvas, GameManager& manager) {
    RectTransform& holder = FullScreen(scene, canvas, "Finish Holder");
    Image* ribbon = HudParts::AddImage(scene, holder.GetTransform(), "Finish Line", "sprites/hud/finish_line.svg");
    HudParts::Place(*ribbon, Centre, Centre, {0.0f, 0.0f}, FinishSize);
    auto* finish = ribbon->GetGameObject().AddComponent<FinishLine>();
    finish->Transform = ribbon->GetRectTransform();
    finish->Holder = &holder;
    manager.FinishLine = finish;
}

void BuildScoreHolder(Scene& scene, Transform& canvas, GameManager& manager) {
    manager.ScoreHolder = &FullScreen(scene, canvas, "Score Holder");
}

void BuildScoreLabel(Scene& scene, Transform& canvas, GameManager& manager) {
    Image* panel = HudParts::AddImage(scene, canvas, "Score Panel", "sprites/hud/plate_score.svg");
    HudParts::Place(*panel, TopRight, TopRight, ScorePanelAt, ScorePanelSize);
    Text* label = HudParts::AddText(scene, panel->GetTransform(), "Score", ScoreFontSize, ScoreColor);
    label->GetRectTransform()->Stretch();
    manager.ScoreText = label;
}

void BuildScreenFlash(Scene& scene, Transform& canvas, GameManager& manager) {
    RectTransform& rect = FullScreen(scene, canvas, "Screen Flash");
    auto* image = rect.GetGameObject().AddComponent<Image>();
    image->SetRaycastTarget(false);
    auto* flash = rect.GetGameObject().AddComponent<ScreenFlash>();
    flash->Image = image;
    flash->StateFlashColor = HitFlashColor;
    flash->DisaappearFlashTime = HitFlashTime;
    rect.GetGameObject().SetActive(false);
    manager.ScreenFlash = flash;
}
