#pragma once

#include "ui/StandartPopup.hpp"

// Asks before the desktop game quits from the main screen (Escape there).
class QuitGamePopup : public StandartPopup {
public:
    void Show();
    void OnQuitClicked();
    // Stays in the game; so does the back key.
    void OnStayClicked();
    void OnBackClicked() override { OnStayClicked(); }
};
