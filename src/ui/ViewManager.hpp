#pragma once

#include "foundation/Singleton.hpp"
#include "platform/core/Rect.hpp"

// The screen manager. Today it answers the screen-geometry questions the world-building
// code sizes things from; screens and popups join it with the interface.
class ViewManager : public Singleton<ViewManager> {
public:
    // Screen width / height in pixels; cached on first read.
    float ScreenRatio();
    // 1 on tall screens (ratio below 0.57), 0.469 / ratio on wider ones, so sizes given
    // as fractions of the screen width do not grow too large; cached on first read.
    float RatioCorrection();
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
