/*
 * Feeds touches, mouse motion and loss of focus through Input into whole frames, then checks which
 * element is hit, which buttons click and which state sprite is shown. Raycast is asked directly
 * where only draw order and blocking matter. For clicks, the handler added by MakeButton records
 * the button's name, so tests compare both the buttons and their order. Offsets from ScreenCentre
 * match canvas offsets from (0, 0) in size and sign, which is why the same numbers place a box and
 * touch it.
 */
#include "platform/render/SpriteLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "UiFixture.hpp"

namespace {

class EventSystemTest : public UiFixture {
protected:
    // A clickable 200 x 100 button centred at a canvas point, counting its clicks.
    Button* MakeButton(const std::string& name, glm::vec2 centre = {0, 0}, GameObject* parent = nullptr) {
        GameObject* object = Box(name, centre, {200, 100}, parent);
        // The image is the graphic that a raycast can hit, and the state tests later read the
        // button's current sprite from it.
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        // The name is captured by value because the handler outlives this call, and the list
        // belongs to the fixture.
        button->OnClick().Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Holds names in click order, so comparing the whole list also catches extra clicks.
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostTargetInDrawOrder) {
    auto* back = Box("Back", {0, 0}, {400, 400})->AddComponent<Image>();
    auto* front = Box("Front", {0, 0}, {100, 100})->AddComponent<Image>();
    auto* child = Box("BackChild", {150, 150}, {50, 50}, &back->GetGameObject())->AddComponent<Image>();

    EXPECT_EQ(events->Raycast(ScreenCentre), front);           // the later sibling is on top
    EXPECT_EQ(events->Raycast(ScreenCentre + glm::vec2(150)), child);  // a child over its parent
    // 120 pixels to the right is outside Front, which reaches 50, and off BackChild, which covers
    // 125 to 175 on both axes, but still inside Back, which reaches 200.
    EXPECT_EQ(events->Raycast(ScreenCentre + glm::vec2(120, 0)), back);
    EXPECT_EQ(events->Raycast({10, 10}), nullptr);

    // Front is taken out of the raycast in four ways: its target flag, an inactive object, a
    // disabled component and a canvas group. Each is undone before the next, so every check has a
    // single cause.
    front->SetRaycastTarget(false);
    EXPECT_EQ(events->Raycast(ScreenCentre), back);
    front->SetRaycastTarget(true);
    front->GetGameObject().SetActive(false);
    EXPECT_EQ(events->Raycast(ScreenCentre), back);
    front->GetGameObject().SetActive(true);
    front->SetEnabled(false);
    EXPECT_EQ(events->Raycast(ScreenCentre), back);
    front->SetEnabled(true);
    front->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(events->Raycast(ScreenCentre), back);
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    auto* low = Box("Low", {0, 0}, {100, 100})->AddComponent<Image>();
    GameObject* popupCanvas = Create("PopupCanvas");
    popupCanvas->AddComponent<Canvas>()->SetSortingOrder(10);
    auto* high = Box("High", {0, 0}, {100, 100}, popupCanvas)->AddComponent<Image>();
    EXPECT_EQ(events->Raycast(ScreenCentre), high);
    // The boxes cover the same spot and neither is created again, so the change of winner can come
    // only from the sorting order.
    popupCanvas->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(events->Raycast(ScreenCentre), low);
}

TEST_F(EventSystemTest, TapClicksTheButtonUnderItOnly) {
    MakeButton("Play", {0, 0});
    // Menu covers y from -350 to -250 and Play from -50 to 50, so each tap can reach only one of
    // them. The third tap, near the corner, hits neither.
    MakeButton("Menu", {0, -300});
    Tap(ScreenCentre);
    Tap(ScreenCentre + glm::vec2(0, -300));
    Tap({5, 5});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Menu"}));
}

TEST_F(EventSystemTest, ATouchOnATextOrIconInsideAButtonClicksTheButton) {
    Button* button = MakeButton("Play");
    // The icon lies on top of the button and has no click handling of its own, so the touch has to
    // pass from the image it hits up to the parent button.
    Box("Icon", {0, 0}, {40, 40}, &button->GetGameObject())->AddComponent<Image>();
    Tap(ScreenCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(EventSystemTest, FullScreenBlockerSwallowsTouchesEvenWhenInvisible) {
    MakeButton("Play");
    // Anchors from (0, 0) to (1, 1) without offsets stretch the blocker over the whole canvas, and
    // as the later sibling it lies above Play.
    GameObject* blocker = Element("Blocker", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    blocker->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    Tap(ScreenCentre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events->IsPointerOverUi({5, 5}));

    blocker->SetActive(false);
    Tap(ScreenCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(EventSystemTest, PressReleasedOffTheButtonOrCancelledDoesNotClick) {
    MakeButton("Play");
    events->SetPixelDragThreshold(1000);  // a long way, so only "where it ends" decides
    Frame([] { Input::TouchDown(0, ScreenCentre); });
    Frame([] { Input::TouchMove(0, ScreenCentre + glm::vec2(300, 0)); });
    Frame([] { Input::TouchUp(0, ScreenCentre + glm::vec2(300, 0)); });
    Frame([] { Input::TouchDown(1, ScreenCentre); });
    // Losing focus with finger 1 still down cancels its press, and the empty frame after it shows
    // that no late click follows.
    Frame([] { Input::LoseFocus(); });
    Frame();
    EXPECT_TRUE(clicks.empty());
}

struct DragCase {
    std::vector<glm::vec2> path;  // offsets from the press, one move a frame; the last is the release
    bool clicks;
    const char* name;
};

class DragThresholdTest : public EventSystemTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, APressThatTravelsMoreThanTheThresholdIsADrag) {
    MakeButton("Play");
    // The distances in the table are chosen around the default threshold, so the test stops here
    // if another one is in force.
    ASSERT_EQ(events->PixelDragThreshold(), EventSystem::DefaultDragThreshold);
    Frame([] { Input::TouchDown(0, ScreenCentre); });
    const auto& path = GetParam().path;
    // The last offset is left for the release, so a path of one entry travels only in TouchUp
    // itself. A path needs at least one entry, because back() is undefined on an empty vector.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Frame([&] { Input::TouchMove(0, ScreenCentre + path[i]); });
    }
    Frame([&] { Input::TouchUp(0, ScreenCentre + path.back()); });
    EXPECT_EQ(clicks.size(), GetParam().clicks ? 1u : 0u);
}

// The distance is a straight line from the press: (6, 8) is exactly 10 and still clicks, while (7,
// 8) is about 10.6 and drags. Returning to the start does not undo a drag. The jitter row moves 18
// pixels in all but is never more than 4 from the press, so it clicks.
INSTANTIATE_TEST_SUITE_P(
    EventSystem, DragThresholdTest,
    ::testing::Values(DragCase{{{0, 0}}, true, "Still"},
                      DragCase{{{6, 8}, {6, 8}}, true, "ExactlyTenPixelsIsStillAClick"},
                      DragCase{{{7, 8}}, false, "TenPointSixPixelsInTheReleaseItself"},
                      DragCase{{{8, 8}, {8, 8}}, false, "ElevenPointThreePixelsIsADrag"},
                      DragCase{{{0, 40}, {0, 0}}, false, "OutAndBackWasADrag"},
                      DragCase{{{3, 0}, {-3, 0}, {0, 4}, {0, 0}}, true, "JitterWithinTheThreshold"}),
    [](const auto& info) { return std::string(info.param.name); });

class ButtonStateTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        auto& library = SpriteLibrary::Shared();
        const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
        // The drawings are identical but the names differ, giving each state its own sprite, so
        // comparing pointers is enough to tell which one is shown.
        for (int i = 0; i < 5; ++i) sprites[i] = library.Add("test/ui/state" + std::to_string(i), svg);
        button = MakeButton("Play");
        image = button->GetComponent<Image>();
        // The casts here and in SpriteOf need the states to be numbered 0 to 4.
        for (int i = 0; i < 5; ++i) button->SetStateSprite(static_cast<Button::State>(i), sprites[i]);
        // Runs a frame so that the image already shows the normal sprite when a test begins.
        Frame();
    }
    const Sprite* Shown() const { return image->GetSprite(); }
    const Sprite* SpriteOf(Button::State s) const { return sprites[static_cast<int>(s)]; }

    std::array<const Sprite*, 5> sprites{};
    Button* button = nullptr;
    Image* image = nullptr;
};

using S = Button::State;

TEST_F(ButtonStateTest, PressSelectAndReleaseShowTheirSprites) {
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
    Frame([] { Input::TouchDown(0, ScreenCentre); });
    EXPECT_EQ(button->CurrentState(), S::Pressed);
    EXPECT_EQ(Shown(), SpriteOf(S::Pressed));
    // Sliding off the button (within the threshold of a big button) shows it unpressed.
    events->SetPixelDragThreshold(500);
    // 150 pixels is past the button's half width of 100 but short of the threshold of 500, so the
    // press is kept: sliding back shows it pressed again, and the release selects it.
    Frame([] { Input::TouchMove(0, ScreenCentre + glm::vec2(150, 0)); });
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
    Frame([] { Input::TouchMove(0, ScreenCentre); });
    EXPECT_EQ(Shown(), SpriteOf(S::Pressed));
    Frame([] { Input::TouchUp(0, ScreenCentre); });
    EXPECT_EQ(button->CurrentState(), S::Selected);
    EXPECT_EQ(Shown(), SpriteOf(S::Selected));
    EXPECT_EQ(events->CurrentSelected(), button);
    // A tap elsewhere takes the selection away.
    Tap({5, 5});
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
    EXPECT_EQ(events->CurrentSelected(), nullptr);
}

TEST_F(ButtonStateTest, MouseHoverHighlights) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // This point lies over the button, and no mouse button goes down, so position alone causes the
    // highlight. Changing x to 5 takes the pointer off it.
    motion.motion.x = 540;
    motion.motion.y = 960;
    Frame([&] { Input::HandleEvent(motion); });
    EXPECT_EQ(Shown(), SpriteOf(S::Highlighted));
    motion.motion.x = 5;
    Frame([&] { Input::HandleEvent(motion); });
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
}

TEST_F(ButtonStateTest, NotInteractableShowsDisabledAndTakesNoClicks) {
    button->SetInteractable(false);
    // Checked with no frame in between, so the button must change its sprite at once. A change in
    // a canvas group is given a frame to reach the button.
    EXPECT_EQ(Shown(), SpriteOf(S::Disabled));
    Tap(ScreenCentre);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(clicks.empty());

    // A canvas group above switches it off the same way, and gives it back.
    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Frame();
    EXPECT_EQ(Shown(), SpriteOf(S::Disabled));
    Tap(ScreenCentre);
    EXPECT_TRUE(clicks.empty());
    group->SetInteractable(true);
    Frame();
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
}

TEST_F(ButtonStateTest, ProgrammaticClickRunsTheActionAndSelects) {
    int extra = 0;
    // A second subscription adds to the one from MakeButton and does not replace it, so one click
    // runs both.
    button->OnClick().Subscribe([&] { ++extra; });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(Shown(), SpriteOf(S::Selected));
}

TEST_F(ButtonStateTest, ProgrammaticClickObeysBlockersAndTheScreen) {
    GameObject* blocker = Element("Blocker", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    blocker->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    EXPECT_FALSE(button->Click());
    blocker->SetActive(false);
    // A panel slid below the screen, as a closed popup is.
    button->GetComponent<RectTransform>()->SetAnchoredPosition({0, -1400});
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(clicks.empty());
    // Back in place, the click goes through again, so the refusal before it came from the position
    // alone.
    button->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(button->Click());
}

TEST_F(ButtonStateTest, AStateWithoutItsOwnSpriteShowsTheNormalOne) {
    // A null sprite affects only the picture: the button still enters the pressed state.
    button->SetStateSprite(S::Pressed, nullptr);
    Frame([] { Input::TouchDown(0, ScreenCentre); });
    EXPECT_EQ(button->CurrentState(), S::Pressed);
    EXPECT_EQ(Shown(), SpriteOf(S::Normal));
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    MakeButton("Left", {-300, 0});
    MakeButton("Right", {300, 0});
    Frame([] {
        Input::TouchDown(0, ScreenCentre + glm::vec2(-300, 0));
        Input::TouchDown(1, ScreenCentre + glm::vec2(300, 0));
    });
    // The fingers lift in the opposite order to their buttons' creation, so the clicks must follow
    // the releases, and each finger must remember the button it pressed.
    Frame([] { Input::TouchUp(1, ScreenCentre + glm::vec2(300, 0)); });
    Frame([] { Input::TouchUp(0, ScreenCentre + glm::vec2(-300, 0)); });
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
    // A lifted finger no longer counts as over the UI, even though it was released on a button.
    EXPECT_FALSE(events->IsTouchOverUi(0));
}

} // namespace
