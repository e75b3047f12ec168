/*
 * Presses the settings rows in a fully loaded game and follows each change to where it must land:
 * the stored preferences, the audio sources, the key bindings, the loaded language and the labels.
 * SetUp opens the popup through the main screen's own button and waits for its entry, so each test
 * starts with it at rest. A key row has a second state, listening, in which the next key goes to
 * the row, and the back key ends that state before it closes the popup.
 */
#include <string>

#include "foundation/AudioManager.hpp"
#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Assets.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Localization.hpp"
#include "platform/store/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "support/SceneFixture.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/PausePopup.hpp"
#include "ui/popups/SettingsPopup.hpp"
#include "ui/screens/MainScreen.hpp"

namespace {

// The real game scene in English with the settings popup open over the main screen,
// its rows pressed by name as a script's "click" would.
class SettingsPopupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The loaded language is static state, and one of the tests below switches it to Spanish,
        // so English is loaded again before the scene makes its labels.
        Localization::Load(Assets::Path("locale"), "en", {});
        Screen::SetSize(540, 960);
        RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        view = ViewManager::Instance();
        popup = ViewManager::GetPopup<SettingsPopup>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use popup
        // without checking it.
        ASSERT_TRUE(popup);
        ASSERT_TRUE(Click("SettingsButton"));
        Step(PopupFrames);
    }
    // The text a row's value label (or button caption) shows.
    std::string Shown(const std::string& object) const {
        // A Text on the object itself wins, then one on a direct child named Caption. A missing
        // object or text comes back as a message in angle brackets, so the comparison fails with
        // the reason in its output.
        GameObject* found = scene->Find(object);
        if (!found) return "<no " + object + ">";
        if (auto* text = found->GetComponent<Text>()) return text->GetText();
        for (const Transform* child : found->GetTransform().Children()) {
            if (child->GetGameObject().Name() == "Caption") return child->GetGameObject().GetComponent<Text>()->GetText();
        }
        return "<no text on " + object + ">";
    }
    // Open means on top: under another popup this is false. It also turns false as soon as a close
    // begins, because the popup leaves the list before its exit animation.
    bool IsOpen() const {
        const auto& popups = view->CurrentPopups();
        return !popups.empty() && popups.back() == popup;
    }

    // Two frames more than the 18 that a 0.3 s entry or exit takes at 60 Hz.
    static constexpr int PopupFrames = 20;
    ViewManager* view = nullptr;
    SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, OpensFromTheMainScreenAndBackClosesIt) {
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Shown("SettingsSound"), "On");
    EXPECT_EQ(Shown("SettingsKeySteerLeft"), "Left");
    PressBack();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(view->CurrentScreen(), view->MainScreen);
}

struct RowCase {
    const char* button;
    const char* key;
    int stored;
    const char* value;  // the row's value label afterwards
};

class RowClick : public SettingsPopupTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowClick, StoresTheNewValueAndShowsIt) {
    const RowCase& c = GetParam();
    ASSERT_TRUE(Click(c.button));
    // The fallback of -1 matches no expected value, so a row that changes its label without
    // storing anything fails here.
    EXPECT_EQ(Prefs::Store().GetInt(c.key, -1), c.stored);
    std::string label = c.button;
    // A volume row has two buttons but one label, so SettingsSoundVolumeDown is cut to
    // SettingsSoundVolume. Names without either suffix stay whole.
    for (const char* suffix : {"Down", "Up"}) {
        if (label.ends_with(suffix)) label.resize(label.size() - std::string(suffix).size());
    }
    EXPECT_EQ(Shown(label), c.value);
}

// Each case is one press on the default settings: a switch flips, and the sound volume goes one
// step of 10 down from 100 to 90.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowClick,
    ::testing::Values(RowCase{"SettingsSound", "SoundEnabled", 0, "Off"},
                      RowCase{"SettingsSoundVolumeDown", "SoundVolume", 90, "90"},
                      RowCase{"SettingsMusic", "MusicEnabled", 0, "Off"},
                      RowCase{"SettingsMusicVolumeUp", "MusicVolume", 100, "100"},
                      RowCase{"SettingsFlash", "ScreenFlash", 0, "Off"},
                      RowCase{"SettingsShake", "CameraShake", 0, "Off"},
                      RowCase{"SettingsReducedMotion", "ReducedMotion", 1, "On"},
                      RowCase{"SettingsTapToSteer", "TapToSteer", 1, "On"}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(SettingsPopupTest, VolumesReachTheAudioSourcesAtOnce) {
    AudioManager* audio = AudioManager::Instance();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click("SettingsSoundVolumeDown"));
    // Ten steps of 10 are enough to go from 100 to 0, so the last presses land on a volume already
    // at zero. They must still count as clicks and leave it there.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Click("SettingsMusicVolumeDown"));
    // Three steps down leave 70, and soundPower scales that percentage: soundPower * 0.7.
    EXPECT_FLOAT_EQ(audio->soundSource->Volume(), audio->soundPower * 0.7f);
    EXPECT_FLOAT_EQ(audio->musicSource->Volume(), 0.0f) << "clamped at silence";
    EXPECT_EQ(PlayerData::MusicVolume(), 0);
}

