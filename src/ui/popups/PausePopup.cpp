#include "ui/popups/PausePopup.hpp"

#include "foundation/PlayerData.hpp"
#include "platform/ui/Text.hpp"
#include "ui/LevelLabel.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

void PausePopup::Show() {
    if (LevelText) LevelText->SetText(LevelLabel::Text(PlayerData::CurrentLevelNumber()));
    ViewManager::Instance()->ShowPopup(this, false);
}

void PausePopup::OnResumeClicked() {
    UiSound::Click();
    CloseThen(GameScreen::Then(&GameScreen::ResumeLevel));
}

void PausePopup::OnMenuClicked() {
    UiSound::Click();
    CloseThen(GameScreen::Then(&GameScreen::ExitLevel));
}
