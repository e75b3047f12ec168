/*
 * Fills the panel shown after a won level and leads on to the next one. Show opens the popup,
 * writes title and score, and settles the high score. PrepareForLevel runs earlier, while the
 * level is being set up, and gets the texts ready for what Show will write. Going on covers the
 * screen, then hands the game screen's NextLevel to the popup's close as its follow-up.
 */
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
    // The stored level number has advanced past the level completed.
    ShowTitle(PlayerData::CurrentLevelNumber() - 1);
    if (ScoreText) ScoreText->SetText(Localization::Format("game_Score", score));
    ShowHighScore(score);
}

void LevelCompletedPopup::PrepareForLevel() {
    ShowTitle(PlayerData::CurrentLevelNumber());
    // The final score is not known yet, so all ten digits are requested along with the caption's
    // own characters.
    if (ScoreText) ScoreText->SetGlyphsAhead("0123456789" + StringExtensions::Localize("game_Score"));
    if (HighScoreText) {
        HighScoreText->SetGlyphsAhead("0123456789" + StringExtensions::Localize("game_highScore") +
                                      StringExtensions::Localize("game_newHigh"));
    }
}

void LevelCompletedPopup::ShowTitle(int level) {
    if (TitleText) TitleText->SetText(Localization::Format("game_levelCompleted", level));
}

// A level played slower is measured against the best of its own speed.
void LevelCompletedPopup::ShowHighScore(int score) {
    const int speed = GameManager::Instance()->LevelSpeedPercent();
    // Only a higher score counts: with a best of 120, scoring 120 again shows the old high score
    // and no badge. The comparison must come before the store below, after which the score would
    // no longer exceed the stored best.
    const bool beaten = score > PlayerData::HighScoreAtSpeed(speed);
    if (beaten) PlayerData::SetHighScoreAtSpeed(speed, score);
    if (NewHighBadge) NewHighBadge->SetActive(beaten);
    if (!HighScoreText) return;
    HighScoreText->SetText(beaten ? StringExtensions::Localize("game_newHigh")
                                  : Localization::Format("game_highScore", PlayerData::HighScoreAtSpeed(speed)));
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
