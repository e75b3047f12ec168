#pragma once

// The standard ease curves of the tweening facility. Linear is what a tween uses
// when no curve is named.
enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInCubic,
    EaseInCirc,
    EaseOutCirc,
};

// The eased fraction for a linear fraction t. t is clamped to [0, 1]; every curve
// gives exactly 0 at 0 and exactly 1 at 1, so a tween lands on its target exactly.
float EaseValue(Ease ease, float t);
