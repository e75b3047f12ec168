#pragma once

#include "platform/core/Component.hpp"

// Keeps the music in step with play: the track starts with the game scene, fades out
// and pauses while the game is paused (the pause popup, the continue offer), fades
// back in where it stopped when play resumes, and follows the stored music switch.
class GameMusic : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMusicSwitched();
    void FadeUpFromSilence();
    static bool GamePaused();

    bool pausedWithGame = false;
    bool subscribed = false;
};
