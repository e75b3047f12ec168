/*
 * Shows the level number over a paused level and leads to resume, menu or settings. The label is
 * rewritten at each Show and, while the popup is enabled, at each language change. Resume and menu
 * pass a game screen operation to CloseThen, while settings opens without closing this popup.
 */
#include "ui/popups/PausePopup.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/PicturesHold.hpp"
#include "platform/ui/Text.hpp"
#include "ui/LevelLabel.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/popups/SettingsPopup.hpp"
#include "ui/screens/GameScreen.hpp"

void PausePopup::Show() {
    UpdateLevelText();
    ViewManager::Instance()->ShowPopup(this, false);
}

void PausePopup::UpdateLevelText() {
    if (LevelText) LevelText->SetText(LevelLabel::Text(PlayerData::CurrentLevelNumber()));
}

void PausePopup::OnEnable() {
    Localization::OnLanguageChanged().Subscribe(this, &PausePopup::UpdateLevelText);
    // Its settings button opens them: they are made on a worker while this one opens.
    settingsPictures.Take(PicturesOnDemand::Of(ViewManager::GetPopup<SettingsPopup>()));
}

// Mirrors OnEnable: the subscription refers to this popup, so it ends with the enabled time, and
// the hold on the settings pictures is given up too.
void PausePopup::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(this, &PausePopup::UpdateLevelText);
    settingsPictures.Release();
}

void PausePopup::OnSettingsClicked() {
    UiSound::Click();
    if (auto* settings = ViewManager::GetPopup<SettingsPopup>()) settings->Show();
}

void PausePopup::OnResumeClicked() {
    UiSound::Click();
    CloseThen(GameScreen::Then(&GameScreen::ResumeLevel));
}

void PausePopup::OnMenuClicked() {
    UiSound::Click();
    CloseThen(GameScreen::Then(&GameScreen::ExitLevel));
}
