/*
 * Computes the eased fraction by closed formulas on the clamped input, keeping no state.
 */
#include "platform/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return t * (2.0f - t);
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::EaseOutCirc: {
        // u runs from -1 to 0: t = 0.5 gives sqrt(0.75), about 0.866.
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    }
    return t;
}
