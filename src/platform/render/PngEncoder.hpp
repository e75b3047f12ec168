#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// Encodes 8-bit RGBA pixels (rows top to bottom, no padding) as a PNG file in memory.
// Screenshots are full screens (8 MB at 1080 x 1920) taken in the middle of a run: the
// encoder favours speed over size (fastest deflate level, each row filtered against
// its left neighbour, which suits the game's smooth art): about four times faster than
// the usual settings, for files up to two thirds larger.
//
// The rows may come in strips as they are read from the screen (`AddRows`, then
// `Finish`), so a screenshot never holds the whole screen: only the strip at hand and
// the compressed file. The file is the same whichever way the rows came.
class PngEncoder {
public:
    // False, with `png` left empty, when the size is not positive, does not match the
    // pixels, or is too large for a PNG (rows over 2^31 - 1 bytes).
    static bool Encode(std::span<const std::uint8_t> rgba, glm::ivec2 size, std::string& png);

    explicit PngEncoder(glm::ivec2 size);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next whole rows from the top. False, and every later call too, when the size
    // cannot be encoded, `rows` is not a whole number of rows, it goes past the last
    // row, or compressing fails.
    bool AddRows(std::span<const std::uint8_t> rows);
    // The finished file into `png`; false, with `png` left empty, unless every row was
    // added and nothing failed.
    bool Finish(std::string& png);

private:
    struct Stream;

    bool Deflate(const std::vector<std::uint8_t>& input, int flush);

    glm::ivec2 size;
    std::size_t rowBytes = 0;
    int rowsAdded = 0;
    bool ok = false;
    std::unique_ptr<Stream> stream;
    // The file as far as it goes: signature, header, and the image data chunk's length
    // (written at the end), type and compressed rows.
    std::string file;
    std::size_t dataAt = 0;
    std::vector<std::uint8_t> filtered;
    std::vector<unsigned char> chunk;
};
