/*
 * Simulates a colour deficiency on one sRGB pixel: bytes go through a lookup table to linear
 * light, through a 3 x 3 matrix, and back to bytes.
 */
#include "ColourVisionSimulation.hpp"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row of the three matrices sums to 1 within rounding, so greys keep their colour.
constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritanopia{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

// The clamp is needed because negative coefficients leave the range: pure red under protanopia
// gives blue -0.003882, which would wrap to a bright byte instead of 0.
std::uint8_t Encode(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255.0));
}

} // namespace

std::optional<ColourVisionSimulation::Deficiency> ColourVisionSimulation::Parse(std::string_view name) {
    if (name == "protanopia") return Deficiency::Protanopia;
    if (name == "deuteranopia") return Deficiency::Deuteranopia;
    if (name == "tritanopia") return Deficiency::Tritanopia;
    return std::nullopt;
}

ColourVisionSimulation::ColourVisionSimulation(Deficiency deficiency)
    : matrix(deficiency == Deficiency::Protanopia     ? Protanopia
             : deficiency == Deficiency::Deuteranopia ? Deuteranopia
                                                      : Tritanopia) {
    // One entry per byte value lets Apply() index without a range check. Bytes 0 to 10 fall on the
    // linear part of the curve.
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const double c = static_cast<double>(i) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
}

std::array<std::uint8_t, 3> ColourVisionSimulation::Apply(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    const std::array<double, 3> in{linear[r], linear[g], linear[b]};
    std::array<std::uint8_t, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        // Pure red (255, 0, 0) under protanopia has linear values 0.152286, 0.114503 and
        // -0.003882, and comes out as (109, 95, 0).
        out[row] = Encode(matrix[row][0] * in[0] + matrix[row][1] * in[1] + matrix[row][2] * in[2]);
    }
    return out;
}
