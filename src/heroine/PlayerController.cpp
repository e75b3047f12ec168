#include "heroine/PlayerController.hpp"

#include "gameplay/GameManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"

void PlayerController::Awake() { Input::SetMultiTouchEnabled(true); }

void PlayerController::OnEnable() { MoveType = ::MoveType::None; }

void PlayerController::Update() {
    ReadSteering();
    if (Input::TouchCount() == 0 && KeyboardSteering) HandleComboKey();
}

void PlayerController::ReadSteering() {
    if (steeringReadFrame == Time::FrameCount()) return;
    steeringReadFrame = Time::FrameCount();
    if (Input::TouchCount() > 0) {
        HandleSimpleControls(Input::GetTouch(0));
    } else if (KeyboardSteering) {
        HandleKeySteering();
    }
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
    HandleKeySteering();
    HandleComboKey();
}

void PlayerController::HandleKeySteering() {
    if (Input::GetKey(KeyCode::LeftArrow)) {
        MoveType = ::MoveType::Left;
    } else if (Input::GetKey(KeyCode::RightArrow)) {
        MoveType = ::MoveType::Right;
    } else {
        MoveType = ::MoveType::None;
    }
}

void PlayerController::HandleComboKey() {
    if (!Input::GetKeyDown(KeyCode::Space)) return;
    if (GameManager* manager = GameManager::Instance()) manager->ActivateCheshirBonus();
}
