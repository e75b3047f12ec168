#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The colours a dichromat sees, from the colour-vision model of Machado, Oliveira and
// Fernandes (2009) at full severity: one 3 x 3 matrix per deficiency, applied to the
// linear (not gamma-encoded) sRGB channels.
class ColourVisionSimulation {
public:
    enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

    // The deficiency of a name ("protanopia", "deuteranopia", "tritanopia"), or none.
    static std::optional<Deficiency> Parse(std::string_view name);

    explicit ColourVisionSimulation(Deficiency deficiency);

    // One sRGB pixel as the deficiency shows it (alpha is the caller's).
    std::array<std::uint8_t, 3> Apply(std::uint8_t r, std::uint8_t g, std::uint8_t b) const;

private:
    std::array<std::array<double, 3>, 3> matrix;
    // sRGB byte to linear light, computed once.
    std::array<double, 256> linear;
};
