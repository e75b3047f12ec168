/*
 * Builds a full-screen video layer in code: a canvas, a dark backing, a header, a stage with three
 * animated clips, a reward panel and a progress bar. Each clip is first described as a list of
 * ActorLook values, which BuildClips turns into pictures under one group per clip and passes with
 * their motions to SponsoredClip. The other builders store the elements they create in
 * SponsoredScreen and connect its click handlers. The content is built first and hidden last,
 * while the screen component stays on the root, outside the hidden part.
 */
#include "scenes/SponsoredLayer.hpp"

#include <array>
#include <string>
#include <vector>

#include "foundation/StringExtensions.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"
#include "services/SponsoredClip.hpp"
#include "services/SponsoredScreen.hpp"

namespace {

// Over the interface (10) and its screen lock (100): a video covers everything.
constexpr int SponsoredOrder = 200;
// The stage sits this far above the centre of the screen; BuildProgress measures from it too, so
// the bar follows when it changes.
constexpr float StageY = 80.0f;
constexpr float Stage = SponsoredClip::StageSize;
constexpr Color Night = Color::FromBytes(27, 15, 32, 250);
constexpr Color Gold = Color::FromBytes(255, 212, 107);

using Motion = SponsoredClip::Motion;

// Describes a picture before any object exists for it. The lists below name Motion's fields in
// their initialisers, and C++ requires those names to follow the order of declaration, so
// reordering the fields of Motion breaks them.
struct ActorLook {
    std::string sprite;
    glm::vec2 size;
    Motion motion;
};

// Clip 0, a rose shower: a prize rose pulsing in the sun while roses fall and spin.
std::vector<ActorLook> RoseShower() {
    // List order is creation order, so the rays come first to lie behind everything else in the
    // clip.
    std::vector<ActorLook> actors = {{"sprites/ads/rays.svg", {760, 760}, {.speed = 0.8f, .spin = 18.0f}}};
    const std::array<const char*, 6> colours{"White", "Green", "Blue", "Purple", "Orange", "Red"};
    // The remainders vary the roses without random numbers, so the clip looks the same each time.
    // Rose 5 is Red at x 90, y 130, with speed 1.7, spin 90 and fall 175. There are six colours
    // for nine roses, so 6, 7 and 8 repeat White, Green and Blue.
    for (int i = 0; i < 9; ++i) {
        const auto f = static_cast<float>(i);
        actors.push_back({std::string("sprites/items/rose_") + colours[static_cast<std::size_t>(i) % colours.size()] + ".svg",
                          {110, 110},
                          {.base = {-360.0f + 90.0f * f, 130.0f * static_cast<float>(i % 4)}, .swing = {30.0f, 0.0f},
                           .speed = 1.3f + 0.2f * static_cast<float>(i % 3), .phase = f,
                           .spin = (i % 2 ? 90.0f : -70.0f), .fall = 150.0f + 25.0f * static_cast<float>(i % 4)}});
    }
    // Added last so that the large prize rose stays in front of the falling ones.
    actors.push_back({"sprites/items/rose_Red.svg", {330, 330}, {.speed = 2.0f, .wobble = 8.0f, .pulse = 0.08f}});
    return actors;
}

// Clip 1, a card fan: four suits circling a turning card back.
std::vector<ActorLook> CardFan() {
    std::vector<ActorLook> actors = {{"sprites/ads/rays.svg", {760, 760}, {.speed = 0.8f, .spin = -14.0f}}};
    const std::array<const char*, 4> suits{"Hearts", "Spades", "Clubs", "Diamonds"};
    // The phase step is a quarter of a full turn (pi / 2), which spaces the four suits evenly.
    // They share one speed, so the spacing holds; giving one card a different speed would let it
    // catch up with its neighbours.
    for (int i = 0; i < 4; ++i) {
        actors.push_back({std::string("sprites/items/card_") + suits[static_cast<std::size_t>(i)] + ".svg", {150, 210},
                          {.swing = {270.0f, 250.0f}, .speed = 0.9f, .phase = 1.5707964f * static_cast<float>(i),
                           .wobble = 14.0f, .pulse = 0.05f}});
    }
    actors.push_back({"sprites/items/card_back.svg", {240, 336}, {.speed = 1.2f, .pulse = 0.04f, .flip = 0.5f}});
    return actors;
}

// Clip 2, tea time: a bobbing teapot, hopping sweets and rising hearts.
std::vector<ActorLook> TeaTime() {
    std::vector<ActorLook> actors = {{"sprites/ads/rays.svg", {760, 760}, {.speed = 0.8f, .spin = 10.0f}}};
    // The sweets stand in a row at x -330, -110, 110 and 330. Phases 0, 0.8, 1.6 and 2.4 make them
    // hop one after another instead of together.
    for (int i = 0; i < 4; ++i) {
        actors.push_back({"sprites/items/bonus_Sweet.svg", {120, 120},
                          {.base = {-330.0f + 220.0f * static_cast<float>(i), -300.0f}, .speed = 3.0f,
                           .phase = 0.8f * static_cast<float>(i), .wobble = 12.0f, .hop = 140.0f}});
    }
    // A negative fall makes the hearts rise, where the roses of clip 0 have positive values. The i
    // % 3 term starts them at three heights: 0, -180, -360, then 0 and -180 again.
    for (int i = 0; i < 5; ++i) {
        actors.push_back({"sprites/hud/life_full.svg", {80, 72},
                          {.base = {-300.0f + 150.0f * static_cast<float>(i), -180.0f * static_cast<float>(i % 3)},
                           .swing = {40.0f, 0.0f}, .speed = 1.8f, .phase = static_cast<float>(i), .fall = -120.0f}});
    }
    actors.push_back({"sprites/items/bonus_Teapot.svg", {340, 340},
                      {.base = {0.0f, 60.0f}, .swing = {0.0f, 30.0f}, .speed = 2.2f, .wobble = 10.0f}});
    return actors;
}

// The position in the array is the clip's number, used for both Groups and Actors, so those must
// have room for as many clips as are listed here.
void BuildClips(const InterfaceKit& kit, RectTransform& stage, SponsoredClip& clip) {
    const std::array<std::vector<ActorLook>, 3> clips{RoseShower(), CardFan(), TeaTime()};
    for (std::size_t c = 0; c < clips.size(); ++c) {
        RectTransform& group = kit.Layer(stage.GetTransform(), "Clip " + std::to_string(c));
        clip.Groups[c] = &group.GetGameObject();
        for (std::size_t a = 0; a < clips[c].size(); ++a) {
            const ActorLook& look = clips[c][a];
            // The actor is laid out at its motion's base, so it already has its place before the
            // first animation step moves it.
            RectTransform& rect = kit.Element(group.GetTransform(), "Actor " + std::to_string(a), {0.5f, 0.5f},
                                              look.motion.base, look.size);
            clip.Actors[c].push_back({kit.Picture(rect, look.sprite), look.motion});
        }
    }
}

Button* AddButton(RectTransform& rect, Image* graphic) {
    // The graphic has to take touches, as it is the area through which the button is hit.
    graphic->SetRaycastTarget(true);
    auto* button = rect.GetGameObject().AddComponent<Button>();
    button->SetTargetGraphic(graphic);
    return button;
}

void BuildStage(const InterfaceKit& kit, Transform& content, SponsoredScreen& screen) {
    RectTransform& stage = kit.Element(content, "Stage", {0.5f, 0.5f}, {0.0f, StageY}, {Stage, Stage});
    // The whole stage acts as one button, so a tap anywhere on the video that nothing above it
    // catches goes to OnClipClicked.
    screen.ClipButton = AddButton(stage, kit.Picture(stage, "sprites/ads/stage.svg"));
    screen.ClipButton->OnClick().Subscribe(&screen, &SponsoredScreen::OnClipClicked);
    screen.Clip = stage.GetGameObject().AddComponent<SponsoredClip>();
    BuildClips(kit, stage, *screen.Clip);

    // Created after the clips so that it covers them: its backing is just over half opaque and
    // dims the video behind the badge and text. This function leaves it active, so showing and
    // hiding it is up to the code that holds RewardPanel.
    RectTransform& reward = kit.Layer(stage.GetTransform(), "RewardPanel");
    kit.Picture(reward, nullptr, Color{0.1f, 0.05f, 0.12f, 0.55f});
    kit.Picture(kit.Element(reward.GetTransform(), "Badge", {0.5f, 0.5f}, {0.0f, 90.0f}, {390.0f, 403.0f}),
                "sprites/ads/badge.svg");
    kit.Label(kit.Element(reward.GetTransform(), "RewardText", {0.5f, 0.5f}, {0.0f, -250.0f}, {840.0f, 140.0f}),
              StringExtensions::Localize("ads_rewardEarned"), 96, Gold)
        ->SetOutlined(true);
    screen.RewardPanel = &reward.GetGameObject();
}

void BuildProgress(const InterfaceKit& kit, Transform& content, SponsoredScreen& screen) {
    // Half the stage below its centre is its lower edge; the bar's centre lies 60 under that, and
    // the countdown another 90 lower.
    const float y = StageY - Stage * 0.5f - 60.0f;
    RectTransform& bar = kit.Element(content, "ProgressBar", {0.5f, 0.5f}, {0.0f, y}, {Stage, 26.0f});
    kit.Picture(bar, nullptr, Color::FromBytes(74, 42, 82));
    // The fill is a layer inside the bar, so it follows the bar's size. No amount is set here; the
    // pointer is kept for whoever reports progress.
    screen.ProgressFill = kit.Picture(kit.Layer(bar.GetTransform(), "Fill"), nullptr, Gold);
    screen.ProgressFill->SetType(Image::Type::Filled);
    screen.ProgressFill->SetFillMethod(Image::FillMethod::Horizontal);
    screen.CountdownText = kit.Label(kit.Element(content, "Countdown", {0.5f, 0.5f}, {0.0f, y - 90.0f}, {Stage, 100.0f}),
                                     "", 60, InterfaceKit::Cream);
}

void BuildHeader(const InterfaceKit& kit, Transform& content, SponsoredScreen& screen) {
    screen.SourceText = kit.Label(kit.Element(content, "Source", {0.5f, 1.0f}, {-60.0f, -110.0f}, {840.0f, 124.0f}), "",
                                  48, Color::FromBytes(205, 182, 216), false);
    screen.SourceText->SetAlignment(TextAnchor::MiddleLeft);
    RectTransform& close = kit.Element(content, "SponsoredClose", {1.0f, 1.0f}, {-100.0f, -110.0f}, {130.0f, 130.0f});
    screen.CloseButton = AddButton(close, kit.Picture(close, "sprites/ads/close.svg"));
    screen.CloseButton->OnClick().Subscribe(&screen, &SponsoredScreen::OnCloseClicked);
    // The hint has the same anchor, offset and size as the close button, so the two occupy one
    // spot in the corner. Move them together.
    screen.CloseHint = kit.Label(kit.Element(content, "CloseHint", {1.0f, 1.0f}, {-100.0f, -110.0f}, {130.0f, 130.0f}),
                                 "", 64, InterfaceKit::Cream);
}

} // namespace

SponsoredScreen& BuildSponsoredScreen(Scene& scene) {
    const InterfaceKit kit(scene);
    GameObject* root = scene.CreateGameObject("Sponsored Canvas");
    root->AddComponent<Canvas>()->SetSortingOrder(SponsoredOrder);
    RectTransform& content = kit.Layer(root->GetTransform(), "Sponsored");
    // The dark backing takes every touch, so nothing under the video reacts.
    kit.Picture(content, nullptr, Night)->SetRaycastTarget(true);
    // Sits on the root and not on the content, so hiding the content does not deactivate the
    // component that has to show it again.
    auto* screen = root->AddComponent<SponsoredScreen>();
    screen->Content = &content.GetGameObject();
    BuildHeader(kit, content.GetTransform(), *screen);
    BuildStage(kit, content.GetTransform(), *screen);
    BuildProgress(kit, content.GetTransform(), *screen);
    // Hidden once all the fields are wired; the layer stays invisible until the content is
    // activated.
    content.GetGameObject().SetActive(false);
    // Shown only while a video plays: the continue offer has its pictures made.
    content.GetGameObject().AddComponent<PicturesOnDemand>();
    return *screen;
}
