/*
 * Checks how the steering, combo and pause actions are tied to keys: the defaults, the refusals
 * and what reaches the preference store. The tests bind through the static KeyBindings calls and
 * then look at the store, directly or through Stored(), to tell a binding that was saved from one
 * that was only answered. GoogleTest builds the fixture anew for each test, and with it the OwnApp
 * member. ReservedKey builds on the same fixture to run one refusal check over a table of keys.
 */
#include <gtest/gtest.h>

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/store/MemoryPrefsStore.hpp"
#include "platform/store/Prefs.hpp"
#include "support/OwnApp.hpp"

namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    OwnApp app;
    // The cast is unchecked, so this may be called only while the installed store is a
    // MemoryPrefsStore.
    static std::size_t Stored() { return static_cast<MemoryPrefsStore&>(Prefs::Store()).Size(); }
};

TEST_F(KeyBindingsTest, AFreshInstallationSteersWithTheArrowsCombosWithSpaceAndPausesWithP) {
    EXPECT_EQ(KeyBindings::Key(KeyAction::SteerLeft), KeyCode::LeftArrow);
    EXPECT_EQ(KeyBindings::Key(KeyAction::SteerRight), KeyCode::RightArrow);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Combo), KeyCode::Space);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), KeyCode::P);
}

TEST_F(KeyBindingsTest, AFreeKeyIsBoundAndStored) {
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::SteerLeft, KeyCode::A).Bound());
    EXPECT_EQ(KeyBindings::Key(KeyAction::SteerLeft), KeyCode::A);
    // The key is spelled out so that a changed name, under which saved bindings would no longer be
    // found, fails here.
    EXPECT_EQ(Prefs::Store().GetInt("KeySteerLeft"), static_cast<int>(KeyCode::A));
}

TEST_F(KeyBindingsTest, AKeyAnotherActionHasIsRefusedNamingThatActionAndNothingIsStored) {
    const KeyBindings::Result result = KeyBindings::Bind(KeyAction::Combo, KeyCode::RightArrow);
    EXPECT_FALSE(result.Bound());
    EXPECT_EQ(result.refusal, KeyBindings::Refusal::Taken);
    // The assertion ends the test when there is no holder, because the next line dereferences it.
    ASSERT_TRUE(result.holder);
    EXPECT_EQ(*result.holder, KeyAction::SteerRight);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Combo), KeyCode::Space);
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(KeyBindingsTest, AKeyLetGoByOneActionIsFreeForAnother) {
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::SteerLeft, KeyCode::A).Bound());
    // LeftArrow is the default of SteerLeft, which has just moved to A. A key is taken only while
    // an action currently uses it, not because it is some action's default.
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::Pause, KeyCode::LeftArrow).Bound());
    EXPECT_EQ(KeyBindings::Bind(KeyAction::Pause, KeyCode::A).holder, KeyAction::SteerLeft);
}

TEST_F(KeyBindingsTest, BindingAnActionToItsOwnKeyIsAcceptedAndStoresNothing) {
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::Pause, KeyCode::P).Bound());
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(KeyBindingsTest, ACommandLineKeyCountsAsTakenLikeAStoredOne) {
    // The override puts SteerRight on D for this run, so D is refused and its usual RightArrow
    // becomes free, as the second Bind shows.
    PlayerData::OverrideForRun(KeyBindings::StoreKey(KeyAction::SteerRight), static_cast<int>(KeyCode::D));
    EXPECT_EQ(KeyBindings::Bind(KeyAction::SteerLeft, KeyCode::D).holder, KeyAction::SteerRight);
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::SteerLeft, KeyCode::RightArrow).Bound());
}

TEST_F(KeyBindingsTest, AReservedKeyInAHandEditedStoreReadsTheDefault) {
    // Goes past Bind, which refuses Escape, so that the check made on reading is the one tested.
    Prefs::Store().SetInt("KeyPause", static_cast<int>(KeyCode::Escape));
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), KeyCode::P);
}

TEST_F(KeyBindingsTest, ActionsAreNamedForTheReportAndTheCommandLine) {
    for (KeyAction action : KeyBindings::Actions) {
        EXPECT_EQ(KeyBindings::FromName(KeyBindings::Name(action)), action) << KeyBindings::Name(action);
    }
    EXPECT_EQ(KeyBindings::Name(KeyAction::SteerLeft), "steerLeft");
    EXPECT_FALSE(KeyBindings::FromName("jump"));
}

struct ReservedCase {
    const char* name;
    KeyCode key;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ReservedKey : public KeyBindingsTest, public ::testing::WithParamInterface<ReservedCase> {};

TEST_P(ReservedKey, IsRefusedForEveryAction) {
    for (KeyAction action : KeyBindings::Actions) {
        const KeyBindings::Result result = KeyBindings::Bind(action, GetParam().key);
        EXPECT_EQ(result.refusal, KeyBindings::Refusal::Reserved) << KeyBindings::Name(action);
        EXPECT_EQ(KeyBindings::Key(action), KeyBindings::DefaultKey(action));
    }
    EXPECT_EQ(Stored(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ReservedKey,
                         ::testing::Values(ReservedCase{"BackKey", KeyCode::Escape},
                                           ReservedCase{"Confirm", KeyCode::Return},
                                           ReservedCase{"FocusKey", KeyCode::Tab},
                                           ReservedCase{"CollidersOverlay", KeyCode::F1},
                                           ReservedCase{"TimingsOverlay", KeyCode::F3},
                                           ReservedCase{"Fullscreen", KeyCode::F11},
                                           ReservedCase{"Screenshot", KeyCode::F12},
                                           ReservedCase{"NoKey", KeyCode::None}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
