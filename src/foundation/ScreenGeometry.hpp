#pragma once

#include "platform/core/Rect.hpp"
#include "platform/core/Scene.hpp"

// The screen sizes the game world is laid out from: the screen's shape, a correction
// for wide screens, and the world area the main camera shows. One per scene; every
// layer that sizes or places something by the screen reads it here.
class ScreenGeometry : public SceneService {
public:
    explicit ScreenGeometry(Scene& /*scene*/) {}

    static ScreenGeometry& Of(Scene& scene) { return scene.Service<ScreenGeometry>(); }

    // Screen width / height in pixels; cached on first read.
    float ScreenRatio();
    // 1 on tall screens (ratio below TallScreenRatio), WideScreenWidthShare / ratio on
    // wider ones, so sizes given as fractions of the screen width do not grow too large;
    // cached on first read.
    float RatioCorrection();
    // From this width / height ratio on a screen is wide: a phone of 9:16 is not, a
    // tablet of 3:4 is.
    static constexpr float TallScreenRatio = 0.57f;
    // On a wide screen a fraction of the width is taken of this share of the height
    // instead, so sizes follow the height there.
    static constexpr float WideScreenWidthShare = 0.469f;
    // The world area the main camera showed when first asked; its size is "the screen
    // width and height" everywhere in the game. Cached on first read.
    Rect ScreenRect();
    // A rectangle of ScreenRect's size centred on the main camera now; never cached.
    Rect CameraRect();

private:
    float screenRatio = 0.0f;
    float ratioCorrection = 0.0f;
    Rect screenRect{};
};
