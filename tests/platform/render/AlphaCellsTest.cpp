// AlphaCells: which cells of a picture a blended draw may leave out or draw unblended.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/AlphaCells.hpp"

namespace {

// Builds small pictures in memory, has AlphaCells::Find sort them into cells, and compares the
// result with a grid written as text. Texels paints a picture from a function of x and y, and Grid
// turns the cells found into letters, so that an expected result can be put together with Rows and
// read in the case table. The parameterized suite checks the classification, including the
// pictures for which Find gives nothing. Two further tests cover the cell arithmetic of a wide
// picture and rows that are longer than the picture.
constexpr std::uint32_t AlphaMask = 0xff000000u;
// Same colour as HalfSeen and a different alpha (255 against 128), so a difference in the result
// comes from alpha alone.
constexpr std::uint32_t Opaque = 0xff336699u;
constexpr std::uint32_t HalfSeen = 0x80336699u;

// Fills row by row from the top without padding, so the matching pitch is size.x * 4 bytes.
std::vector<std::uint32_t> Texels(glm::ivec2 size, const std::function<std::uint32_t(int, int)>& texel) {
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) texels.push_back(texel(x, y));
    return texels;
}

// The cells row by row, top first: E empty, O opaque, M mixed.
std::string Grid(const AlphaCells& cells) {
    std::string grid;
    for (int y = 0; y < cells.Count().y; ++y) {
        if (y > 0) grid += '/';
        // The cast picks the letter by the enum's numeric value: 0 gives E, 1 gives O and 2 gives
        // M. Reordering the enumerators would change the letters.
        for (int x = 0; x < cells.Count().x; ++x) grid += "EOM"[static_cast<int>(cells.At(x, y))];
    }
    return grid;
}

// Puts slashes between rows but none at the ends: Rows("EO", 2) is "EO/EO". Cases that join
// several blocks therefore add the slashes between them by hand.
std::string Rows(const std::string& row, int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += (i > 0 ? "/" : "") + row;
    return rows;
}

struct CellsCase {
    std::string name;
    glm::ivec2 size;
    std::function<std::uint32_t(int, int)> texel;
    std::uint32_t alphaMask;
    // Empty when Find is expected to return nothing.
    std::optional<std::string> grid;
};
// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const CellsCase& c) { return out << c.name; }

class AlphaCellsCases : public ::testing::TestWithParam<CellsCase> {};

TEST_P(AlphaCellsCases, ClassifyEveryCellByTheTexelsAFilterInsideItReads) {
    const CellsCase& c = GetParam();
    const std::vector<std::uint32_t> texels = Texels(c.size, c.texel);
    const std::optional<AlphaCells> cells = AlphaCells::Find(texels.data(), c.size.x * 4, c.size, c.alphaMask);
    // Stops on a mismatch, so c.grid surely holds a value when it is dereferenced below.
    ASSERT_EQ(cells.has_value(), c.grid.has_value());
    if (cells) {
        EXPECT_EQ(Grid(*cells), *c.grid);
    }
}

const glm::ivec2 Side{128, 128};  // 8 x 8 cells of 16 texels

INSTANTIATE_TEST_SUITE_P(
    Pictures, AlphaCellsCases,
    ::testing::Values(
        CellsCase{"WhollyOpaque", Side, [](int, int) { return Opaque; }, AlphaMask, Rows("OOOOOOOO", 8)},
        CellsCase{"NoAlphaChannelIsWhollyOpaque", Side, [](int, int) { return 0x00336699u; }, 0u,
                  Rows("OOOOOOOO", 8)},
        // The cells either side of the edge read a texel across it.
        CellsCase{"EmptyLeftHalfOpaqueRightHalf", Side, [](int x, int) { return x < 64 ? 0u : Opaque; }, AlphaMask,
                  Rows("EEEMMOOO", 8)},
        // A cell's first column is the margin of the cell before it.
        CellsCase{"OneSeenTexelSpoilsItsCellAndTheOneItBorders", Side,
                  [](int x, int y) { return x == 16 && y == 40 ? HalfSeen : 0u; }, AlphaMask,
                  Rows("EEEEEEEE", 2) + "/MMEEEEEE/" + Rows("EEEEEEEE", 5)},
        // And a cell's last row the margin of the cell below.
        CellsCase{"AHoleOnACellsLastRowSpoilsTheCellBelow", Side,
                  [](int x, int y) { return x == 72 && y == 47 ? 0u : Opaque; }, AlphaMask,
                  Rows("OOOOOOOO", 2) + "/OOOOMOOO/OOOOMOOO/" + Rows("OOOOOOOO", 4)},
        CellsCase{"AShorterLastCell", glm::ivec2{136, 128}, [](int, int) { return Opaque; }, AlphaMask,
                  Rows("OOOOOOOOO", 8)},
        CellsCase{"NoCellToGainIsNone", Side, [](int, int) { return HalfSeen; }, AlphaMask, std::nullopt},
        CellsCase{"ASmallPictureIsNotLookedAt", glm::ivec2{64, 64}, [](int, int) { return Opaque; }, AlphaMask,
                  std::nullopt}),
    [](const ::testing::TestParamInfo<CellsCase>& info) { return info.param.name; });

TEST(AlphaCellsTest, LargePicturesHaveAtMostThirtyTwoCellsASide) {
    const glm::ivec2 size{1000, 40};
    const std::vector<std::uint32_t> texels = Texels(size, [](int, int) { return Opaque; });
    const std::optional<AlphaCells> cells = AlphaCells::Find(texels.data(), size.x * 4, size, AlphaMask);
    ASSERT_TRUE(cells);
    // Cells of 16 texels would make 63 columns out of 1000, so the columns are 32 texels wide: 31
    // full ones and a last one of 8. The 40 rows still split by 16, into 16, 16 and 8.
    EXPECT_EQ(cells->Count(), glm::ivec2(32, 3));
    EXPECT_FLOAT_EQ(cells->Edge(0, 1), 32.0f / 1000.0f);
    EXPECT_FLOAT_EQ(cells->Edge(0, 32), 1.0f);
    EXPECT_FLOAT_EQ(cells->Edge(1, 2), 32.0f / 40.0f);
    // 0.999 of 1000 is texel 999, and 999 / 32 falls in column 31, the last.
    EXPECT_EQ(cells->CellAt(0, 0.999f), 31);
    EXPECT_EQ(cells->CellAt(0, 1.5f), 31) << "clamped, as the texture is at its edges";
    EXPECT_EQ(cells->CellAt(1, -0.2f), 0);
}

TEST(AlphaCellsTest, ReadsRowsByTheirPitch) {
    // Rows padded past the picture's width with transparent texels, which must not count.
    const int pitchTexels = 160;
    // Each row holds 128 opaque texels and then 32 clear ones. Stepping by the width instead of
    // the pitch would start the second row in that padding and spoil the all-opaque grid.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(pitchTexels * Side.y), 0u);
    for (int y = 0; y < Side.y; ++y)
        for (int x = 0; x < Side.x; ++x) texels[static_cast<std::size_t>(y * pitchTexels + x)] = Opaque;
    const std::optional<AlphaCells> cells = AlphaCells::Find(texels.data(), pitchTexels * 4, Side, AlphaMask);
    ASSERT_TRUE(cells);
    EXPECT_EQ(Grid(*cells), Rows("OOOOOOOO", 8));
}

} // namespace
