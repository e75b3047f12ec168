// GlyphAtlas: glyphs packed onto pages in rows, each apart from the next, and found again.
#include <gtest/gtest.h>

#include "platform/render/GlyphAtlas.hpp"

namespace {

// Places glyphs of chosen sizes on an atlas and checks where they land, when a new row or page
// begins, and what is refused. No font or texture is needed, since the atlas deals in sizes and
// positions. Positions are expected in terms of Side and Gutter, and a glyph takes up its own size
// plus a gutter on both sides. Find comes before Place, because Place is given a size but no key.
constexpr int Side = GlyphAtlas::PageSide;
constexpr int Gutter = GlyphAtlas::Gutter;

// The failed Find names the glyph that the following Place stores, so the two calls must stay
// together and in this order.
GlyphAtlas::Cell Add(GlyphAtlas& atlas, const std::string& glyph, glm::ivec2 size, int pixelHeight = 40) {
    EXPECT_EQ(atlas.Find(glyph, pixelHeight, FontStyle::Bold), nullptr) << glyph << " is new";
    const std::optional<GlyphAtlas::Cell> cell = atlas.Place(size);
    EXPECT_TRUE(cell) << glyph;
    // A refused glyph is reported above, and the empty cell lets the test go on without
    // dereferencing nothing.
    return cell.value_or(GlyphAtlas::Cell{});
}

TEST(GlyphAtlasTest, GlyphsGoLeftToRightWithAGutterAndAreFoundAgain) {
    GlyphAtlas atlas;
    const GlyphAtlas::Cell one = Add(atlas, "1", {20, 40});
    const GlyphAtlas::Cell two = Add(atlas, "2", {25, 40});
    EXPECT_EQ(one.at, glm::ivec2(Gutter, Gutter));
    // The first glyph's left gutter, its 20 pixels and its right gutter come first, then the
    // second glyph's own left gutter.
    EXPECT_EQ(two.at, glm::ivec2(20 + 3 * Gutter, Gutter)) << "a clear pixel on each side of each glyph";
    EXPECT_EQ(two.size, glm::ivec2(25, 40));
    const GlyphAtlas::Cell* found = atlas.Find("1", 40, FontStyle::Bold);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->at, one.at);
    // The same character in another size or style is another glyph.
    EXPECT_EQ(atlas.Find("1", 41, FontStyle::Bold), nullptr);
    EXPECT_EQ(atlas.Find("1", 40, FontStyle::OutlineRim), nullptr);
}

TEST(GlyphAtlasTest, AFullRowStartsTheNextUnderItsTallestGlyph) {
    GlyphAtlas atlas;
    const int perRow = Side / (100 + 2 * Gutter);
    // The tall glyph stands mid-row, so the next row must go by the tallest height, 60, and not by
    // the last one, 30.
    for (int i = 0; i < perRow; ++i) Add(atlas, "a" + std::to_string(i), {100, i == 3 ? 60 : 30});
    const GlyphAtlas::Cell next = Add(atlas, "next", {100, 30});
    EXPECT_EQ(next.page, 0);
    EXPECT_EQ(next.at, glm::ivec2(Gutter, 60 + 3 * Gutter));
}

TEST(GlyphAtlasTest, AFullPageStartsANewOneAndClearForgetsEveryGlyph) {
    GlyphAtlas atlas;
    // With its gutters a glyph is exactly half a page each way, so four fill a page, two by two.
    const glm::ivec2 big(Side / 2 - 2 * Gutter);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Add(atlas, "q" + std::to_string(i), big).page, 0);
    const GlyphAtlas::Cell fifth = Add(atlas, "q4", big);
    EXPECT_EQ(fifth.page, 1);
    EXPECT_EQ(fifth.at, glm::ivec2(Gutter));
    EXPECT_EQ(atlas.PageCount(), 2);

    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Find("q0", 40, FontStyle::Bold), nullptr);
    EXPECT_EQ(Add(atlas, "q0", big).page, 0);
}

TEST(GlyphAtlasTest, AGlyphLargerThanAPageOrEmptyIsRefused) {
    GlyphAtlas atlas;
    atlas.Find("huge", 900, FontStyle::Regular);
    // As wide as the page itself, it leaves no room for the gutters.
    EXPECT_FALSE(atlas.Place({Side, 10}));
    EXPECT_FALSE(atlas.Place({0, 10}));
    EXPECT_EQ(atlas.Find("huge", 900, FontStyle::Regular), nullptr);
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(GlyphAtlasTest, AGlyphsImageIsItsCellsPartOfThePage) {
    const GlyphAtlas::Cell cell{1, {512, 256}, {64, 128}};
    const RenderBackend::GlyphImage image = GlyphAtlas::ImageOf(cell, 7);
    EXPECT_EQ(image.texture, 7u);
    EXPECT_EQ(image.size, glm::ivec2(64, 128));
    // On a page 1024 pixels wide, 512 / 1024 is 0.5 and 256 / 1024 is 0.25. The far corner is
    // (576, 384), giving 0.5625 and 0.375. These fractions are exact in binary, so plain equality
    // holds.
    EXPECT_EQ(image.uvMin, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(image.uvMax, glm::vec2(0.5625f, 0.375f));
}

} // namespace
