/*
 * Reduces touch, pad and key input to one direction in MoveType, which keeps its value between
 * frames until a handler changes it. ReadSteering consults the sources in order, touch, then pad,
 * then keys, and stops at the first that decides. The heroine or Update may call it first in a
 * frame, so it leaves its result in keysSteered, from which Update learns whether the combo key
 * counts. The pad's combo button is checked whatever steered.
 */
#include "heroine/PlayerController.hpp"

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "foundation/CheshirBonuses.hpp"
#include "foundation/LevelPlay.hpp"
#include "foundation/SceneLink.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

void PlayerController::Awake() { Input::SetMultiTouchEnabled(true); }

// Forgets the pad as well, so a stick held before the disable is not taken as just let go
// afterwards.
void PlayerController::OnEnable() {
    MoveType = ::MoveType::None;
    padSteering = false;
}

void PlayerController::Update() {
    ReadSteering();
    if (keysSteered) HandleComboKey();
    if (Gamepad::GetButtonDown(GamepadButton::South)) ActivateCheshirBonus();
}

void PlayerController::ReadSteering() {
    // A second read in one frame would see the same tap begin again: the first turns None into
    // Left, the second would turn it back to None.
    if (steeringReadFrame == Time::FrameCount()) return;
    steeringReadFrame = Time::FrameCount();
    keysSteered = false;
    const bool tapToSteer = PlayerData::TapToSteer();
    if (tapToSteer) {
        const LevelPlay* level = SceneLink<LevelPlay>::Of(GetGameObject().GetScene());
        if (!level || !level->IsGamePlaying()) {
            MoveType = ::MoveType::None;
            return;
        }
    }
    if (Input::TouchCount() > 0) {
        if (tapToSteer) {
            HandleTapControls(Input::GetTouch(0));
        } else {
            HandleSimpleControls(Input::GetTouch(0));
        }
    } else if (!HandleGamepadInput() && KeyboardSteering) {
        HandleKeySteering();
        keysSteered = true;
    }
}

::MoveType PlayerController::SideOf(const Touch& touch) {
    Camera* camera = Camera::Main();
    if (!camera) return ::MoveType::None;
    const float x = camera->ScreenToViewportPoint({touch.position, 0.0f}).x;
    // The exact middle, 0.5, counts as right.
    return x < 0.5f ? ::MoveType::Left : ::MoveType::Right;
}

void PlayerController::HandleTapControls(const Touch& touch) {
    if (touch.phase != TouchPhase::Began) return;
    const ::MoveType side = SideOf(touch);
    if (side == ::MoveType::None) return;
    // While steering left, a tap on the left gives None and a tap on the right gives Right.
    MoveType = MoveType == side ? ::MoveType::None : side;
}

::MoveType PlayerController::GamepadDirection() {
    const float stick = Gamepad::LeftStick().x;
    if (Gamepad::GetButton(GamepadButton::DpadLeft) || stick < 0.0f) return ::MoveType::Left;
    if (Gamepad::GetButton(GamepadButton::DpadRight) || stick > 0.0f) return ::MoveType::Right;
    return ::MoveType::None;
}

bool PlayerController::HandleGamepadInput() {
    const ::MoveType direction = GamepadDirection();
    const bool steering = direction != ::MoveType::None;
    // Letting go of the pad stops her once; after that the keys may steer again.
    if (steering || padSteering) MoveType = direction;
    // Taken before padSteering is overwritten, since it needs last frame's value: on release
    // steering is false but padSteering still true, so the result is true once.
    const bool handled = steering || padSteering;
    padSteering = steering;
    return handled;
}

void PlayerController::ActivateCheshirBonus() {
    // Like the combo button, which the pause popup covers: a paused level takes none.
    Scene& scene = GetGameObject().GetScene();
    const LevelPlay* level = SceneLink<LevelPlay>::Of(scene);
    CheshirBonuses* combo = SceneLink<CheshirBonuses>::Of(scene);
    if (level && combo && level->IsGamePlaying()) combo->ActivateCheshirBonus();
}

void PlayerController::HandleSimpleControls(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        const ::MoveType side = SideOf(touch);
        // Without a main camera there is no side, and the last direction is kept.
        if (side != ::MoveType::None) MoveType = side;
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        MoveType = ::MoveType::None;
        break;
    }
}

void PlayerController::HandleEditorInput() {
    HandleKeySteering();
    HandleComboKey();
}

void PlayerController::HandleKeySteering() {
    // Left is asked first, so it wins while both keys are held.
    if (Input::GetKey(KeyBindings::Key(KeyAction::SteerLeft))) {
        MoveType = ::MoveType::Left;
    } else if (Input::GetKey(KeyBindings::Key(KeyAction::SteerRight))) {
        MoveType = ::MoveType::Right;
    } else if (!PlayerData::TapToSteer() || Input::GetKeyUp(KeyBindings::Key(KeyAction::SteerLeft)) ||
               Input::GetKeyUp(KeyBindings::Key(KeyAction::SteerRight))) {
        // With tap to steer only letting go of a key stops: a tapped direction stays.
        MoveType = ::MoveType::None;
    }
}

void PlayerController::HandleComboKey() {
    if (Input::GetKeyDown(KeyBindings::Key(KeyAction::Combo))) ActivateCheshirBonus();
}
