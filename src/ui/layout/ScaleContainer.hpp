#pragma once

#include "platform/core/Component.hpp"

// Scales a UI container once, when it is created: down to ScaleValueLS on screens at
// least as wide as Ratio (width / height), and, with EnableNotch, small enough to fit
// the screen's safe area. The container is expected to cover the screen (stretched over
// its canvas) with its pivot at the centre; when the safe area shrinks it, it is also
// moved onto the safe area's centre, so a notch at one edge is cleared rather than
// half-covered.
class ScaleContainer : public Component {
public:
    bool EnableLS = false;
    float Ratio = 0.7f;
    float ScaleValueLS = 0.8f;
    bool EnableNotch = false;

    // The scale chosen at creation (1 before).
    float ScaleValue() const { return scaleValue; }

    // The scale for a screen of `ratio` (width / height) in pixels `screen` with a safe
    // area `safe` (pure maths, for the component and its tests).
    float ChooseScale(float ratio, glm::vec2 screen, glm::vec2 safe) const;

    void Awake() override;

private:
    void CentreOnSafeArea();

    float scaleValue = 1.0f;
};
