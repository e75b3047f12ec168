#pragma once

#include <cstdint>

#include "foundation/Singleton.hpp"
#include "foundation/GameEnums.hpp"

struct Touch;

// Turns the player's input into a steering direction: a finger held on the left half of
// the screen steers left, on the right half right. Only the first touch counts. On
// desktop the bound keys (KeyBindings: the arrow keys unless remapped) steer too while
// no finger is down, and the combo key (space) triggers the offered combo bonus. A
// gamepad's left stick (past its dead zone) or d-pad steers while no finger is down,
// ahead of the keys, and its south button triggers the combo bonus.
//
// With tap to steer (PlayerData::TapToSteer), for players who cannot hold a finger
// down, a tap on a half steers that way until the next tap: one on the same half
// stops, one on the other half turns. Lifting the finger changes nothing. Taps while
// the level is not in play (the pause popup's buttons, the start) do not steer, and
// the direction is cleared then, so a resumed level starts straight.
class PlayerController : public Singleton<PlayerController> {
public:
    // Read by the heroine each frame; written only here.
    ::MoveType MoveType = ::MoveType::None;
    // Desktop builds: keys steer when there is no touch.
    bool KeyboardSteering = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Sets MoveType from this frame's touches, pad and keys, once a frame however often it is
    // called: the heroine calls it before she moves, so input that arrived before the
    // frame steers her in that frame's step, whichever component the scene steps first.
    void ReadSteering();

    void HandleSimpleControls(const Touch& touch);
    // Tap to steer: only a touch that has just gone down changes the direction.
    void HandleTapControls(const Touch& touch);
    void HandleEditorInput();
    // Steers from the pad; true when the pad decided the direction this frame (it steers,
    // or was let go of since the last frame).
    bool HandleGamepadInput();

private:
    // The half of the screen the touch is on; None without a main camera.
    static ::MoveType SideOf(const Touch& touch);
    static ::MoveType GamepadDirection();
    void ActivateCheshirBonus();
    void HandleKeySteering();
    // The combo key triggers the offered combo bonus, as the on-screen button does.
    void HandleComboKey();

    bool padSteering = false;
    std::int64_t steeringReadFrame = -1;
    // The keys decided the direction this frame (no finger down, no pad steering).
    bool keysSteered = false;
};
