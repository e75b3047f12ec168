// OpaqueCore: the part of a picture that an unblended draw shows exactly as a blended one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/OpaqueCore.hpp"

namespace {

// Texels are 32-bit values with alpha in the top byte. The two colours below differ in that byte
// alone, so a different result for them can come from nothing but alpha.
constexpr std::uint32_t AlphaMask = 0xff000000u;
constexpr std::uint32_t Opaque = 0xff336699u;
constexpr std::uint32_t HalfSeen = 0x80336699u;

struct Picture {
    glm::ivec2 size;
    std::vector<std::uint32_t> texels;
    Picture(glm::ivec2 s, const std::function<std::uint32_t(int, int)>& texel) : size(s) {
        // Rows are the outer loop, so texel (x, y) lands at y * width + x, where At looks for it.
        // Rows have no padding, which is why the test passes width * 4 bytes as the pitch.
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x) texels.push_back(texel(x, y));
    }
    std::uint32_t At(int x, int y) const { return texels[static_cast<std::size_t>(y * size.x + x)]; }
};

using Rect = OpaqueCore::TexelRect;

// The expected rectangle's max is exclusive: from (0, 0) to the picture's size is the whole
// picture. An empty value means that no core may be found.
struct CoreCase {
    std::string name;
    glm::ivec2 size;
    std::function<std::uint32_t(int, int)> texel;
    std::uint32_t alphaMask;
    std::optional<Rect> expected;
};

std::ostream& operator<<(std::ostream& out, const CoreCase& c) { return out << c.name; }

class OpaqueCoreCases : public ::testing::TestWithParam<CoreCase> {};

TEST_P(OpaqueCoreCases, FindsTheLargestOpaqueRectangleLessATexelFromTheTransparentOnes) {
    const CoreCase& c = GetParam();
    const Picture picture(c.size, c.texel);
    const std::optional<Rect> core =
        OpaqueCore::Find(picture.texels.data(), c.size.x * 4, c.size, c.alphaMask);
    // Stops here when just one of the two has a value; the next line leaves when neither has, so
    // both can be read after it.
    ASSERT_EQ(core.has_value(), c.expected.has_value());
    if (!core) return;
    EXPECT_EQ(core->min, c.expected->min);
    EXPECT_EQ(core->max, c.expected->max);
    // Filtering reads a texel around each point of the core: all of them are opaque.
    for (int y = std::max(core->min.y - 1, 0); y < std::min(core->max.y + 1, c.size.y); ++y) {
        // The box is widened by a texel on each side and clipped to the picture, as there is
        // nothing to read past its edge. With a mask of 0 the check holds for any texel.
        for (int x = std::max(core->min.x - 1, 0); x < std::min(core->max.x + 1, c.size.x); ++x) {
            ASSERT_EQ(picture.At(x, y) & c.alphaMask, c.alphaMask) << "texel " << x << ", " << y;
        }
    }
}

const glm::ivec2 Side{128, 128};

// A margin is lost beside texels that are not opaque, not at the picture's edge: the wall's
// columns 0 to 95 give 0 up to 95 exclusive. With the hole at column 40, the right side starts at
// 42 and keeps 86 * 128 = 11008 texels, more than the left, upper or lower part. The 60 by 60
// corner has 3600 texels, under a quarter of 16384, which is 4096.
INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueCoreCases,
    ::testing::Values(
        CoreCase{"WhollyOpaqueNeedsNoMargin", Side, [](int, int) { return Opaque; }, AlphaMask,
                 Rect{{0, 0}, Side}},
        CoreCase{"NoAlphaChannelIsWhollyOpaque", Side, [](int, int) { return 0x00336699u; }, 0u,
                 Rect{{0, 0}, Side}},
        CoreCase{"AWallOpaqueOnItsLeftThreeQuarters", Side, [](int x, int) { return x < 96 ? Opaque : 0u; },
                 AlphaMask, Rect{{0, 0}, {95, 128}}},
        CoreCase{"AFramedSquareLosesATexelAllRound", Side,
                 [](int x, int y) { return x >= 8 && x < 120 && y >= 8 && y < 120 ? Opaque : HalfSeen; }, AlphaMask,
                 Rect{{9, 9}, {119, 119}}},
        CoreCase{"AHoleLeavesTheLargerSideOfIt", Side,
                 [](int x, int y) { return x == 40 && y == 64 ? 0u : Opaque; }, AlphaMask,
                 Rect{{42, 0}, {128, 128}}},
        CoreCase{"PartlySeenTexelsAreNotOpaque", Side, [](int, int) { return HalfSeen; }, AlphaMask, std::nullopt},
        CoreCase{"ACoreUnderAQuarterIsNotWorthDrawingApart", Side,
                 [](int x, int y) { return x < 60 && y < 60 ? Opaque : 0u; }, AlphaMask, std::nullopt},
        CoreCase{"ASmallPictureIsNotSearched", glm::ivec2{64, 64}, [](int, int) { return Opaque; }, AlphaMask,
                 std::nullopt}),
    [](const ::testing::TestParamInfo<CoreCase>& info) { return info.param.name; });

TEST(OpaqueCoreTest, ReadsRowsByTheirPitch) {
    // Rows padded past the picture's width with transparent texels, which must not count.
    const int pitchTexels = 160;
    // Each row has 32 transparent texels after its 128 opaque ones. A search that stepped by the
    // width would meet them at the start of its second row.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(pitchTexels * Side.y), 0u);
    for (int y = 0; y < Side.y; ++y)
        for (int x = 0; x < Side.x; ++x) texels[static_cast<std::size_t>(y * pitchTexels + x)] = Opaque;
    // The pitch is in bytes, four to a texel, so 640 here.
    const std::optional<Rect> core = OpaqueCore::Find(texels.data(), pitchTexels * 4, Side, AlphaMask);
    ASSERT_TRUE(core);
    EXPECT_EQ(core->min, glm::ivec2(0));
    EXPECT_EQ(core->max, Side);
}

} // namespace
