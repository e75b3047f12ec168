/*
 * Fills the opening screen from stored player data and sends its buttons on to other screens and
 * popups. Show switches to the screen, then writes the caption, sound face and best score; while
 * the screen is enabled, language and sound events rerun the first two. These helpers reread the
 * stored state on each call, so they can run in any order. OnEnable and OnDisable must stay
 * paired, as one takes the subscriptions and picture holds that the other gives back.
 */
#include "ui/screens/MainScreen.hpp"

#include "foundation/GameSpeed.hpp"
#include "foundation/AudioManager.hpp"
#include "foundation/PlayerData.hpp"
#include "foundation/StringExtensions.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/Platform.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/LevelLabel.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/QuitGamePopup.hpp"
#include "ui/popups/SettingsPopup.hpp"
#include "ui/screens/GameScreen.hpp"
#include "ui/screens/StatisticsScreen.hpp"
#include "ui/screens/TutorialScreen.hpp"

void MainScreen::Show() {
    ViewManager::Instance()->SwitchScreen(this);
    UpdateCaption();
    UpdateSoundState();
    UpdateHighScore();
}

// A slower game speed shows its own best, and says so.
void MainScreen::UpdateHighScore() {
    if (!HighScoreText) return;
    const int speed = GameSpeed::Percent();
    const int best = PlayerData::HighScoreAtSpeed(speed);
    // At the normal speed the text takes the score alone; at 70 % with a best of 1200 it takes
    // both 1200 and 70.
    HighScoreText->SetText(speed == GameSpeed::Normal ? Localization::Format("game_highScore", best)
                                                      : Localization::Format("main_highScoreAt", best, speed));
}

void MainScreen::OnStatisticsClick() {
    UiSound::Click();
    if (auto* statistics = ViewManager::GetScreen<StatisticsScreen>()) statistics->Show();
}

void MainScreen::OnEnable() {
    Localization::OnLanguageChanged().Subscribe(this, &MainScreen::UpdateCaption);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnSounsStateChanged.Subscribe(this, &MainScreen::UpdateSoundState);
        // Stays empty when there is no manager, and OnDisable then skips the unsubscribing.
        soundSubscribed.Reset(audio);
    }
    // In the order they are likely wanted: the play button leads to the tutorial first.
    if (!PlayerData::TutorialShowed()) tutorialPictures.Take(PicturesOnDemand::Of(ViewManager::GetScreen<TutorialScreen>()));
    settingsPictures.Take(PicturesOnDemand::Of(ViewManager::GetPopup<SettingsPopup>()));
    quitPictures.Take(PicturesOnDemand::Of(ViewManager::GetPopup<QuitGamePopup>()));
}

void MainScreen::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(this, &MainScreen::UpdateCaption);
    // The manager it subscribed to, not a fresh lookup: during teardown none may be left.
    if (AudioManager* audio = soundSubscribed.Get()) audio->OnSounsStateChanged.Unsubscribe(this, &MainScreen::UpdateSoundState);
    soundSubscribed.Reset();
    settingsPictures.Release();
    quitPictures.Release();
    // Runs also when the tutorial had been seen and OnEnable took nothing for it.
    tutorialPictures.Release();
}

void MainScreen::UpdateCaption() {
    if (!LevelText) return;
    // Tests the same flag as OnPlayClick, so the caption names the level just when the button
    // leads to the game.
    LevelText->SetText(PlayerData::TutorialShowed() ? LevelLabel::Text(PlayerData::CurrentLevelNumber())
                                                    : StringExtensions::Localize("game_play"));
}

void MainScreen::OnSettingsClick() {
    UiSound::Click();
    if (auto* settings = ViewManager::GetPopup<SettingsPopup>()) settings->Show();
}

void MainScreen::OnPlayClick() {
    // The flag alone picks the branch: once the tutorial is seen, a missing game screen opens
    // nothing rather than the tutorial again.
    if (PlayerData::TutorialShowed()) {
        if (auto* game = ViewManager::GetScreen<GameScreen>()) game->Show();
    } else if (auto* tutorial = ViewManager::GetScreen<TutorialScreen>()) {
        tutorial->Show();
    }
    UiSound::Click();
}

void MainScreen::OnSoundClick() {
    PlayerData::SetSoundEnabled(!PlayerData::SoundEnabled());
    // Must follow the write, since it picks the face from the stored value.
    UpdateSoundState();
    // Forced: the click is heard also when sound has just been switched off.
    UiSound::Click(true);
}

void MainScreen::UpdateSoundState() {
    if (SoundButton) SoundButton->SetSprite(PlayerData::SoundEnabled() ? SoundButtonOn : SoundButtonOff);
}

void MainScreen::OnBackClicked() {
    QuitGamePopup* ask = ViewManager::GetPopup<QuitGamePopup>();
    // With no popup to ask with, desktop quits at once too.
    if (Platform::IsDesktop() && ask) {
        ask->Show();
    } else {
        Application::Quit();
    }
}
