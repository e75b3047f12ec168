// The line shaper measures lines to the pixel as SDL_ttf does: a label laid out from its
// widths must sit exactly where the whole text's texture would.
#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include <gtest/gtest.h>

#include "platform/render/FontLibrary.hpp"
#include "platform/render/LineShaper.hpp"

namespace {

struct FaceCase {
    const char* name;
    const char* face;
    bool bold;
    int pixelHeight;
};

// The lines the game measures most: counting numbers after each language's caption (the
// pen's fractional advances round differently after each digit), signs, kerned pairs and
// a trailing space.
std::vector<std::string> Lines(const FaceCase& face) {
    std::vector<std::string> lines;
    const bool cjk = std::string(face.face) == "Noto Sans CJK";
    const std::vector<std::string> captions =
        cjk ? std::vector<std::string>{"スコア: ", "x", "+"}
            : std::vector<std::string>{"Score: ", "Очки: ", "Score : ", "Punkte: ", "x", "+", ""};
    for (const std::string& caption : captions) {
        for (long n = 0; n < 2'000'000'000L; n = n < 400 ? n + 1 : n * 3 + 17) {
            lines.push_back(caption + std::to_string(n));
        }
        lines.push_back(caption);
    }
    for (const char* text : {"AVA WAVE Tj", "To be, or", "Level 12", "i", " ", "11:11", "Nächstes Level"}) {
        lines.emplace_back(text);
    }
    if (cjk) lines.emplace_back("レベル 12 クリア！");
    return lines;
}

class LineShaperMeasure : public ::testing::TestWithParam<FaceCase> {};

TEST_P(LineShaperMeasure, GivesSdlTtfsSizeForEveryLine) {
    ASSERT_EQ(TTF_Init(), 0);
    const FaceCase& param = GetParam();
    const FontLibrary::Face* face = nullptr;
    const std::vector<FontLibrary::Face> known = FontLibrary::KnownFaces();
    for (const auto& candidate : known) {
        if (candidate.name == param.face) face = &candidate;
    }
    ASSERT_NE(face, nullptr);
    const std::string& file = param.bold ? face->bold : face->regular;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), param.pixelHeight, face->index);
    if (!font) {
        TTF_Quit();
        GTEST_SKIP() << file << " is not installed";
    }
    {
        LineShaper shaper;
        shaper.Open(font, file, face->index, param.pixelHeight);
        int shaped = 0;
        for (const std::string& line : Lines(param)) {
            glm::ivec2 expected(0);
            ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &expected.x, &expected.y), 0) << line;
            glm::ivec2 size(-1);
            if (!shaper.Measure(font, line, size)) continue;
            ++shaped;
            EXPECT_EQ(size, expected) << '"' << line << '"';
        }
        // Numbers and captions are one glyph a character: the shaper measures them all.
        EXPECT_GE(shaped, static_cast<int>(Lines(param).size()) - 8);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Faces, LineShaperMeasure,
                         ::testing::Values(FaceCase{"ComfortaaBoldHud", "Comfortaa", true, 56},
                                           FaceCase{"ComfortaaBoldSmall", "Comfortaa", true, 23},
                                           FaceCase{"ComfortaaBoldLarge", "Comfortaa", true, 118},
                                           FaceCase{"ComfortaaRegular", "Comfortaa", false, 37},
                                           FaceCase{"DejaVuBold", "DejaVu Sans", true, 41},
                                           FaceCase{"NotoCjkBold", "Noto Sans CJK", true, 50}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(LineShaperTest, AFontItDidNotOpenIsLeftToSdlTtf) {
    LineShaper shaper;
    glm::ivec2 size(7);
    EXPECT_FALSE(shaper.Measure(nullptr, "Score: 10", size));
    EXPECT_EQ(size, glm::ivec2(7)) << "the size is left alone";
}

} // namespace
