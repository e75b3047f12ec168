#include "scenes/HudEffects.hpp"

#include "gameplay/GameManager.hpp"
#include "hud/FinishLine.hpp"
#include "hud/ResumeCountdown.hpp"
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
// A hit washes the screen a soft coral and clears in under half a second: one flash a
// hit, two seconds of invulnerability apart, and never a saturated red, even over the
// warmest backdrop.
constexpr Color HitFlashColor{1.0f, 0.5f, 0.55f, 0.45f};
constexpr float HitFlashTime = 0.45f;
// The count back into play stands in a dark ring high in the tunnel, clear of her and of
// the cards rising towards her.
constexpr glm::vec2 CountdownSize{280.0f, 280.0f};
constexpr glm::vec2 CountdownAt{0.0f, 690.0f};
constexpr int CountdownFontSize = 180;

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
    label->SetDrawnByGlyph(true);
    manager.ScoreText = label;
}

void BuildResumeCountdown(Scene& scene, Transform& canvas, GameManager& manager) {
    Image* ring = HudParts::AddImage(scene, canvas, "Resume Countdown", "sprites/hud/countdown_ring.svg");
    HudParts::Place(*ring, Centre, Centre, CountdownAt, CountdownSize);
    Text* label = HudParts::AddText(scene, ring->GetTransform(), "Number", CountdownFontSize, ScoreColor);
    label->GetRectTransform()->Stretch();
    auto* countdown = ring->GetGameObject().AddComponent<ResumeCountdown>();
    countdown->Label = label;
    ring->GetGameObject().SetActive(false);
    manager.ResumeCountdown = countdown;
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
