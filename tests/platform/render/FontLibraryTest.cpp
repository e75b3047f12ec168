// Which installed face draws a text: the first that has every character of it.
#include <string>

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

} // namespace
