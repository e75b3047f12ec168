#pragma once

#include "foundation/Singleton.hpp"
#include "gameplay/GameEnums.hpp"

struct Touch;

// Turns the player's input into a steering direction: a finger held on the left half of
// the screen steers left, on the right half right. Only the first touch counts. On
// desktop the arrow keys steer too while no finger is down, and space triggers the
// offered combo bonus. A gamepad's left stick (past its dead zone) or d-pad steers while
// no finger is down, ahead of the keys, and its south button triggers the combo bonus.
class PlayerController : public Singleton<PlayerController> {
public:
    // Read by the heroine each frame; written only here.
    ::MoveType MoveType = ::MoveType::None;
    // Desktop builds: keys steer when there is no touch.
    bool KeyboardSteering = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void HandleSimpleControls(const Touch& touch);
    void HandleEditorInput();
    // Steers from the pad; true when the pad decided the direction this frame (it steers,
    // or was let go of since the last frame).
    bool HandleGamepadInput();

private:
    static ::MoveType GamepadDirection();
    static void ActivateCheshirBonus();

    bool padSteering = false;
};
