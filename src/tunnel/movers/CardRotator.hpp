#pragma once

#include "platform/core/Component.hpp"

class Sprite;
class SpriteRenderer;

// Spins a card picture in place about its own vertical axis, showing face and back in
// turn; the side changes whenever the picture is edge-on. Not a mover: it keeps
// spinning while the game is paused and the magnet does not stop it.
class CardRotator : public Component {
public:
    // Template data.
    const Sprite* Face = nullptr;
    const Sprite* Back = nullptr;
    SpriteRenderer* Renderer = nullptr;
    // Degrees per second.
    float Speed = 180.0f;

    bool Faced() const { return faced; }
    float CurrentAngle() const { return currentAngle; }

    void OnEnable() override;
    void Update() override;

private:
    void Show(const Sprite* sprite);

    float currentAngle = 0.0f;
    bool faced = true;
};
