#pragma once

#include "platform/core/Object.hpp"
#include "platform/ui/PicturesHold.hpp"
#include "ui/BaseScreen.hpp"

class AudioManager;
class Image;
class Sprite;
class Text;

// Where the app opens: the level the player is on (or a play caption before the
// tutorial has been seen), the play button and the sound switch.
class MainScreen : public BaseScreen {
public:
    Text* LevelText = nullptr;
    // The best score at the game speed in force.
    Text* HighScoreText = nullptr;
    Image* SoundButton = nullptr;
    const Sprite* SoundButtonOn = nullptr;
    const Sprite* SoundButtonOff = nullptr;

    // Makes the screen current and fills in its caption and sound face.
    void Show();
    // The play button: the tutorial the first time, the game afterwards.
    void OnPlayClick();
    // The sound switch: flips the stored switch.
    void OnSoundClick();
    // The statistics button.
    void OnStatisticsClick();
    // The settings button: opens the settings popup over the screen.
    void OnSettingsClick();
    // On a phone the back key leaves the app; on desktop Escape asks first.
    void OnBackClicked() override;

    // A language chosen in the settings shows on the caption at once, and sound switched
    // there on the sound switch's face.
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCaption();
    void UpdateSoundState();
    void UpdateHighScore();

    Ref<AudioManager> soundSubscribed;
    // What it leads to: the settings, the question before leaving, and the tutorial
    // until it has been seen.
    PicturesHold settingsPictures;
    PicturesHold quitPictures;
    PicturesHold tutorialPictures;
};
