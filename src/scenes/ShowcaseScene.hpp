#pragma once

// The "showcase" scene: every rendering primitive on one screen (rotated, mirrored and
// edge-turning sprites, tint and fade, an animated SpriteAnimator, post-processing
// switched on a timer or with G and B). Registered by RegisterShowcaseScene.
void RegisterShowcaseScene();

// Where the showcase puts its test patterns, in world units, for the screenshot test:
// a marker sprite (left half red, right half blue) shown as drawn, mirrored by a
// negative x scale and flipped with flipX; and a white square tinted green.
struct ShowcaseLayout {
    static constexpr float MarkerY = -1.2f;
    static constexpr float MarkerPlainX = -1.9f;
    static constexpr float MarkerMirroredX = -0.65f;
    static constexpr float MarkerFlippedX = 0.65f;
    static constexpr float TintedX = 1.9f;
    static constexpr float MarkerSize = 1.0f;  // world units, square
    // The post-processing cycle: frames [0, PhaseFrames) none, then grading, blur, both.
    static constexpr int PhaseFrames = 120;
};
