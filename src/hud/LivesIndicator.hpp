#pragma once

#include <array>

#include "platform/core/Component.hpp"

class Image;

// The lives left, shown as up to three life images on the HUD, with the loss and the
// regain animations. The game manager asks it whether the heroine is still alive.
class LivesIndicator : public Component {
public:
    static constexpr int MaxLives = 3;
    std::array<Image*, MaxLives> Lives{};
    std::array<GameObject*, MaxLives> LivesEffects{};

    int LivesCount() const { return livesCount; }
    bool IsAlive() const { return livesCount > 0; }
    bool IsMaxLives() const { return livesCount > 2; }

    void ResetLives();
    void LoseLive();
    void ReceiveLive();

private:
    static void Show(GameObject* object, bool shown);
    int livesCount = 0;
};
