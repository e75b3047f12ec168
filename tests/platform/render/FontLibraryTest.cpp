// Which installed face draws a text: the first that has every character of it.
#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/render/FontLibrary.hpp"

namespace {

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
    LogCapture log;
    FontLibrary fonts(FacesWithout("Noto Sans CJK"));
    EXPECT_FALSE(fonts.Covers("レベル"));
    EXPECT_TRUE(fonts.Covers("Level"));
    EXPECT_EQ(fonts.FaceNameFor("レベル"), "Comfortaa") << "the first face draws it, with boxes";
    EXPECT_GT(fonts.Measure("レベル", 32, FontStyle::Regular, 0).x, 0) << "still drawn, never an empty label";
    fonts.Measure("メニュー", 32, FontStyle::Regular, 0);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fonts-noto-cjk"), std::string::npos) << warnings[0];
}

TEST(FontLibraryTest, BrokenUtf8IsLookedUpWithoutReadingPastTheText) {
    FontLibrary fonts;
    const std::string truncated = std::string("Level ") + "\xE3\x83";  // half of a katakana
    EXPECT_FALSE(fonts.FaceNameFor(truncated).empty());
    EXPECT_TRUE(fonts.Covers("Level\n12")) << "line breaks need no glyph";
}

// The first line's ink, left to right, in a white-on-clear text surface.
std::pair<int, int> FirstLineInk(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    int from = rgba->w, to = -1;
    for (int y = 0; y < rgba->h / 2; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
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
    SDL_Surface* s = fonts.Render("Il\nWWWWWWWWWWWW", 40, FontStyle::Regular, 0, GetParam().lines);
    ASSERT_TRUE(s);
    const auto [from, to] = FirstLineInk(s);
    ASSERT_LE(from, to);
    const float middle = static_cast<float>(from + to) * 0.5f / static_cast<float>(s->w);
    EXPECT_NEAR(middle, GetParam().centre, 0.08f);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Alignments, WrappedLines,
                         ::testing::Values(LinesCase{"Left", LineAlign::Left, 0.04f},
                                           LinesCase{"Center", LineAlign::Center, 0.5f},
                                           LinesCase{"Right", LineAlign::Right, 0.96f}),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

} // namespace
