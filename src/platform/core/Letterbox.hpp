#pragma once

#include <glm/glm.hpp>

#include "platform/core/Rect.hpp"
#include "platform/core/SafeAreaInsets.hpp"

// Where the portrait play area sits in a window (or display) of any shape: the largest
// rectangle of the play aspect (width / height) centred in the output, so the game is
// never cropped, shifted or stretched; what is left over on two sides is the margin.
//
// Output pixels have their origin at the bottom-left, y up, like Screen's; the play area
// is whole pixels. The game's screen is the play area: Screen reports its size, and
// window points are mapped into it through ToScreen.
class Letterbox {
public:
    // The aspect an output of this size plays at: its own shape, clamped to
    // [tallest, widest].
    static float PlayAspectFor(glm::ivec2 output, float tallest, float widest);
    // A size scaled down (keeping its shape) to fit inside `bounds`; unchanged when it fits.
    static glm::ivec2 ScaleDownToFit(glm::ivec2 size, glm::ivec2 bounds);

    Letterbox() = default;
    // The play area of `aspect` centred in `output`.
    Letterbox(glm::ivec2 output, float aspect);
    // An output played whole, without margins.
    static Letterbox Whole(glm::ivec2 output);

    glm::ivec2 Output() const { return output; }
    // The play area in output pixels (bottom-left origin).
    Rect Area() const { return area; }
    glm::ivec2 AreaSize() const { return {static_cast<int>(area.width), static_cast<int>(area.height)}; }
    bool HasMargins() const;

    // An output point given from the top-left (as windows and touch screens report
    // them) as a point of the play area, origin bottom-left, y up. Points in the margins
    // fall outside [0, size).
    glm::vec2 ToScreen(glm::vec2 outputFromTopLeft) const;
    // The safe area left by `insets` (from the output's edges) within the play area, in
    // play-area pixels; the whole play area when the insets leave nothing of it.
    Rect SafeArea(const SafeAreaInsets& insets) const;

    bool operator==(const Letterbox&) const = default;

private:
    glm::ivec2 output{0};
    Rect area{};
};
