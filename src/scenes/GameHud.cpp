#include "scenes/GameHud.hpp"

#include <string>

#include "gameplay/GameManager.hpp"
#include "hud/LevelProgressIndicator.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/CheshirHud.hpp"
#include "scenes/HudEffects.hpp"
#include "scenes/HudParts.hpp"
#include "ui/layout/ScaleContainer.hpp"

namespace {

using HudParts::AddImage;
using HudParts::Place;

// Layout in reference units (1080 x 1920 canvas).
constexpr glm::vec2 LifeSize{110.0f, 100.0f};
constexpr float LifeSpacing = 125.0f;
constexpr glm::vec2 LivesOrigin{60.0f, -70.0f};
// The lives and the progress bar sit on opaque plates, so they read on every tunnel.
constexpr glm::vec2 LivesPlateSize{420.0f, 124.0f};
constexpr glm::vec2 LivesPlateAt{38.0f, -58.0f};
// The plate holds, top to bottom, the level's number, the bar and the finish flag.
constexpr glm::vec2 ProgressPlateSize{120.0f, 800.0f};
constexpr float ProgressPlateRightInset = 24.0f;
constexpr glm::vec2 LevelNumberAt{0.0f, -62.0f};
constexpr glm::vec2 LevelNumberSize{104.0f, 84.0f};
constexpr int LevelNumberFontSize = 52;
constexpr glm::vec2 BarSize{40.0f, LevelProgressIndicator::MaxY};
constexpr glm::vec2 BarAt{0.0f, 22.0f};
constexpr glm::vec2 FlagAt{4.0f, 60.0f};
constexpr glm::vec2 FlagSize{84.0f, 84.0f};
constexpr glm::vec2 MarkerSize{70.0f, 70.0f};
// From a 7 : 10 screen on (tablets), the HUD is drawn at 0.8 so it keeps to the edges
// as the tunnel, sized down by the ratio correction, does.
constexpr float WideRatio = 0.7f;
constexpr float WideScale = 0.8f;

void BuildLives(Scene& scene, Transform& canvas, GameManager& manager) {
    // Made first, so it is drawn under the row.
    Image* plate = AddImage(scene, canvas, "Lives Plate", "sprites/hud/plate_lives.svg");
    Place(*plate, {0, 1}, {0, 1}, LivesPlateAt, LivesPlateSize);
    GameObject* row = scene.CreateGameObject("Lives", &canvas);
    RectTransform& rowRect = RectTransform::Of(*row);
    rowRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rowRect.SetPivot({0.0f, 1.0f});
    rowRect.SetSize({LifeSpacing * LivesIndicator::MaxLives, LifeSize.y});
    rowRect.SetAnchoredPosition(LivesOrigin);
    auto* lives = row->AddComponent<LivesIndicator>();
    for (int i = 0; i < LivesIndicator::MaxLives; ++i) {
        const glm::vec2 at{LifeSpacing * static_cast<float>(i), 0.0f};
        Image* empty = AddImage(scene, row->GetTransform(), "Life Slot " + std::to_string(i), "sprites/hud/life_empty.svg");
        Place(*empty, {0, 1}, {0, 1}, at, LifeSize);
        Image* full = AddImage(scene, row->GetTransform(), "Life " + std::to_string(i), "sprites/hud/life_full.svg");
        Place(*full, {0, 1}, {0, 1}, at, LifeSize);
        full->SetRasterGrowth(LivesIndicator::RegainStartScale);
        Image* burst = AddImage(scene, row->GetTransform(), "Life Lost " + std::to_string(i), "sprites/items/splash_card.svg");
        Place(*burst, {0, 1}, {0, 1}, at - glm::vec2(LifeSize.x * 0.4f, -LifeSize.y * 0.4f), LifeSize * 1.8f);
        burst->GetGameObject().SetActive(false);
        lives->Lives[static_cast<std::size_t>(i)] = full;
        lives->LivesEffects[static_cast<std::size_t>(i)] = &burst->GetGameObject();
    }
    manager.LivesIndicator = lives;
}

void BuildProgress(Scene& scene, Transform& canvas, GameManager& manager) {
    Image* plate = AddImage(scene, canvas, "Progress Plate", "sprites/hud/plate_progress.svg");
    Place(*plate, {1.0f, 0.5f}, {1.0f, 0.5f}, {-ProgressPlateRightInset, 0.0f}, ProgressPlateSize);
    Transform& holder = plate->GetGameObject().GetTransform();
    Text* number = HudParts::AddText(scene, holder, "Level Number", LevelNumberFontSize, Color::FromBytes(255, 246, 230));
    HudParts::Place(*number->GetRectTransform(), {0.5f, 1.0f}, {0.5f, 0.5f}, LevelNumberAt, LevelNumberSize);
    Image* flag = AddImage(scene, holder, "Finish Flag", "sprites/hud/progress_flag.svg");
    Place(*flag, {0.5f, 0.0f}, {0.5f, 0.5f}, FlagAt, FlagSize);

    GameObject* bar = scene.CreateGameObject("Progress", &holder);
    RectTransform& barRect = RectTransform::Of(*bar);
    barRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    barRect.SetPivot({0.5f, 0.5f});
    barRect.SetSize(BarSize);
    barRect.SetAnchoredPosition(BarAt);
    auto* progress = bar->AddComponent<LevelProgressIndicator>();
    progress->LevelNumberText = number;

    Image* fill = AddImage(scene, bar->GetTransform(), "Bar Travelled", "sprites/hud/progress_fill.svg");
    fill->GetRectTransform()->Stretch();
    Image* rest = AddImage(scene, bar->GetTransform(), "Bar Ahead", "sprites/hud/progress_bg.svg");
    rest->GetRectTransform()->Stretch();
    // The untravelled part: filled from the bottom up to the marker.
    rest->SetType(Image::Type::Filled);
    rest->SetFillMethod(Image::FillMethod::Vertical);
    rest->SetFillOrigin(Image::FillOrigin::LeftOrBottom);
    Image* marker = AddImage(scene, bar->GetTransform(), "Bar Marker", "sprites/hud/progress_marker.svg");
    Place(*marker, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, LevelProgressIndicator::MaxY}, MarkerSize);

