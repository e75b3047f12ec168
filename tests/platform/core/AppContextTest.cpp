/*
 * Checks the per-app container that holds one state per type, makes it on the first Get and
 * destroys the states in reverse order. Small probe types note their destruction in one shared
 * list, which the fixture clears before each test. AppContext::Use makes a context current for a
 * scope, and the last test shows that the engine's static classes answer from whichever context is
 * current.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AppContext.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"

namespace {

// Notes the order in which states of several kinds go.
std::vector<std::string> gone;

// Each letter makes a distinct type, and therefore a separate state within one context.
template <char Name>
struct Noted {
    int value = 0;
    ~Noted() { gone.push_back(std::string(1, Name)); }
};

// A state that, as it goes, reads another one that has already gone.
struct ReadsOnTheWayOut {
    // Get creates what is missing, so this adds a new 'x' to the current context in the middle of
    // its teardown.
    ~ReadsOnTheWayOut() { AppContext::Current().Get<Noted<'x'>>().value = 1; }
};

class AppContextTest : public ::testing::Test {
protected:
    void SetUp() override { gone.clear(); }
};

TEST_F(AppContextTest, EachContextHasItsOwnStateMadeFreshOnFirstUse) {
    AppContext first, second;
    first.Get<Noted<'a'>>().value = 7;
    EXPECT_TRUE(first.Has<Noted<'a'>>());
    EXPECT_FALSE(second.Has<Noted<'a'>>());
    EXPECT_EQ(second.Get<Noted<'a'>>().value, 0);
    EXPECT_EQ(first.Get<Noted<'a'>>().value, 7);
}

TEST_F(AppContextTest, StatesGoInTheReverseOrderOfTheirMaking) {
    {
        AppContext context;
        context.Get<Noted<'a'>>();
        context.Get<Noted<'b'>>();
        context.Get<Noted<'c'>>();
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(AppContextTest, ResetLeavesTheContextAsNewAndTakesDownWhatTheTeardownMade) {
    AppContext context;
    // The reader's destructor goes through Current(); without this line its new 'x' would not land
    // in the context being reset.
    AppContext::Use inContext(context);
    context.Get<ReadsOnTheWayOut>();
    context.Get<Noted<'x'>>().value = 5;
    context.Reset();
    // 'x', made last, goes first; the reader then makes it anew, and that one goes too.
    EXPECT_EQ(gone, (std::vector<std::string>{"x", "x"}));
    EXPECT_FALSE(context.Has<Noted<'x'>>());
    EXPECT_FALSE(context.Has<ReadsOnTheWayOut>());
    EXPECT_EQ(context.Get<Noted<'x'>>().value, 0);
}

TEST_F(AppContextTest, UseMakesAContextCurrentAndPutsBackTheOneBefore) {
    AppContext& before = AppContext::Current();
    AppContext outer, inner;
    {
        AppContext::Use useOuter(outer);
        EXPECT_EQ(&AppContext::Current(), &outer);
        {
            AppContext::Use useInner(inner);
            EXPECT_EQ(&AppContext::Current(), &inner);
        }
        EXPECT_EQ(&AppContext::Current(), &outer);
    }
    EXPECT_EQ(&AppContext::Current(), &before);
}

// The engine's statics answer for the app whose context is current.
TEST_F(AppContextTest, TheClockTheRandomNumbersTheScreenAndTheSceneAreEachAppsOwn) {
    AppContext first, second;
    // Optional so that it can be switched mid-test. emplace destroys the old Use before it builds
    // the next, so the earlier context is put back in between and the two never overlap.
    std::optional<AppContext::Use> use;
    use.emplace(first);
    Random::Seed(42);
    const float firstDraw = Random::Value();
    Time::BeginFrame(Time::FixedStep);
    Screen::SetSize(540, 960);
    auto firstScene = std::make_unique<Scene>();

    use.emplace(second);
    // Nothing was set in the second app, so these are the starting values.
    EXPECT_EQ(Random::CurrentSeed(), 1u);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Scene::Current(), nullptr);
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), firstDraw) << "a seed draws the same in every app";
    // Rewinds the second generator. Were it shared, the first app's next draw would equal
    // firstDraw and the inequality below would fail.
    Random::Seed(42);

    use.emplace(first);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Scene::Current(), firstScene.get());
    EXPECT_NE(Random::Value(), firstDraw) << "the first app's generator went on from its own draw";
    // Destroyed while its own app is current, which must then report no scene.
    firstScene.reset();
    EXPECT_EQ(Scene::Current(), nullptr);
}

} // namespace
