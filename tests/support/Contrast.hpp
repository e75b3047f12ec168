#pragma once

#include <cstdint>

// The contrast of two colours as the web accessibility guidelines measure it: each
// colour's relative luminance from its linearised sRGB channels, then
// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
double RelativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b);
double ContrastRatio(double luminanceA, double luminanceB);
