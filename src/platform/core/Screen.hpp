#pragma once

#include <glm/glm.hpp>

#include "platform/core/AppContext.hpp"
#include "platform/core/Letterbox.hpp"
#include "platform/core/Rect.hpp"
#include "platform/core/SafeAreaInsets.hpp"

// The game's screen in pixels: the portrait play area of the output (the window's
// drawable size on desktop, the display on phones; the null backend's settable size
// headless), placed by a Letterbox. Pixel coordinates have their origin at the
// bottom-left of the play area, y up.
//
// The play aspect is fixed by the first output of a run (SetOutput): resizing the window
// or going fullscreen later scales the play area, so the world's view and everything
// sized from it keep their shape, and the rest of the window becomes margin.
class Screen {
public:
    static int Width() { return S().width; }
    static int Height() { return S().height; }
    // Area not covered by notches or rounded corners, in pixels, y from the bottom.
    static Rect SafeArea() { return S().safeArea; }
    static float Dpi() { return S().dpi; }
    // Where the play area sits in the output.
    static const Letterbox& GetLetterbox() { return S().letterbox; }

    // The output (drawable) size changed: places the play area in it, fixing the play
    // aspect on the first call of a run, and applies the safe-area insets.
    static void SetOutput(glm::ivec2 outputPixels);
    // The shapes the game plays in (width / height); an output outside them gets
    // margins. Unlimited by default: the whole output is played.
    static void SetPlayAspectRange(float tallest, float widest);
    // A new run: the next SetOutput chooses the play aspect again.
    static void ForgetPlayAspect() { S().playAspect = 0.0f; }
    // The device's insets, in output pixels (simulated with --safe-area on desktop).
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);

    // A screen of exactly this size, filling its output (tests, tools).
    static void SetSize(int w, int h);
    static void SetSafeArea(Rect area) { S().safeArea = area; }
    static void SetDpi(float value) { S().dpi = value; }

private:
    static void Apply(const Letterbox& box);

    struct State {
        int width = 1080;
        int height = 1920;
        Rect safeArea{0, 0, 1080, 1920};
        float dpi = 160.0f;
        Letterbox letterbox = Letterbox::Whole({1080, 1920});
        float playAspect = 0.0f;
        float tallestAspect = 0.0f;
        float widestAspect = 1.0e9f;
        SafeAreaInsets insets{};
    };
    static State& S() { return AppContext::Current().Get<State>(); }
};
