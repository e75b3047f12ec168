#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/tween/TweenHandle.hpp"

class Image;

// The lives left, shown as up to three life images on the HUD, with the loss and the
// regain animations. The game manager asks it whether the heroine is still alive.
class LivesIndicator : public Component {
public:
    static constexpr int MaxLives = 3;
    // A regained life shrinks into its place from this many times its size.
    static constexpr float RegainStartScale = 3.0f;
    std::array<Image*, MaxLives> Lives{};
    std::array<GameObject*, MaxLives> LivesEffects{};

    int LivesCount() const { return livesCount; }
    bool IsAlive() const { return livesCount > 0; }
    bool IsMaxLives() const { return livesCount >= MaxLives; }

    void ResetLives();
    void LoseLive();
    void ReceiveLive();

private:
    static void Show(GameObject* object, bool shown);
    // The row's short pulse after a regained life.
    void PulseRow();
    int livesCount = 0;
    TweenHandle rowPulse;
    glm::vec3 rowRestScale{1.0f};
};
