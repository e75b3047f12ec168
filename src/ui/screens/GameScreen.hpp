#pragma once

#include <functional>

#include "platform/core/Object.hpp"
#include "ui/BaseScreen.hpp"

class GameManager;

// Current while levels are played: starts each level through the game manager,
// pauses it, reacts to its end (advancing the stored level and showing the result
// popups) and offers the replay, next-level and exit operations the popups call.
//
// Pausing: the pause control, the back key (Escape), the bound pause key (P) and losing
// focus or going to the background all pause a level in play and open the pause popup,
// so coming back finds the game waiting instead of running under the player's finger.
// So do a gamepad's start button (which plays on again from the pause popup) and a
// gamepad pulled out.
class GameScreen : public BaseScreen {
public:
    // Seconds from the finish to the level-completed popup: her fade has nearly ended and
    // the first fireworks have burst.
    static constexpr float LevelCompletedPopupDelay = 0.85f;

    // Starts a level: builds it, plays the heroine's drop and begins play after it.
    void Show();
    // Only while playing: pauses and opens the pause popup.
    void PauseLevel();
    void ResumeLevel();
    void ReplayLevel();
    void NextLevel();
    // Clears the level and goes back to the main screen.
    void ExitLevel();

    void HandleLevelSuccessed();
    void HandleLevelFailed();

    // Back pauses a level in play, like the pause control.
    void OnBackClicked() override { PauseLevel(); }

    // An action that runs one of the operations above on the registered game screen
    // (the popups' follow-ups).
    static std::function<void()> Then(void (GameScreen::*operation)());

    void OnEnable() override;
    // A level never plays without focus: one that begins (the start animation ends, a
    // continue is granted) while the game is in the background is paused at once. The
    // pause key pauses too.
    void Update() override;
    void OnDisable() override;

private:
    void StartPressed();

    Ref<GameManager> subscribed;
};
