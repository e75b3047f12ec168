#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/glm.hpp>

// Encodes 8-bit RGBA pixels (rows top to bottom, no padding) as a PNG file in memory.
// Screenshots are full screens (8 MB at 1080 x 1920) taken in the middle of a run: the
// encoder favours speed over size (fastest deflate level, each row filtered against
// its left neighbour, which suits the game's smooth art): about four times faster than
// the usual settings, for files up to two thirds larger.
class PngEncoder {
public:
    // False, with `png` left empty, when the size is not positive, does not match the
    // pixels, or is too large for a PNG (rows over 2^31 - 1 bytes).
    static bool Encode(std::span<const std::uint8_t> rgba, glm::ivec2 size, std::string& png);
};
