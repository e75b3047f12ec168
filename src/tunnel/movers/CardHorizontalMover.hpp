#pragma once

#include "tunnel/movers/TunnelItemMover.hpp"

class Sprite;
class SpriteRenderer;

// Carries a card sideways; when it touches a wall the card stops and tumbles over (a
// half turn of VisualContainer about z while Visual turns about its own y, so the
// picture goes edge-on and shows its other side), then travels back. A card going
// right shows its back, one going left its face.
class CardHorizontalMover : public TunnelItemMover {
public:
    // Template data.
    SpriteRenderer* VisualRenderer = nullptr;
    Transform* Visual = nullptr;
    Transform* VisualContainer = nullptr;
    const Sprite* Face = nullptr;
    const Sprite* Back = nullptr;
    // Degrees per second of the tumble.
    float RotationSpeed = 180.0f;

    void StartRotating() { isRotating = true; }
    // Ends a tumble where it stands and sends the card the other way.
    void StopRotating();

    int Direction() const { return direction; }
    bool IsRotating() const { return isRotating; }
    float CurrentAngleX() const { return currentAngleX; }
    float CurrentAngleZ() const { return currentAngleZ; }

    // The side is drawn once in the component's life, when the card is first active, so
    // it is known before the card's first wall contact; a reused card keeps its pose.
    void Awake() override;
    // A tumbling card stands until the tumble is over, then travels the other way.
    glm::vec2 PredictedPosition(float seconds) const override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void SetCardVisualAccordingDirection();
    // The rest pose of a card travelling right (back shown) or left (face shown).
    void SetRestPose(bool travellingRight);
    void MoveStep();
    void RotateStep();
    void ShowSprite(const Sprite* sprite);

    float currentAngleX = 0.0f;
    float currentAngleZ = 0.0f;
    int direction = 1;
    bool isRotating = false;
};
