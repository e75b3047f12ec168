/*
 * Checks the PNG encoder by decoding its output with SDL_image and by comparing its two ways of
 * working with each other. One way takes a whole picture in a single call; the other takes rows in
 * strips and writes the file in a closing step. A generated pattern feeds both. The strip encoder
 * keeps state between calls: rows must arrive whole and in order, their number must match the size
 * given at the start, and after a refusal it accepts nothing more.
 */
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/PngEncoder.hpp"

namespace {

struct PictureCase {
    const char* name;
    glm::ivec2 size;
};

// Pixels that change in every channel from one to the next (alpha too, and wrapping
// past 255), so a filter or channel-order fault shows in the decoded picture.
std::vector<std::uint8_t> Pattern(glm::ivec2 size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x * size.y) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Channels step by different amounts from pixel to pixel: red by 159, green by 170, blue
        // by 181 and alpha by 192, modulo 256. The first pixel is 0, 37, 74, 111 and the second
        // 159, 207, 255, 47.
        rgba[i] = static_cast<std::uint8_t>((i * 37 + (i / 4) * (i % 4 + 1) * 11) & 0xff);
    }
    return rgba;
}

// The PNG decoded by the library the game loads its own pictures with, as RGBA bytes.
std::vector<std::uint8_t> Decode(const std::string& png, glm::ivec2& size) {
    // Reads straight from the string without copying it, so the string must stay alive until the
    // picture is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream over to SDL_image, which closes it whether or not the load succeeds.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    // A failed load gives an empty result and leaves the size alone; the caller checks for empty
    // before it compares.
    if (!raw) return {};
    // The decoder chooses its own pixel format. This one has the bytes in the order R, G, B, A on
    // any machine, as Pattern lays them out.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    size = {surface->w, surface->h};
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row because the pitch can be larger than the width times four, and the
        // padding is no part of the picture.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        rgba.insert(rgba.end(), row, row + surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return rgba;
}

class PngRoundTripTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngRoundTripTest, DecodesToTheSamePixels) {
    const glm::ivec2 size = GetParam().size;
    const std::vector<std::uint8_t> pixels = Pattern(size);
    std::string png;
    ASSERT_TRUE(PngEncoder::Encode(pixels, size, png));
    glm::ivec2 decodedSize(0);
    const std::vector<std::uint8_t> decoded = Decode(png, decodedSize);
    // Comes before the comparisons, so a picture that cannot be decoded is reported with the
    // decoder's own message.
    ASSERT_FALSE(decoded.empty()) << IMG_GetError();
    EXPECT_EQ(decodedSize, size);
    EXPECT_EQ(decoded, pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTripTest,
                         ::testing::Values(PictureCase{"OnePixel", {1, 1}}, PictureCase{"OddSizes", {3, 7}},
                                           PictureCase{"OneRow", {257, 1}}, PictureCase{"OneColumn", {1, 300}},
                                           // Rows that span several of the encoder's output chunks.
                                           PictureCase{"Screen", {540, 960}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncoderTest, RefusesSizesThatDoNotMatchThePixels) {
    // 24 bytes, the RGBA of six pixels.
    const std::vector<std::uint8_t> pixels(4 * 6);
    std::string png = "stale";
    EXPECT_FALSE(PngEncoder::Encode(pixels, {0, 6}, png));
    // A refusal also empties the output, so a caller cannot take old content for a new file.
    EXPECT_TRUE(png.empty());
    // The product of -1 and -6 is 6, the true pixel count, so comparing counts is not enough: the
    // sign of the sides has to be checked.
    EXPECT_FALSE(PngEncoder::Encode(pixels, {-1, -6}, png));
    // This size needs 16 bytes and the next one 36, so neither a surplus nor a shortage may pass.
    EXPECT_FALSE(PngEncoder::Encode(pixels, {2, 2}, png)) << "fewer pixels than given";
    EXPECT_FALSE(PngEncoder::Encode(pixels, {3, 3}, png)) << "more pixels than given";
    EXPECT_TRUE(PngEncoder::Encode(pixels, {2, 3}, png));
}

struct StripCase {
    const char* name;
    glm::ivec2 size;
    int stripRows;
};

// Rows fed in strips, as a screenshot reads them, make the very file the whole picture
// makes, the last strip short or not.
class PngStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(PngStripTest, MakesTheSameFileAsTheWholePicture) {
    const auto [name, size, stripRows] = GetParam();
    const std::vector<std::uint8_t> pixels = Pattern(size);
    std::string whole;
    ASSERT_TRUE(PngEncoder::Encode(pixels, size, whole));
    PngEncoder encoder(size);
    // For the 540 wide picture in strips of 32 rows this is 540 * 4 * 32 = 69120 bytes.
    const std::size_t stripBytes = static_cast<std::size_t>(size.x) * 4 * static_cast<std::size_t>(stripRows);
    for (std::size_t at = 0; at < pixels.size(); at += stripBytes) {
        // The last strip takes what is left: 100 rows come as 32, 32, 32 and 4.
        const std::size_t bytes = std::min(stripBytes, pixels.size() - at);
        ASSERT_TRUE(encoder.AddRows(std::span(pixels).subspan(at, bytes))) << "at byte " << at;
    }
    std::string png;
    ASSERT_TRUE(encoder.Finish(png));
    // Equal byte for byte, not just when decoded, so neither the filtering nor the compressed
    // stream may depend on where a strip ends.
    EXPECT_EQ(png, whole);
}

INSTANTIATE_TEST_SUITE_P(Strips, PngStripTest,
                         ::testing::Values(StripCase{"RowByRow", {33, 20}, 1},
                                           StripCase{"ShortLastStrip", {540, 100}, 32},
                                           StripCase{"OneStrip", {64, 64}, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file is only made of every row, each whole, and of nothing after a failure.
TEST(PngEncoderTest, StripsRefuseWhatIsNotTheNextWholeRows) {
    const glm::ivec2 size(2, 3);
    // One full row of the 2 by 3 picture, eight bytes.
    const std::vector<std::uint8_t> row(2 * 4, 7);
    std::string png = "stale";
    {
        // Each case has an encoder of its own, as one that has refused something cannot be used
        // again.
        PngEncoder encoder(size);
        ASSERT_TRUE(encoder.AddRows(row));
        EXPECT_FALSE(encoder.Finish(png)) << "two rows missing";
        EXPECT_TRUE(png.empty());
    }
    {
        PngEncoder encoder(size);
        EXPECT_FALSE(encoder.AddRows(std::span(row).first(5))) << "part of a row";
        // The same row is accepted by a new encoder, so it is the earlier failure that rules it
        // out here.
        EXPECT_FALSE(encoder.AddRows(row)) << "nothing is taken after a failure";
        EXPECT_FALSE(encoder.Finish(png));
    }
    {
        PngEncoder encoder(size);
        // Three of the four rows would fit, but the call is refused as a whole and no file can be
        // finished from it.
        const std::vector<std::uint8_t> fourRows(4 * row.size(), 7);
        EXPECT_FALSE(encoder.AddRows(fourRows)) << "past the last row";
        EXPECT_FALSE(encoder.Finish(png));
    }
    {
        // An encoder with a zero side is of no use from the start: it takes no rows and finishes
        // no file.
        PngEncoder encoder({0, 3});
        EXPECT_FALSE(encoder.AddRows(row));
        EXPECT_FALSE(encoder.Finish(png));
    }
    PngEncoder encoder(size);
    for (int y = 0; y < size.y; ++y) ASSERT_TRUE(encoder.AddRows(row));
    EXPECT_TRUE(encoder.Finish(png));
    EXPECT_FALSE(png.empty());
}

} // namespace
