#pragma once

#include "platform/core/Component.hpp"

class PostProcessing;
class SpriteAnimator;
class SpriteRenderer;

// Drives the showcase: turns, spins and fades its sprites from Time, cycles the
// animator's State and Umbrella parameters, and switches post-processing on a timer
// (keys G and B toggle grading and blur by hand, which stops the timer).
class ShowcaseMotion : public Component {
public:
    Transform* edgeTurn = nullptr;  // about y, edge-on twice a turn
    Transform* tumble = nullptr;    // about x
    Transform* spin = nullptr;      // about z
    SpriteRenderer* fading = nullptr;
    SpriteAnimator* animator = nullptr;
    PostProcessing* post = nullptr;

    void Update() override;

private:
    bool manual = false;
};
