#include "ui/popups/LevelCompletedPopup.hpp"

#include "foundation/PlayerData.hpp"
#include "foundation/StringExtensions.hpp"
#include "gameplay/GameManager.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Text.hpp"
#include "ui/LevelTransition.hpp"
#include "ui/UiSound.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

void LevelCompletedPopup::Show() {
    ViewManager::Instance()->ShowPopup(this, false);
    const int score = GameManager::Instance()->Score;
    if (TitleText) TitleText->SetText(Localization::Format("game_levelCompleted", PlayerData::CurrentLevelNumber() - 1));
    if (ScoreText) ScoreText->SetText(Localization::Format("game_Score", score));
    ShowHighScore(score);
}

void LevelCompletedPopup::ShowHighScore(int score) {
    const bool beaten = score > PlayerData::HighScore();
    if (beaten) PlayerData::SetHighScore(score);
    if (NewHighBadge) NewHighBadge->SetActive(beaten);
    if (!HighScoreText) return;
    HighScoreText->SetText(beaten ? StringExtensions::Localize("game_newHigh")
                                  : Localization::Format("game_highScore", PlayerData::HighScore()));
}

void LevelCompletedPopup::OnNextClicked() {
    UiSound::Click();
    NextLevel();
}

void LevelCompletedPopup::NextLevel() {
    // The card comes in while the popup leaves, so the popup closes onto it.
    if (LevelTransition* transition = LevelTransition::Instance()) transition->Cover();
    CloseThen(GameScreen::Then(&GameScreen::NextLevel));
}
