// Which installed face draws a text: the first that has every character of it.
#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/render/FontLibrary.hpp"

namespace {

// Checks how FontLibrary picks a face for a text and how it lays out aligned, wrapped and outlined
// lines, using the fonts installed on the machine. The coverage tests ask for the chosen face by
// name, and this helper takes one face out of the known list to show the fallback when no face has
// the characters. The drawing tests render to SDL surfaces and read their pixels, taking alpha as
// coverage and red as brightness. The surfaces that Render returns are freed by the test that
// asked for them.
std::vector<FontLibrary::Face> FacesWithout(const std::string& name) {
    std::vector<FontLibrary::Face> faces;
    for (const auto& face : FontLibrary::KnownFaces()) {
        if (face.name != name) faces.push_back(face);
    }
    return faces;
}

struct ScriptCase {
    const char* name;
    const char* text;
    const char* face;
};

class FontCoverage : public ::testing::TestWithParam<ScriptCase> {};

// One face serves the whole text: the Japanese case also holds Latin digits, and still a single
// name is expected for it.
TEST_P(FontCoverage, EachScriptGetsAFaceThatHasIt) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    EXPECT_TRUE(fonts.Covers(GetParam().text));
    EXPECT_EQ(fonts.FaceNameFor(GetParam().text), GetParam().face);
    EXPECT_GT(fonts.Measure(GetParam().text, 32, FontStyle::Bold, 0).x, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FontCoverage,
    ::testing::Values(ScriptCase{"Latin", "Nächstes Level", "Comfortaa"},
                      ScriptCase{"Cyrillic", "Следующий уровень", "Comfortaa"},
                      ScriptCase{"Japanese", "レベル 12 クリア！", "Noto Sans CJK"},
                      ScriptCase{"Chinese", "下一关", "Noto Sans CJK"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST(FontLibraryTest, WithoutACjkFaceJapaneseIsNotCoveredAndWarnsOnce) {
    // Declared before the library, so that it is already in place when the library is constructed
    // and used.
    LogCapture log;
    FontLibrary fonts(FacesWithout("Noto Sans CJK"));
    EXPECT_FALSE(fonts.Covers("レベル"));
    EXPECT_TRUE(fonts.Covers("Level"));
    EXPECT_EQ(fonts.FaceNameFor("レベル"), "Comfortaa") << "the first face draws it, with boxes";
    EXPECT_GT(fonts.Measure("レベル", 32, FontStyle::Regular, 0).x, 0) << "still drawn, never an empty label";
    // A second text that the remaining faces lack. With it measured as well, the single warning
    // expected below shows that the warning is not repeated for each text.
    fonts.Measure("メニュー", 32, FontStyle::Regular, 0);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fonts-noto-cjk"), std::string::npos) << warnings[0];
}

TEST(FontLibraryTest, BrokenUtf8IsLookedUpWithoutReadingPastTheText) {
    FontLibrary fonts;
    // The lead byte E3 announces a three-byte character, but the text ends after two. A decoder
    // that trusted the lead byte would step past the end.
    const std::string truncated = std::string("Level ") + "\xE3\x83";  // half of a katakana
    EXPECT_FALSE(fonts.FaceNameFor(truncated).empty());
    EXPECT_TRUE(fonts.Covers("Level\n12")) << "line breaks need no glyph";
}

// The first line's ink, left to right, in a white-on-clear text surface.
std::pair<int, int> FirstLineInk(SDL_Surface* s) {
    // A known format puts alpha in the fourth byte of a pixel, whatever format the text surface
    // has. The copy is freed here, while s stays with the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // These start values leave from greater than to when no ink is found, which the caller tests
    // for.
    int from = rgba->w, to = -1;
    // The top half is the first line only if the text has exactly two lines.
    for (int y = 0; y < rgba->h / 2; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Skips clear pixels and the faint fringe of smoothed edges.
            if (row[x * 4 + 3] < 128) continue;
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
    SDL_FreeSurface(rgba);
    return {from, to};
}

struct LinesCase {
    const char* name;
    LineAlign lines;
    float centre;  // where the short first line's middle sits, as a fraction of the block
};

class WrappedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(WrappedLines, AShortLineSitsWhereTheAlignmentSays) {
    FontLibrary fonts;
    // The row of W's sets the width of the block, which leaves the short first line room to move.
    // The line break is in the text itself, and a wrap width of 0 adds none here.
    SDL_Surface* s = fonts.Render("Il\nWWWWWWWWWWWW", 40, FontStyle::Regular, 0, GetParam().lines);
    ASSERT_TRUE(s);
    const auto [from, to] = FirstLineInk(s);
    ASSERT_LE(from, to);
    const float middle = static_cast<float>(from + to) * 0.5f / static_cast<float>(s->w);
    // The tolerance keeps the alignments apart: left passes up to 0.12, centre from 0.42 to 0.58,
    // and right from 0.88.
    EXPECT_NEAR(middle, GetParam().centre, 0.08f);
    SDL_FreeSurface(s);
}

// An outlined text wraps where the bold one does (a rim that wrapped on its own put a
// second line of dark glyphs under a one-line caption), inside a dark rim of even width
// that leaves the glyphs white.
TEST(OutlinedText, IsTheBoldTextsLinesInsideADarkRim) {
    FontLibrary fonts;
    const std::string text = "Recompensa conseguida, twice as long";
    constexpr int Height = 40, Wrap = 420;
    // Integer division: (40 + 7) / 14 gives a rim of 3 pixels.
    const int rim = (Height + 7) / 14;
    // The rim takes 3 pixels on either side, so the bold text is wrapped at 414 to give its glyphs
    // the same room as the outlined text has within 420.
    SDL_Surface* bold = fonts.Render(text, Height, FontStyle::Bold, Wrap - 2 * rim, LineAlign::Center);
    SDL_Surface* outlined = fonts.Render(text, Height, FontStyle::BoldOutlined, Wrap, LineAlign::Center);
    ASSERT_TRUE(bold && outlined);
    EXPECT_EQ(outlined->w, bold->w + 2 * rim);
    EXPECT_EQ(outlined->h, bold->h + 2 * rim) << "the same number of lines";
    const glm::ivec2 measured = fonts.Measure(text, Height, FontStyle::BoldOutlined, Wrap);
    EXPECT_EQ(measured, glm::ivec2(outlined->w, outlined->h));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(outlined, SDL_PIXELFORMAT_RGBA32, 0);
    int white = 0, dark = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Leaves out the smoothed outer edge, where the pixels are partly clear.
            if (row[x * 4 + 3] < 250) continue;
            // Red alone is enough to tell white glyphs from a dark rim. Values from 60 to 240 are
            // the blend between the two and count as neither.
            if (row[x * 4] > 240) ++white;
            if (row[x * 4] < 60) ++dark;
        }
    }
    EXPECT_GT(white, 0) << "the glyphs stay white";
    EXPECT_GT(dark, white / 2) << "a solid dark rim surrounds them";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(bold);
    SDL_FreeSurface(outlined);
}

INSTANTIATE_TEST_SUITE_P(Alignments, WrappedLines,
                         ::testing::Values(LinesCase{"Left", LineAlign::Left, 0.04f},
                                           LinesCase{"Center", LineAlign::Center, 0.5f},
                                           LinesCase{"Right", LineAlign::Right, 0.96f}),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

} // namespace
