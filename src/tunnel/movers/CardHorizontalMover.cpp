#include "tunnel/movers/CardHorizontalMover.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/DeterministicMath.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
glm::quat AboutAxis(float degrees, const glm::vec3& axis) { return DeterministicMath::AngleAxis(glm::radians(degrees), axis); }
}

void CardHorizontalMover::Awake() {
    direction = RandomDirection();
    SetCardVisualAccordingDirection();
}

void CardHorizontalMover::SetCardVisualAccordingDirection() {
    SetRestPose(direction == 1);
    ShowSprite(direction == 1 ? Back : Face);
}

void CardHorizontalMover::SetRestPose(bool travellingRight) {
    const float angle = travellingRight ? 180.0f : 0.0f;
    currentAngleZ = angle;
    currentAngleX = angle;
    if (VisualContainer) VisualContainer->SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (Visual) Visual->SetLocalEulerAngles({angle, 0.0f, 90.0f});
}

void CardHorizontalMover::StopRotating() {
    isRotating = false;
    direction = -direction;
}

glm::vec2 CardHorizontalMover::PredictedPosition(float seconds) const {
    float travel = seconds;
    float heading = static_cast<float>(direction);
    if (isRotating) {
        // The tumble of a card travelling right runs its angle down to 0, of one
        // travelling left up to 180.
        const float turnLeft = direction == 1 ? currentAngleZ : 180.0f - currentAngleZ;
        const float turnSpeed = RotationSpeed * LevelSpeed();
        travel = turnSpeed > 0.0f ? std::max(0.0f, seconds - turnLeft / turnSpeed) : 0.0f;
        heading = -heading;
    }
    return glm::vec2(GetTransform().Position()) + glm::vec2(MoveSpeed() * heading * travel, 0.0f);
}

void CardHorizontalMover::Update() {
    if (IsGamePaused()) return;
    if (isRotating) {
        RotateStep();
    } else {
        MoveStep();
    }
}

void CardHorizontalMover::MoveStep() {
    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.x += Time::DeltaTime() * MoveSpeed() * static_cast<float>(direction);
    t.SetPosition(p);
}

void CardHorizontalMover::RotateStep() {
    const float s = RotationSpeed * LevelSpeed() * Time::DeltaTime();
    const float signedStep = s * static_cast<float>(direction);
    currentAngleX -= signedStep;
    currentAngleZ -= signedStep;
    if (currentAngleZ >= 180.0f) {
        // A left-travelling card has turned over: it now goes right, back shown.
        SetRestPose(true);
        StopRotating();
    } else if (currentAngleZ <= 0.0f) {
        // A right-travelling card has turned over: it now goes left, face shown.
        SetRestPose(false);
        StopRotating();
    } else {
        // The side changes when the picture is edge-on.
        if (direction == -1 && currentAngleX >= 90.0f) ShowSprite(Back);
        if (direction == 1 && currentAngleX <= 90.0f) ShowSprite(Face);
        if (VisualContainer) {
            VisualContainer->SetLocalRotation(VisualContainer->LocalRotation() * AboutAxis(signedStep, {0, 0, 1}));
        }
        if (Visual) Visual->SetLocalRotation(Visual->LocalRotation() * AboutAxis(signedStep, {0, 1, 0}));
    }
}

// A card turns away from the wall it touches. Travelling into it, it starts its tumble.
// Already tumbling (a reused card keeps the tumble it was given back in) and due to
// leave the tumble towards this wall, it tumbles back the way it came instead, which
// ends in the pose for travelling away from it.
void CardHorizontalMover::OnTriggerEnter2D(Collider2D& other) {
    if (!isRotating) {
        if (IsHeadingInto(other, static_cast<float>(direction))) isRotating = true;
    } else if (IsHeadingInto(other, static_cast<float>(-direction))) {
        direction = -direction;
    }
}

void CardHorizontalMover::ShowSprite(const Sprite* sprite) {
    if (VisualRenderer && sprite) VisualRenderer->SetSprite(sprite);
}
