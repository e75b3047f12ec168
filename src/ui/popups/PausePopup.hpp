#pragma once

#include "platform/ui/PicturesHold.hpp"
#include "ui/StandartPopup.hpp"

class Text;

// Opened by the game screen over a paused level: resume, or back to the menu. The
// level stays paused until the panel has left the screen.
class PausePopup : public StandartPopup {
public:
    Text* LevelText = nullptr;

    void Show();
    // As a level is prepared: the level label shows its level, so the label's texture is
    // made and held with the level's pictures.
    void PrepareForLevel() { UpdateLevelText(); }
    void OnResumeClicked();
    void OnMenuClicked();
    // Opens the settings popup over this one; the level stays paused.
    void OnSettingsClicked();
    // A language chosen in the settings shows on the level label at once.
    void OnEnable() override;
    void OnDisable() override;
    // Back resumes.
    void OnBackClicked() override { OnResumeClicked(); }

private:
    void UpdateLevelText();
    PicturesHold settingsPictures;
};
