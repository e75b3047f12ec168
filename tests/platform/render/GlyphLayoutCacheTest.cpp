/*
 * Keeps made-up glyph layouts in a GlyphLayoutCache and checks which of them can be found again. A
 * line is looked up by its text, pixel height and style, and a hit fills in both the glyph list
 * and the size of the line. Layout makes lists that differ by their length, and SameGlyphs
 * compares what comes back. The second test fills the cache to its limit to see which line gives
 * way.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/GlyphLayoutCache.hpp"

namespace {

// Glyph i covers one byte at offset i and sits 10 pixels further right than the one before:
// Layout(3) has them at x 0, 10 and 20.
std::vector<GlyphPlace> Layout(int glyphs) {
    std::vector<GlyphPlace> out;
    for (int i = 0; i < glyphs; ++i) {
        out.push_back({static_cast<std::uint32_t>(i), 1, FontStyle::Bold, {10 * i, 0}});
    }
    return out;
}

bool SameGlyphs(const std::vector<GlyphPlace>& a, const std::vector<GlyphPlace>& b) {
    // Comparing the lengths first also keeps b[i] within range in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].offset != b[i].offset || a[i].length != b[i].length || a[i].style != b[i].style || a[i].at != b[i].at) {
            return false;
        }
    }
    return true;
}

TEST(GlyphLayoutCacheTest, AKeptLineIsFoundOnlyAtItsOwnSizeAndStyle) {
    GlyphLayoutCache cache;
    cache.Keep("+30", 32, FontStyle::BoldOutlined, Layout(3), {60, 40});
    // Starts out longer than the kept line, so leftovers or appended glyphs would show.
    std::vector<GlyphPlace> out = Layout(7);
    glm::ivec2 size(0);
    ASSERT_TRUE(cache.Find("+30", 32, FontStyle::BoldOutlined, out, size));
    EXPECT_TRUE(SameGlyphs(out, Layout(3))) << "the kept glyphs replace what was there";
    EXPECT_EQ(size, glm::ivec2(60, 40));

    // A list unlike the kept one, so that a miss that wrote to it would be noticed.
    out = Layout(1);
    EXPECT_FALSE(cache.Find("+30", 33, FontStyle::BoldOutlined, out, size)) << "another size";
    EXPECT_FALSE(cache.Find("+30", 32, FontStyle::Bold, out, size)) << "another style";
    EXPECT_FALSE(cache.Find("+3", 32, FontStyle::BoldOutlined, out, size)) << "a shorter line";
    EXPECT_FALSE(cache.Find("+300", 32, FontStyle::BoldOutlined, out, size)) << "a longer line";
    EXPECT_TRUE(SameGlyphs(out, Layout(1))) << "a miss leaves the layout alone";
}

TEST(GlyphLayoutCacheTest, WhenFullTheLeastRecentlyUsedLineMakesRoom) {
    GlyphLayoutCache cache;
    for (std::size_t i = 0; i < GlyphLayoutCache::Lines; ++i) {
        // The width repeats the line's number, so a size found later tells which line it belongs
        // to.
        cache.Keep(std::to_string(i), 32, FontStyle::Bold, Layout(2), {static_cast<int>(i), 40});
    }
    std::vector<GlyphPlace> out;
    glm::ivec2 size(0);
    // The oldest line used again is the newest; the second oldest is then the one to go.
    ASSERT_TRUE(cache.Find("0", 32, FontStyle::Bold, out, size));
    // The cache already holds its full number of lines, so this one pushes another out.
    cache.Keep("new", 32, FontStyle::Bold, Layout(4), {99, 40});
    EXPECT_TRUE(cache.Find("0", 32, FontStyle::Bold, out, size));
    EXPECT_FALSE(cache.Find("1", 32, FontStyle::Bold, out, size));
    ASSERT_TRUE(cache.Find("new", 32, FontStyle::Bold, out, size));
    EXPECT_TRUE(SameGlyphs(out, Layout(4)));
    EXPECT_EQ(size, glm::ivec2(99, 40));
    ASSERT_TRUE(cache.Find("2", 32, FontStyle::Bold, out, size));
    EXPECT_EQ(size, glm::ivec2(2, 40)) << "the others keep their own";
}

} // namespace
