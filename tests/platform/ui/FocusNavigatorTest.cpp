/*
 * Checks how a focus ring chooses a button, walks between buttons and presses them. One
 * parameterised suite gives bare positions to the static Nearest, with no scene, and compares the
 * index it returns. The fixture then lays out a cross of five buttons whose clicks land in one
 * shared list, and drives a navigator through SetShown, Move and Press. The ring has to be shown
 * first: while it is hidden there is no focus and Press returns false.
 */
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/Image.hpp"
#include "UiFixture.hpp"

namespace {

using Direction = FocusNavigator::Direction;

struct NearestCase {
    const char* name;
    Direction direction;
    int expected;  // index into Candidates, -1 for none
};

// Around a button at the origin: one straight above, one up but far to the side, one
// to the right, one just beside it (not ahead in any direction but sideways).
const std::vector<glm::vec2> Candidates = {{0, 300}, {400, 200}, {300, 0}, {0.5f, -0.5f}};

class NearestTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestTest, PrefersTheButtonAheadAndInLine) {
    // Nearest may find nothing; that result is folded to -1 so it can be compared with the table.
    const auto got = FocusNavigator::Nearest({0, 0}, GetParam().direction, Candidates);
    EXPECT_EQ(got ? static_cast<int>(*got) : -1, GetParam().expected);
}

// For Up, {400, 200} is only 200 ahead against 300 for {0, 300}, but it lies 400 to the side, so
// index 0 must win. Down rejects {0.5, -0.5}, which is a mere half unit below. Left has no
// candidate with a negative x.
INSTANTIATE_TEST_SUITE_P(Directions, NearestTest,
                         ::testing::Values(NearestCase{"UpTakesTheOneInLineOverTheNearerDiagonal", Direction::Up, 0},
                                           NearestCase{"RightTakesTheOneInLine", Direction::Right, 2},
                                           NearestCase{"DownHasNothingFarEnoughAhead", Direction::Down, -1},
                                           NearestCase{"LeftHasNothing", Direction::Left, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A menu on the 1080 x 1920 canvas:
//              Top
//   Left     Middle     Right
//              Bottom
class FocusNavigatorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        for (const auto& [name, centre] : std::vector<std::pair<std::string, glm::vec2>>{
                 {"Top", {0, 400}}, {"Left", {-300, 0}}, {"Middle", {0, 0}}, {"Right", {300, 0}}, {"Bottom", {0, -400}}}) {
            GameObject* object = Box(name, centre, {200, 100});
            object->AddComponent<Image>();
            auto* button = object->AddComponent<Button>();
            // The name is captured by copy because the temporary list it comes from is gone by the
            // time a click arrives.
            button->OnClick().Subscribe([this, name] { clicks.push_back(name); });
        }
        navigator = Create("Focus")->AddComponent<FocusNavigator>();
        Frame();
    }
    std::string FocusedName() {
        const Button* focused = navigator->Focused();
        return focused ? focused->GetGameObject().Name() : "";
    }
    // The name must be one that SetUp built, as the result of Find is dereferenced unchecked.
    Button* ButtonNamed(const std::string& name) { return scene->Find(name)->GetComponent<Button>(); }

    FocusNavigator* navigator = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, ShownRingStartsOnTheButtonNearestTheCentreAndIsDrawn) {
    EXPECT_EQ(FocusedName(), "") << "hidden: no focus";
    DrawScreen();
    // Taken as a baseline, so the check below doesn't depend on how many batches the buttons need.
    const std::size_t drawsHidden = backend.draws.size();

    navigator->SetShown(true);
    EXPECT_EQ(FocusedName(), "Middle");
    DrawScreen();
    EXPECT_EQ(backend.draws.size(), drawsHidden + 1) << "the ring is one more draw";
}

TEST_F(FocusNavigatorTest, DpadWalksBetweenNeighboursAndStopsAtTheEdge) {
    navigator->SetShown(true);
    ASSERT_TRUE(navigator->Move(Direction::Right));
    EXPECT_EQ(FocusedName(), "Right");
    navigator->Move(Direction::Right);
    EXPECT_EQ(FocusedName(), "Right") << "nothing further right: the focus stays";
    navigator->Move(Direction::Up);
    EXPECT_EQ(FocusedName(), "Top") << "up and over to the only button above";
    navigator->Move(Direction::Down);
    navigator->Move(Direction::Down);
    EXPECT_EQ(FocusedName(), "Bottom");
    // From Bottom at (0, -400), Left at (-300, 0) is the one button with a smaller x, so it is
    // taken although it lies 400 off the line.
    navigator->Move(Direction::Left);
    EXPECT_EQ(FocusedName(), "Left");
}

TEST_F(FocusNavigatorTest, PressClicksTheFocusedButtonOnlyWhileShown) {
    EXPECT_FALSE(navigator->Press());
    navigator->SetShown(true);
    navigator->Move(Direction::Down);
    EXPECT_TRUE(navigator->Press());
    // Comparing the whole list also proves that the Press made while hidden clicked nothing.
    EXPECT_EQ(clicks, std::vector<std::string>{"Bottom"});
    navigator->SetShown(false);
    navigator->SetShown(true);
    EXPECT_EQ(FocusedName(), "Middle") << "hiding the ring forgot the focus";
}

TEST_F(FocusNavigatorTest, ButtonsATapCouldNotPressAreSkippedAndLoseTheFocus) {
    navigator->SetShown(true);
    ButtonNamed("Right")->SetInteractable(false);
    navigator->Move(Direction::Right);
    EXPECT_EQ(FocusedName(), "Middle") << "the switched-off button is not walked to";

    ButtonNamed("Middle")->GetGameObject().SetActive(false);
    // Focus leaves the deactivated button without a Move. Right is still switched off, so it is
    // not among the accepted answers.
    const std::string fallback = FocusedName();
    EXPECT_TRUE(fallback == "Left" || fallback == "Top" || fallback == "Bottom") << fallback;

    // A popup's full-screen blocker over everything: nothing can be pressed.
    GameObject* blocker = Element("Blocker", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // Zero alpha makes the blocker invisible, yet it must still cover the buttons for presses.
    blocker->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    EXPECT_EQ(FocusedName(), "");
    EXPECT_FALSE(navigator->Move(Direction::Up));
    EXPECT_FALSE(navigator->Press());
    EXPECT_TRUE(clicks.empty());
}

} // namespace
