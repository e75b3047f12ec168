#pragma once

#include "platform/core/Rect.hpp"

// The screen in pixels, as the render backend reports it (the window's drawable size
// on desktop, the display on phones; the null backend's settable size headless).
// Pixel coordinates have their origin at the bottom-left, y up.

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // Area not covered by notches or rounded corners, in pixels, y from the bottom.
    static Rect SafeArea() { return safeArea; }
    static float Dpi() { return dpi; }

    static void SetSize(int w, int h);
    static void SetSafeArea(Rect area) { safeArea = area; }
    static void SetDpi(float value) { dpi = value; }

private:
    static inline int width = 1080;
    static inline int height = 1920;
    static inline Rect safeArea{0, 0, 1080, 1920};
    static inline float dpi = 160.0f;
};
