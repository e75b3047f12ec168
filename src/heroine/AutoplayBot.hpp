#pragma once

#include "platform/core/Component.hpp"

// Plays the game through the same Input the player's fingers and keys feed: each frame
// it looks at the items below the heroine, picks the best rose to fall onto, leans away
// from cards in her way, and holds the left or right arrow key accordingly. Used by
// headless runs (--autoplay) and as an attract mode in the window.
class AutoplayBot : public Component {
public:
    // How far below her the bot looks, in screen heights.
    static constexpr float LookAhead = 0.8f;

    void Update() override;
    void OnDisable() override;

    // The x she should steer to, given her position; exposed for tests.
    float ChooseTargetX(float heroineX, float heroineY) const;

private:
    void Hold(bool left, bool right);
    bool holdingLeft = false;
    bool holdingRight = false;
};
