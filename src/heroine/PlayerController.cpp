#include "heroine/PlayerController.hpp"

#include "gameplay/GameManager.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

void PlayerController::Awake() { Input::SetMultiTouchEnabled(true); }

void PlayerController::OnEnable() {
    MoveType = ::MoveType::None;
    padSteering = false;
}

void PlayerController::Update() {
    if (Input::TouchCount() > 0) {
        HandleSimpleControls(Input::GetTouch(0));
    } else if (!HandleGamepadInput() && KeyboardSteering) {
        HandleEditorInput();
    }
    if (Gamepad::GetButtonDown(GamepadButton::South)) ActivateCheshirBonus();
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
    const bool handled = steering || padSteering;
    padSteering = steering;
    return handled;
}

void PlayerController::ActivateCheshirBonus() {
    if (GameManager* manager = GameManager::Instance()) manager->ActivateCheshirBonus();
}

void PlayerController::HandleSimpleControls(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        Camera* camera = Camera::Main();
        if (!camera) return;
        const float x = camera->ScreenToViewportPoint({touch.position, 0.0f}).x;
        MoveType = x < 0.5f ? ::MoveType::Left : ::MoveType::Right;
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        MoveType = ::MoveType::None;
        break;
    }
}

void PlayerController::HandleEditorInput() {
    if (Input::GetKey(KeyCode::LeftArrow)) {
        MoveType = ::MoveType::Left;
    } else if (Input::GetKey(KeyCode::RightArrow)) {
        MoveType = ::MoveType::Right;
    } else {
        MoveType = ::MoveType::None;
    }
    if (Input::GetKeyDown(KeyCode::Space)) ActivateCheshirBonus();
}
