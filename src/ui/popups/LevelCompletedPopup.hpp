#pragma once

#include "ui/StandartPopup.hpp"

class Text;

// Opened by the game screen after a completed level (the stored level number has
// already advanced): which level was completed, its score, and the high score or the
// new-high-score badge. Storing a beaten high score happens here.
class LevelCompletedPopup : public StandartPopup {
public:
    Text* TitleText = nullptr;
    Text* ScoreText = nullptr;
    Text* HighScoreText = nullptr;
    // Shown with "game_newHigh" when the score beat the stored high score.
    GameObject* NewHighBadge = nullptr;

    void Show();
    // As a level is prepared: the title names the level in play, so its texture is made
    // and held with the level's pictures, and the score lines' glyphs are made then with
    // the characters their captions can show.
    void PrepareForLevel();
    void OnNextClicked();
    void NextLevel();
    // Back goes on to the next level.
    void OnBackClicked() override { OnNextClicked(); }

private:
    void ShowTitle(int level);
    void ShowHighScore(int score);
};
