/*
 * Turns a card by a step each frame and adds the same step to an angle that tells when to swap
 * pictures. OnEnable restarts both together, which keeps the swaps in time with the turn.
 */
#include "tunnel/movers/CardRotator.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/DeterministicMath.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

void CardRotator::OnEnable() {
    faced = true;
    // 90 degrees from edge-on: the face looks at the viewer.
    currentAngle = 90.0f;
    Show(Face);
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CardRotator::Update() {
    const float step = Speed * Time::DeltaTime();
    currentAngle += step;
    if (currentAngle >= 180.0f) {
        faced = !faced;
        // The overshoot is kept: 183 becomes 3, so later swaps don't drift.
        currentAngle -= 180.0f;
        Show(faced ? Face : Back);
    }
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * DeterministicMath::AngleAxis(glm::radians(step), glm::vec3(0, 1, 0)));
}

void CardRotator::Show(const Sprite* sprite) {
    if (Renderer && sprite) Renderer->SetSprite(sprite);
}
