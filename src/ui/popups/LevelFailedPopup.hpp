#pragma once

#include "ui/StandartPopup.hpp"

// Opened by the game screen once the heroine's fade after a lost level has ended:
// replay the level, or back to the menu. The back key does nothing: the player
// chooses.
class LevelFailedPopup : public StandartPopup {
public:
    void Show();
    void OnReplayClicked();
    void OnMenuClicked();
    void ReplayLevel();
    void OpenMenu();
    void OnBackClicked() override {}
};
