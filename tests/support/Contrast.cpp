/*
 * Turns 8-bit sRGB channels into linear light, weights them into a luminance, and divides two
 * luminances into a ratio.
 */
#include "support/Contrast.hpp"

#include <algorithm>
#include <cmath>

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double ContrastRatio(double luminanceA, double luminanceB) {
    // Sorting the two luminances makes the argument order irrelevant.
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}