    progress->ProgressShadow = rest;
    progress->ProgressMark = marker->GetRectTransform();
    manager.ProgressIndicator = progress;
}

// The HUD's elements live in a screen-sized container that shrinks on wide screens and
// into the safe area on notched ones.
Transform& BuildFitContainer(Scene& scene, Transform& canvas) {
    GameObject* container = scene.CreateGameObject("HUD Fit", &canvas);
    RectTransform::Of(*container).Stretch();
    auto* fit = container->AddComponent<ScaleContainer>();
    fit->EnableLS = true;
    fit->Ratio = WideRatio;
    fit->ScaleValueLS = WideScale;
    fit->EnableNotch = true;
    return container->GetTransform();
}

} // namespace

GameObject& BuildGameHud(Scene& scene, GameManager& manager) {
    GameObject* canvasObject = scene.CreateGameObject("HUD Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& canvas = canvasObject->GetTransform();
    // Drawn in this order: the finish marker and the floating scores under the
    // indicators, the hit flash over everything. The marker, the scores and the flash
    // span the whole screen, where the world is; the indicators keep to the fitted area.
    BuildFinishLine(scene, canvas, manager);
    BuildScoreHolder(scene, canvas, manager);
    Transform& hud = BuildFitContainer(scene, canvas);
    BuildLives(scene, hud, manager);
    BuildProgress(scene, hud, manager);
    BuildScoreLabel(scene, hud, manager);
    BuildCheshirHud(scene, hud, manager);
    BuildResumeCountdown(scene, hud, manager);
    BuildScreenFlash(scene, canvas, manager);
    return *canvasObject;
}