TEST_F(SettingsPopupTest, SoundSwitchedHereShowsOnTheMainScreensSwitch) {
    ASSERT_TRUE(Click("SettingsSound"));
    EXPECT_EQ(view->MainScreen->SoundButton->GetSprite(), view->MainScreen->SoundButtonOff);
}

TEST_F(SettingsPopupTest, TheLanguageRowSwitchesEveryLabelAtOnceAndStoresTheChoice) {
    EXPECT_EQ(Shown("SettingsLanguage"), "English");
    ASSERT_TRUE(Click("SettingsLanguage"));
    // The loaded language feeds the labels, while the one in PlayerData is the saved choice; a
    // press has to change both.
    EXPECT_EQ(Localization::Language(), "es");
    EXPECT_EQ(PlayerData::Language(), "es");
    EXPECT_EQ(Shown("SettingsLanguage"), "Español");
    EXPECT_EQ(Shown("Title"), "Ajustes") << "a fixed caption follows";
    EXPECT_EQ(Shown("SettingsSound"), "Sí") << "a value follows";
    EXPECT_EQ(view->MainScreen->LevelText->GetText(), "Jugar") << "the screen below follows";
}

TEST_F(SettingsPopupTest, AKeyRowBindsTheNextKeyPressed) {
    ASSERT_TRUE(Click("SettingsKeyPause"));
    EXPECT_EQ(Shown("SettingsKeyPause"), "Press a key");
    // The listening row takes K as its new binding, and that ends the listening.
    PressKey(KeyCode::K);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), KeyCode::K);
    EXPECT_EQ(Shown("SettingsKeyPause"), "K");
    EXPECT_FALSE(popup->ListeningRow());
}

TEST_F(SettingsPopupTest, AKeyInUseIsRefusedWithAMessageAndTheRowListensOn) {
    ASSERT_TRUE(Click("SettingsKeyCombo"));
    PressKey(KeyCode::LeftArrow);
    // A refusal leaves the old binding in place and the row listening, so another key can be tried
    // without a second click.
    EXPECT_EQ(Shown("SettingsMessage"), "Left is already used for Steer left");
    EXPECT_EQ(KeyBindings::Key(KeyAction::Combo), KeyCode::Space);
    EXPECT_TRUE(popup->ListeningRow());
    // Refused for a different reason: F12 is reserved, whether or not an action uses it. The free
    // key C below is accepted and clears the message.
    PressKey(KeyCode::F12);
    EXPECT_EQ(Shown("SettingsMessage"), "F12 is kept for the game; choose another key");
    PressKey(KeyCode::C);
    EXPECT_EQ(KeyBindings::Key(KeyAction::Combo), KeyCode::C);
    EXPECT_EQ(Shown("SettingsMessage"), "");
}

TEST_F(SettingsPopupTest, BackStopsListeningFirstThenCloses) {
    ASSERT_TRUE(Click("SettingsKeySteerLeft"));
    // While a row listens, this press only cancels the listening and keeps the old key. The second
    // press finds no row listening and closes the popup.
    PressBack();
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(popup->ListeningRow());
    EXPECT_EQ(Shown("SettingsKeySteerLeft"), "Left");
    EXPECT_EQ(KeyBindings::Key(KeyAction::SteerLeft), KeyCode::LeftArrow) << "Escape is never bound";
    PressBack();
    EXPECT_FALSE(IsOpen());
}

TEST_F(SettingsPopupTest, OverThePausePopupTheLevelStaysPausedAndTheRemappedPauseKeyPauses) {
    ASSERT_TRUE(Click("SettingsKeyPause"));
    PressKey(KeyCode::K);
    PressBack();
    // Lets the exit finish, so the lock no longer swallows the tap on the main screen's play
    // button.
    Step(PopupFrames);
    PlayerData::SetTutorialShowed(true);
    ASSERT_TRUE(Click("PlayButton"));
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return manager->IsGamePlaying(); }, 90));
    // The old key is tried first, while the level is running, so a pause can only come from K.
    PressKey(KeyCode::P);
    EXPECT_TRUE(manager->IsGamePlaying()) << "P is no longer the pause key";
    PressKey(KeyCode::K);
    EXPECT_EQ(manager->GameState, GameState::Paused);
    // The pause popup has only just begun its entry and the lock swallows taps meanwhile, so the
    // click has to wait until it can land.
    ASSERT_TRUE(ClickWhenReady("PauseSettingsButton"));
    Step(PopupFrames);
    EXPECT_TRUE(IsOpen());
    PressBack();
    Step(PopupFrames);
    // Closing takes only the settings off the top of the list, so the pause popup is at the back
    // again and the level has not resumed.
    EXPECT_EQ(view->CurrentPopups().back(), view->PausePopup) << "back to the pause popup";
    EXPECT_EQ(manager->GameState, GameState::Paused);
}

} // namespace
