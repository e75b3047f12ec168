#include "scenes/GameInterface.hpp"

#include <array>

#include "foundation/StringExtensions.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PicturesOnDemand.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InterfaceKit.hpp"
#include "scenes/InterfacePopups.hpp"
#include "services/ApplicationManager.hpp"
#include "ui/AttractMode.hpp"
#include "ui/LevelTransition.hpp"
#include "ui/ScreenLock.hpp"
#include "ui/ScreenshotToast.hpp"
#include "ui/ViewManager.hpp"
#include "ui/layout/ScaleContainer.hpp"
#include "ui/popups/ContinueGamePopup.hpp"
#include "ui/screens/GameScreen.hpp"
#include "ui/screens/MainScreen.hpp"
#include "ui/screens/StatisticsScreen.hpp"
#include "ui/screens/TutorialScreen.hpp"

namespace {

// Canvases draw by sorting order: the HUD (0), the screens and popups, the lock.
constexpr int ScreensOrder = 10;
constexpr int LockOrder = 100;
// The dusk over the menu while a demo plays: the level shows through, dimmed with it.
constexpr Color DemoVeilColor{0.08f, 0.05f, 0.12f, 0.5f};

Canvas& AddCanvas(Scene& scene, const std::string& name, int order) {
    auto* canvas = scene.CreateGameObject(name)->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    return *canvas;
}

// A screen's controls sit in a screen-sized container that shrinks into the safe area on
// notched screens, as the HUD's do; backdrops stay full-screen outside it.
Transform& SafeContent(const InterfaceKit& kit, Transform& screen) {
    RectTransform& content = kit.Layer(screen, "Content");
    content.GetGameObject().AddComponent<ScaleContainer>()->EnableNotch = true;
    return content.GetTransform();
}

// A screen's root: fills the canvas and starts hidden (the start-up shows the main one).
template <class T>
T& AddScreen(const InterfaceKit& kit, Transform& canvas, const std::string& name) {
    RectTransform& root = kit.Layer(canvas, name);
    root.GetGameObject().SetActive(false);
    return *root.GetGameObject().AddComponent<T>();
}

// The menu backdrop over the whole screen (taking every touch that misses a control),
// and the safe content over it.
Transform& MenuContent(const InterfaceKit& kit, Transform& screen) {
    Image* backdrop = kit.MenuBackdrop(screen);
    backdrop->SetRaycastTarget(true);
    backdrop->SetCover(true);
    return SafeContent(kit, screen);
}

MainScreen& BuildMainScreen(const InterfaceKit& kit, Transform& canvas) {
    auto& screen = AddScreen<MainScreen>(kit, canvas, "MainScreen");
    Transform& root = MenuContent(kit, screen.GetTransform());
    kit.Picture(kit.Element(root, "Logo", {0.5f, 1.0f}, {0.0f, -420.0f}, {900.0f, 338.0f}), "sprites/ui/logo.svg");
    Button* play = kit.TextButton(root, "PlayButton", {0.0f, -260.0f}, "game_play", &screen.LevelText);
    play->GetTransform().SetLocalScale({1.25f, 1.25f, 1.0f});
    play->OnClick().Subscribe(&screen, &MainScreen::OnPlayClick);
    Button* sound = kit.IconButton(root, "SoundButton", {1.0f, 0.0f}, {-130.0f, 150.0f}, 150.0f,
                                   "sprites/ui/icon_sound_on.svg", &screen.SoundButton);
    sound->OnClick().Subscribe(&screen, &MainScreen::OnSoundClick);
    screen.HighScoreText = kit.Label(kit.Element(root, "HighScoreText", {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 100.0f}),
                                     "", 64, InterfaceKit::Cream);
    // Over the menu's bright backdrop, with no plate of its own.
    screen.HighScoreText->SetOutlined(true);
    Button* statistics = kit.TextButton(root, "StatisticsButton", {0.0f, -560.0f}, "stats_title");
    statistics->OnClick().Subscribe(&screen, &MainScreen::OnStatisticsClick);
    kit.IconButton(root, "SettingsButton", {0.0f, 0.0f}, {130.0f, 150.0f}, 150.0f, "sprites/ui/icon_settings.svg")
        ->OnClick()
        .Subscribe(&screen, &MainScreen::OnSettingsClick);
    screen.SoundButtonOn = SpriteLibrary::Shared().Get("sprites/ui/icon_sound_on.svg");
    screen.SoundButtonOff = SpriteLibrary::Shared().Get("sprites/ui/icon_sound_off.svg");
    return screen;
}

// The attract mode over the main screen: while a demo plays its backdrop makes way for
// the level, and a veil over the controls dims them, takes the touches and shows the
// demo label.
void BuildAttractMode(const InterfaceKit& kit, MainScreen& screen, AttractMode& attract) {
    // The screen's first layer (BuildMainScreen).
    attract.Backdrop = &screen.GetTransform().GetChild(0)->GetGameObject();
    RectTransform& veil = kit.Layer(screen.GetTransform(), "DemoVeil");
    kit.Picture(veil, nullptr, DemoVeilColor)->SetRaycastTarget(true);
    veil.GetGameObject().SetActive(false);
    attract.Veil = &veil.GetGameObject();
    // Above the title, clear of the buttons: over one it hid the button's caption and its own.
    attract.Label = kit.Label(kit.Element(veil.GetTransform(), "DemoLabel", {0.5f, 0.5f}, {0.0f, 790.0f},
                                          {900.0f, 160.0f}),
                              "", 120, InterfaceKit::Cream);
}

// A panel with a title, the speed note, a header row and StatisticsScreen::Rows rows of
// cells, and a back button under it.
StatisticsScreen& BuildStatisticsScreen(const InterfaceKit& kit, Transform& canvas) {
    auto& screen = AddScreen<StatisticsScreen>(kit, canvas, "StatisticsScreen");
    Transform& root = MenuContent(kit, screen.GetTransform());
    kit.Picture(kit.Element(root, "Panel", {0.5f, 0.5f}, {0.0f, 80.0f}, {980.0f, 1380.0f}), nullptr,
                Color{0.08f, 0.05f, 0.12f, 0.72f});
    kit.Label(kit.Element(root, "Title", {0.5f, 0.5f}, {0.0f, 690.0f}, {900.0f, 120.0f}),
              StringExtensions::Localize("stats_title"), 88, InterfaceKit::Cream);
    screen.SpeedText = kit.Label(kit.Element(root, "SpeedText", {0.5f, 0.5f}, {0.0f, 590.0f}, {900.0f, 70.0f}), "", 48,
                                 InterfaceKit::Cream);
    // Column centres and widths in canvas units: level, best, plays, wins, roses.
    constexpr float ColumnX[StatisticsScreen::Columns] = {-365.0f, -140.0f, 85.0f, 235.0f, 385.0f};
    constexpr float ColumnWidth[StatisticsScreen::Columns] = {190.0f, 250.0f, 150.0f, 150.0f, 150.0f};
    const char* headers[StatisticsScreen::Columns] = {"stats_level", "stats_best", "stats_plays", "stats_wins",
                                                      "stats_roses"};
    constexpr float HeaderY = 500.0f;
    constexpr float RowHeight = 98.0f;
    // As tall as a row leaves room for: the tallest script's ascenders and descenders.
    constexpr float CellHeight = 96.0f;
    for (std::size_t c = 0; c < StatisticsScreen::Columns; ++c) {
        kit.Label(kit.Element(root, std::string("Header") + std::to_string(c), {0.5f, 0.5f}, {ColumnX[c], HeaderY},
                              {ColumnWidth[c], CellHeight}),
                  StringExtensions::Localize(headers[c]), 46, Color::FromBytes(255, 214, 140));
    }
    for (std::size_t r = 0; r < StatisticsScreen::Rows; ++r) {
        const float y = HeaderY - RowHeight * static_cast<float>(r + 1);
        for (std::size_t c = 0; c < StatisticsScreen::Columns; ++c) {
            const std::string name = "Cell" + std::to_string(r) + "_" + std::to_string(c);
            screen.Cells[r][c] = kit.Label(kit.Element(root, name, {0.5f, 0.5f}, {ColumnX[c], y}, {ColumnWidth[c], CellHeight}),
                                           "", 52, InterfaceKit::Cream, c == 0);
        }
    }
    screen.EmptyText = kit.Label(kit.Element(root, "EmptyText", {0.5f, 0.5f}, {0.0f, 200.0f}, {860.0f, 200.0f}),
                                 StringExtensions::Localize("stats_empty"), 56, InterfaceKit::Cream);
    Button* back = kit.TextButton(root, "StatisticsBackButton", {0.0f, -760.0f}, "stats_back");
    back->OnClick().Subscribe(static_cast<BaseScreen*>(&screen), &BaseScreen::OnCloseClicked);
    return screen;
}

TutorialScreen& BuildTutorialScreen(const InterfaceKit& kit, Transform& canvas) {
    auto& screen = AddScreen<TutorialScreen>(kit, canvas, "TutorialScreen");
    Transform& root = screen.GetTransform();
    kit.MenuBackdrop(root)->SetCover(true);
    RectTransform& touch = kit.Layer(root, "TutorialButton");
    Image* hitArea = kit.Picture(touch, nullptr, Color{0.08f, 0.05f, 0.12f, 0.55f});
    hitArea->SetRaycastTarget(true);
    screen.screenButton = touch.GetGameObject().AddComponent<Button>();
    screen.screenButton->SetTargetGraphic(hitArea);
    screen.screenButton->OnClick().Subscribe(&screen, &TutorialScreen::OnScreenClick);
    screen.screenImage = kit.Picture(kit.Element(root, "Picture", {0.5f, 0.5f}, {0.0f, 160.0f}, {900.0f, 1100.0f}),
                                     "sprites/ui/tutorial_1.svg");
    screen.screenText = kit.Label(kit.Element(root, "Caption", {0.5f, 0.5f}, {0.0f, -560.0f}, {900.0f, 260.0f}), "",
                                  60, InterfaceKit::Cream);
    screen.tutorialSprite1 = SpriteLibrary::Shared().Get("sprites/ui/tutorial_1.svg");
    screen.tutorialSprite2 = SpriteLibrary::Shared().Get("sprites/ui/tutorial_2.svg");
    // Both pages are shown in one picture; the main screen has them made while the
    // tutorial is still to be seen.
    const std::array<const Sprite*, 2> pages{screen.tutorialSprite1, screen.tutorialSprite2};
    SpriteLibrary::Shared().Group(pages);
    screen.GetGameObject().AddComponent<PicturesOnDemand>();
    return screen;
}

GameScreen& BuildGameScreen(const InterfaceKit& kit, Transform& canvas, GameObject& hud) {
    auto& screen = AddScreen<GameScreen>(kit, canvas, "GameScreen");
    screen.UIScreen = &hud;
    hud.SetActive(false);
    Button* pause = kit.IconButton(SafeContent(kit, screen.GetTransform()), "PauseButton", {1.0f, 1.0f}, {-110.0f, -110.0f}, 140.0f,
                                   "sprites/ui/icon_pause.svg");
    pause->OnClick().Subscribe(&screen, &GameScreen::PauseLevel);
    return screen;
}

// Each theme's card is its backdrop's middle tone, so the next tunnel seems to come out of it.
constexpr std::array<Color, 5> TransitionColors{{Color::FromBytes(0x1f, 0x34, 0x66), Color::FromBytes(0x1f, 0x3a, 0x2e),
                                                 Color::FromBytes(0x34, 0x30, 0x3f), Color::FromBytes(0x22, 0x1d, 0x2b),
                                                 Color::FromBytes(0x4e, 0x2c, 0x38)}};

// Above the screens and the HUD, below the popups.
void BuildLevelTransition(const InterfaceKit& kit, Transform& canvas) {
    RectTransform& root = kit.Layer(canvas, "LevelTransition");
    auto* transition = root.GetGameObject().AddComponent<LevelTransition>();
    RectTransform& card = kit.Layer(root.GetTransform(), "Card");
    transition->Card = kit.Picture(card, nullptr, Color::Clear());
    // While it is up, no touch reaches the level being built beneath it.
    transition->Card->SetRaycastTarget(true);
    transition->Figure = kit.Picture(kit.Element(card.GetTransform(), "Figure", {0.5f, 0.5f}, {0.0f, 240.0f}, {280.0f, 392.0f}),
                                     "sprites/mirel/mirel_straight_0.svg");
    transition->ThemeColors = TransitionColors;
    card.GetGameObject().SetActive(false);
}

void BuildScreenLock(Scene& scene, const InterfaceKit& kit) {
    Canvas& canvas = AddCanvas(scene, "Lock Canvas", LockOrder);
    RectTransform& root = kit.Layer(canvas.GetTransform(), "ScreenLock");
    auto* lock = root.GetGameObject().AddComponent<ScreenLock>();
    RectTransform& blocker = kit.Layer(root.GetTransform(), "Blocker");
    kit.Picture(blocker, nullptr, Color::Clear())->SetRaycastTarget(true);
    blocker.GetGameObject().SetActive(false);
    lock->blockerImage = &blocker.GetGameObject();
    lock->lockStatusText = kit.Label(kit.Element(root.GetTransform(), "Status", {0.5f, 1.0f}, {0.0f, -60.0f},
                                                 {600.0f, 80.0f}),
                                     "", 56, Color::FromBytes(200, 20, 40));
    // Above the popups and the lock's blocker, which never hides it; under the HUD's plates
    // of lives and score, which it would cover in play, and over the main screen's title.
    auto* toast = kit.Element(canvas.GetTransform(), "ScreenshotToast", {0.5f, 1.0f}, {0.0f, -245.0f}, {900.0f, 100.0f})
                      .GetGameObject()
                      .AddComponent<ScreenshotToast>();
    toast->Label = kit.Label(RectTransform::Of(toast->GetGameObject()), "", 60, InterfaceKit::Cream);
    // Over the game, light or dark: rimmed.
    toast->Label->SetOutlined(true);
}

} // namespace

void BuildGameInterface(Scene& scene, ViewManager& view, GameManager& manager, GameObject& hud) {
    const InterfaceKit kit(scene);
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Canvas& canvas = AddCanvas(scene, "Interface Canvas", ScreensOrder);
    view.GameScreen = &BuildGameScreen(kit, canvas.GetTransform(), hud);
    view.MainScreen = &BuildMainScreen(kit, canvas.GetTransform());
    BuildAttractMode(kit, *view.MainScreen, *view.GetGameObject().AddComponent<AttractMode>());
    view.TutorialScreen = &BuildTutorialScreen(kit, canvas.GetTransform());
    view.StatisticsScreen = &BuildStatisticsScreen(kit, canvas.GetTransform());
    BuildLevelTransition(kit, canvas.GetTransform());
    BuildInterfacePopups(kit, canvas.GetTransform(), view);
    manager.ContinuePopup = view.ContinueGamePopup;
    BuildScreenLock(scene, kit);
    view.GetGameObject().AddComponent<ApplicationManager>()->ShowFirstScreen = [] {
        if (auto* main = ViewManager::GetScreen<MainScreen>()) main->Show();
    };
}
