#pragma once

#include <cstdint>

#include "foundation/Singleton.hpp"
#include "gameplay/GameEnums.hpp"

struct Touch;

// Turns the player's input into a steering direction: a finger held on the left half of
// the screen steers left, on the right half right. Only the first touch counts. On
// desktop the arrow keys steer too while no finger is down, and space triggers the
// offered combo bonus.
class PlayerController : public Singleton<PlayerController> {
public:
    // Read by the heroine each frame; written only here.
    ::MoveType MoveType = ::MoveType::None;
    // Desktop builds: keys steer when there is no touch.
    bool KeyboardSteering = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Sets MoveType from this frame's touches and keys, once a frame however often it is
    // called: the heroine calls it before she moves, so input that arrived before the
    // frame steers her in that frame's step, whichever component the scene steps first.
    void ReadSteering();

    void HandleSimpleControls(const Touch& touch);
    void HandleEditorInput();

private:
    void HandleKeySteering();
    // Space triggers the offered combo bonus, as the on-screen button does.
    void HandleComboKey();

    std::int64_t steeringReadFrame = -1;
};
