/*
 * Checks how text labels turn into quads and text textures, and how overlay labels join the same
 * drawing pass. A test builds a label under the fixture's canvas, changes it through its setters
 * and calls DrawScreen, which empties the list of draws and refills it through a recording
 * backend. The assertions then read vertices, the set of requested texture keys, or the counters
 * of measurements, holds and textures made. Keys and counters add up over a whole test, unlike the
 * draws. At the default canvas scale of 1, canvas units and pixels can be compared directly.
 */
#include "platform/core/Screen.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Overlay.hpp"
#include "platform/ui/Text.hpp"
#include "UiFixture.hpp"

namespace {

class TextTest : public UiFixture {
protected:
    // The box is centred on the canvas. Its size is the room to align, wrap or fit the text in,
    // not the size of the drawn text.
    Text* Label(const std::string& value, TextAnchor anchor, glm::vec2 size = {600, 300}) {
        auto* text = Box("Label", {0, 0}, size)->AddComponent<Text>();
        text->SetText(value);
        text->SetFontSize(40);
        text->SetAlignment(anchor);
        return text;
    }
    // The drawn quad's lower-left and upper-right corners.
    std::pair<glm::vec2, glm::vec2> Quad() {
        // DrawScreen drops the earlier draws, so a second Quad in one test sees the label's
        // current state alone.
        DrawScreen();
        EXPECT_EQ(backend.draws.size(), 1u);
        // EXPECT_EQ records a failure but carries on, so this return keeps the code below from
        // indexing an empty list.
        if (backend.draws.empty()) return {};
        const auto& v = backend.draws[0].vertices;
        return {v[0].position, v[2].position};
    }
};

// UpperLeft has the fraction {0, 1}: no free room to its left and all of it below. A fraction of
// 0.5 leaves equal room on both sides.
struct AlignCase {
    const char* name;
    TextAnchor anchor;
    glm::vec2 fraction;  // where the text block's lower-left sits, as a fraction of the free room
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TextBlockSitsWhereItsAlignmentSays) {
    Text* text = Label("Rosefall", GetParam().anchor);
    const auto [min, max] = Quad();
    const glm::vec2 size = max - min;
    // The rectangle is 600 x 300 around the screen centre.
    const glm::vec2 rectMin = ScreenCentre - glm::vec2(300, 150);
    // If the text measured 160 x 40, the room would be 440 x 260, and MiddleCenter would put its
    // lower-left corner at 240 + 220 = 460 and 810 + 130 = 940.
    const glm::vec2 room = glm::vec2(600, 300) - size;
    EXPECT_NEAR(min.x, rectMin.x + room.x * GetParam().fraction.x, 1e-3f);
    EXPECT_NEAR(min.y, rectMin.y + room.y * GetParam().fraction.y, 1e-3f);
    EXPECT_EQ(size, text->RenderedSize());
    // A quad of no size would satisfy the position checks too, so these bounds demand a text of
    // plausible size.
    EXPECT_GT(size.x, 40.0f);
    EXPECT_GT(size.y, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Text, TextAlignTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, {0, 1}},
                                           AlignCase{"UpperCenter", TextAnchor::UpperCenter, {0.5f, 1}},
                                           AlignCase{"MiddleLeft", TextAnchor::MiddleLeft, {0, 0.5f}},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, {1, 0.5f}},
                                           AlignCase{"LowerCenter", TextAnchor::LowerCenter, {0.5f, 0}},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys form a set of (text, pixel height, style, wrap width). Asking for the same key again
// adds nothing, so the set's size tells how many different textures the label needed, whatever the
// number of frames.
TEST_F(TextTest, TextureIsRenderedAgainOnlyWhenTextOrStyleChange) {
    Text* text = Label("Score 10", TextAnchor::MiddleCenter);
    auto& tweener = scene->Service<Tweener>();
    // Scaling and moving the object must leave the key alone: a pixel height that followed the
    // tween would add new keys during the loop.
    tweener.Scale(text->GetGameObject(), {1.5f, 1.5f, 1.0f}, 0.2f).SetPingPong(1);
    for (int frame = 0; frame < 30; ++frame) {
        text->SetText("Score 10");  // the same text, set every frame as score labels do
        // Alpha falls from 1 to about 0.52 in the last frame. It must stay above 0, because a
        // fully transparent label draws nothing and would prove nothing here.
        text->SetColor(Color{1, 1, 1, 1.0f - frame / 60.0f});
        text->GetTransform().SetLocalPosition({static_cast<float>(frame), 0, 0});
        Step();
        DrawScreen();
    }
    EXPECT_EQ(backend.textKeys.size(), 1u);
    EXPECT_EQ(std::get<1>(*backend.textKeys.begin()), 40);  // canvas scale 1: 40 pixels

    // Three changes follow, each with its own draw: the text, the bold style and the size. With
    // the first key that makes 4, and the repeated last draw adds none.
    text->SetText("Score 20");
    DrawScreen();
    text->SetBold(true);
    DrawScreen();
    text->SetFontSize(60);
    DrawScreen();
    DrawScreen();
    EXPECT_EQ(backend.textKeys.size(), 4u);
}

TEST_F(TextTest, FontPixelsFollowTheCanvasScale) {
    // Half the usual 1080 x 1920 screen gives a canvas scale of 0.5, so font size 40 becomes 20
    // pixels and the wrap width of 600 becomes 300.
    Screen::SetSize(540, 960);
    Label("Half", TextAnchor::MiddleCenter);
    DrawScreen();
    ASSERT_EQ(backend.textKeys.size(), 1u);
    EXPECT_EQ(std::get<1>(*backend.textKeys.begin()), 20);
    EXPECT_EQ(std::get<3>(*backend.textKeys.begin()), 300);  // wrapped at the rectangle's 600 units
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidthUnlessWrapIsOff) {
    const std::string words = "the heroine falls down an endless tunnel of roses and cards";
    Text* text = Label(words, TextAnchor::UpperLeft, {300, 600});
    const auto [min, max] = Quad();
    EXPECT_LE(max.x - min.x, 300.0f);
    EXPECT_GT(max.y - min.y, 100.0f);  // several lines
    // Unwrapped, the same words run past the 300 units on one line, which stays below 80 units,
    // twice the font size.
    text->SetWrap(false);
    const auto [min2, max2] = Quad();
    EXPECT_GT(max2.x - min2.x, 300.0f);
    EXPECT_LT(max2.y - min2.y, 80.0f);
}

// The box is in canvas units. With wrap on, lines break at the box's width, so the text can
// overflow by height as well as by width.
struct FitCase {
    const char* name;
    std::string text;
    glm::vec2 box;
    bool wrap;
};

class TextShrinkToFitTest : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextShrinkToFitTest, TooLargeTextShrinksIntoItsBoxAndOnlyThen) {
    const FitCase& c = GetParam();
    Text* text = Label(c.text, TextAnchor::MiddleCenter, c.box);
    // Replaces the 40 set by Label, so that the first draw requests a key at 80 pixels and the
    // fitted draw one at a smaller height.
    text->SetFontSize(80);
    text->SetWrap(c.wrap);
    const auto [min, max] = Quad();
    // A text that already fitted would pass all the later size checks without any shrinking, so
    // such a case is stopped here.
    ASSERT_TRUE(max.x - min.x > c.box.x || max.y - min.y > c.box.y) << "the case must overflow without fitting";

    text->SetShrinkToFit(true);
    const auto [fitMin, fitMax] = Quad();
    EXPECT_LE(fitMax.x - fitMin.x, c.box.x);
    EXPECT_LE(fitMax.y - fitMin.y, c.box.y);
    // Not needlessly small: four pixels more would not fit.
    const int fitted = std::get<1>(*std::min_element(backend.textKeys.begin(), backend.textKeys.end(),
                                                      [](const auto& a, const auto& b) {
                                                          // Compares pixel heights. The unfitted draw left a
                                                          // key at 80, so the smallest height in the set is
                                                          // the fitted one.
                                                          return std::get<1>(a) < std::get<1>(b);
                                                      }));
    // Measures with the wrap width the label uses, where 0 stands for no wrapping. The fit may end
    // up to 3 pixels below the largest size that fits; at 4 below, this larger text would still
    // fit and the test would fail.
    const glm::ivec2 larger = backend.MeasureText(c.text, fitted + 4, FontStyle::Regular,
                                                  c.wrap ? static_cast<int>(c.box.x) : 0);
    EXPECT_TRUE(larger.x > c.box.x || larger.y > c.box.y) << "fitted at " << fitted;
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextShrinkToFitTest,
    ::testing::Values(FitCase{"LongGermanWordOnOneLine", "Geschwindigkeitsbegrenzung", {400, 120}, false},
                      FitCase{"LongGermanWordWrapped", "Geschwindigkeitsbegrenzung", {400, 300}, true},
                      FitCase{"SentenceTooTallForItsBox",
                              "Halte die linke oder rechte Seite des Bildschirms gedrückt, um Mirel zu steuern.",
                              {500, 200}, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, ShrinkToFitLeavesFittingTextAloneAndMeasuresOnlyOnChange) {
    Text* text = Label("Play", TextAnchor::MiddleCenter);
    text->SetShrinkToFit(true);
    DrawScreen();
    // The first draw may measure as often as it likes. What counts is that this number stands
    // still until the text changes.
    const int afterFirst = backend.measures;
    for (int frame = 0; frame < 10; ++frame) DrawScreen();
    EXPECT_EQ(backend.measures, afterFirst) << "nothing is measured again while nothing changes";
    EXPECT_EQ(backend.textKeys.size(), 1u);
    EXPECT_EQ(std::get<1>(*backend.textKeys.begin()), 40) << "a text that fits keeps its size";
    text->SetText("Spielen");
    DrawScreen();
    const int afterChange = backend.measures;
    EXPECT_GT(afterChange, afterFirst) << "a new text is fitted";
    DrawScreen();
    EXPECT_EQ(backend.measures, afterChange);
}

TEST_F(TextTest, ShrinkToFitStopsAtTheMinimumSize) {
    // These 26 letters are too wide for 60 units even at 20 pixels, so the label has to stop at
    // its minimum and overflow instead of shrinking further.
    Text* text = Label("Geschwindigkeitsbegrenzung", TextAnchor::MiddleCenter, {60, 40});
    text->SetWrap(false);
    text->SetShrinkToFit(true);
    text->SetMinFontSize(20);
    DrawScreen();
    // Sizes must be tried by measuring. Requesting a texture for each size tried would leave more
    // than one key.
    ASSERT_EQ(backend.textKeys.size(), 1u);
    EXPECT_EQ(std::get<1>(*backend.textKeys.begin()), 20);
}

TEST_F(TextTest, EmptyOrTransparentTextDrawsNothing) {
    Text* text = Label("", TextAnchor::MiddleCenter);
    DrawScreen();
    EXPECT_TRUE(backend.draws.empty());
    // With a text that is no longer empty, zero opacity is the one thing left to suppress the
    // draw.
    text->SetText("x");
    text->SetOpacity(0.0f);
    DrawScreen();
    EXPECT_TRUE(backend.draws.empty());
}

TEST_F(TextTest, AHeldAheadCaptionHoldsTheTextureItWillDrawUntilItsTextChanges) {
    // PrepareTexts and DrawScreen are handed the backend, but Destroy and Step are not, so it is
    // made the active one while the test runs.
    RenderBackend::SetActive(&backend);
    // A popup's caption waits hidden, too long for its box: it is drawn shrunk, and so
    // must the texture held for it be.
    Text* caption = Label("Weiter zum nächsten Level", TextAnchor::MiddleCenter, {300, 80});
    caption->SetShrinkToFit(true);
    caption->SetMinFontSize(10);
    caption->SetHeldAhead(true);
    caption->GetGameObject().SetActive(false);
    // The caption is reached although its object is inactive. The key contains the pixel height,
    // so the text has to be fitted before it is held; a hold at 40 would keep a texture that the
    // shrunk caption never draws.
    canvas->PrepareTexts(backend);
    canvas->PrepareTexts(backend);
    ASSERT_EQ(backend.holds.size(), 1u);
    const RecordingBackend::TextKey held = backend.holds.begin()->first;
    EXPECT_EQ(backend.holds[held], 1) << "a second warm-up holds it once still";
    EXPECT_LT(std::get<1>(held), 40) << "held at the size it fits its box at";

    // Taken after the warm-up, so a texture made on showing the caption would raise the count.
    const std::uint64_t made = backend.TextsMade();
    caption->GetGameObject().SetActive(true);
    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.TextsMade(), made) << "shown, it draws the texture held";

    // The release lowers the old key's count to 0 but leaves its entry in the map, so the total is
    // 0 + 1 = 1.
    caption->SetText("Weiter");
    canvas->PrepareTexts(backend);
    EXPECT_EQ(backend.holds[held], 0) << "the old text is let go";
    EXPECT_EQ(backend.HoldsNow(), 1) << "the new one is held";

    scene->Destroy(&caption->GetGameObject());
    Step();
    EXPECT_EQ(backend.HoldsNow(), 0) << "a caption that goes lets go of its text";
    // The backend is a member of the fixture and dies with it, so the pointer must not stay active
    // after the test.
    RenderBackend::SetActive(nullptr);
}

// Labels drawn glyph by glyph: a counting number must make no texture as it changes,
// and its glyphs must tile the block the whole text's texture would cover.
class TextByGlyphTest : public TextTest {
protected:
    // For BoldOutlined the bold flag stays off: the outline alone selects that style, as the style
    // test below confirms by comparing sizes.
    Text* Counter(const std::string& value, FontStyle style = FontStyle::Regular) {
        Text* text = Label(value, TextAnchor::MiddleCenter);
        text->SetDrawnByGlyph(true);
        text->SetBold(style == FontStyle::Bold);
        text->SetOutlined(style == FontStyle::BoldOutlined);
        return text;
    }
    // Draws the label counting through `values`; the text textures it made meanwhile.
    std::uint64_t TexturesMadeCounting(Text& text, int from, int to, int step) {
        // The count runs on for the backend's lifetime, so the textures made by this loop are the
        // difference between two readings.
        const std::uint64_t before = backend.TextsMade();
        for (int value = from; value <= to; value += step) {
            text.SetText("Score: " + std::to_string(value));
            DrawScreen();
        }
        return backend.TextsMade() - before;
    }
};

// The first text contains each digit and the letters of "Score:", so one draw makes every glyph
// that the counting needs.
TEST_F(TextByGlyphTest, ACountingNumberMakesNoTextureOnceItsDigitsAreMade) {
    Text* text = Counter("Score: 0123456789");
    DrawScreen();
    EXPECT_EQ(TexturesMadeCounting(*text, 0, 5000, 37), 0u);

    // The same label drawn whole makes a texture for every value it shows.
    text->SetDrawnByGlyph(false);
    // Steps of 37 from 0 to 5000 give 136 different texts, the last being 4995, which leaves the
    // bound of 100 some slack.
    EXPECT_GT(TexturesMadeCounting(*text, 0, 5000, 37), 100u);
}

TEST_F(TextByGlyphTest, ACountedNumberLiesExactlyAsTheSameNumberShownAtOnce) {
    // Counting lays out only the digits that change; the result must not drift.
    Text* counted = Counter("Score: 0", FontStyle::BoldOutlined);
    // The loop ends at 30 * 411 = 12330, so the final value is set separately. On the way the
    // number grows from one digit to five, which also moves the start of the centred text.
    for (int value = 0; value <= 12345; value += 411) {
        counted->SetText("Score: " + std::to_string(value));
        DrawScreen();
    }
    counted->SetText("Score: 12345");
    DrawScreen();
    // A copy is needed, since the next DrawScreen clears the draws.
    const std::vector<RenderVertex> afterCounting = backend.draws.at(0).vertices;
    // Hiding the counted label leaves the fresh one as the single draw to compare with.
    counted->GetGameObject().SetActive(false);
    Counter("Score: 12345", FontStyle::BoldOutlined);
    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    ASSERT_EQ(backend.draws[0].vertices.size(), afterCounting.size());
    for (std::size_t i = 0; i < afterCounting.size(); ++i) {
        // Positions must match exactly: a tolerance would let small errors from repeated partial
        // layout go unnoticed.
        EXPECT_EQ(backend.draws[0].vertices[i].position, afterCounting[i].position) << "vertex " << i;
    }
}

TEST_F(TextByGlyphTest, TheWarmUpMakesTheGlyphsOfLabelsNotShownYet) {
    // A floating score waits in its pool, inactive and outside the canvas.
    GameObject* pooled = Create("PopupScore");
    RectTransform::Of(*pooled).SetSize({600, 300});
    auto* popup = pooled->AddComponent<Text>();
    popup->SetDrawnByGlyph(true);
    popup->SetGlyphsAhead("+0123456789");
    popup->SetFontSize(40);
    pooled->SetActive(false);
    // The multiplier waits hidden on the canvas.
    Text* multiplier = Counter("");
    multiplier->SetGlyphsAhead("x0123456789");
    multiplier->GetGameObject().SetActive(false);
    // One call on the canvas must also cover the pooled label, which is not yet among the canvas's
    // children. Both labels are still empty, so their glyphs can come from SetGlyphsAhead alone.
    canvas->PrepareTexts(backend);

    const std::uint64_t before = backend.TextsMade();
    pooled->GetTransform().SetParent(&canvasObject->GetTransform(), false);
    pooled->SetActive(true);
    multiplier->GetGameObject().SetActive(true);
    // The multiplier shows x1, x1, x8 and x1. Every character of both labels is among those
    // announced ahead; another one would need a new texture.
    for (int value : {10, 250, 7, 9860}) {
        popup->SetText("+" + std::to_string(value));
        multiplier->SetText("x" + std::to_string(value % 10 + 1));
        DrawScreen();
        // Without a draw, an unchanged texture count would mean nothing.
        ASSERT_FALSE(backend.draws.empty());
    }
    EXPECT_EQ(backend.TextsMade(), before);
}

TEST_F(TextByGlyphTest, ATextThatMustWrapIsDrawnWhole) {
    Text* text = Label("the heroine falls down an endless tunnel of roses", TextAnchor::UpperLeft, {300, 600});
    text->SetDrawnByGlyph(true);
    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 1u);
    // The key holds the entire sentence with the wrap width of 300, which shows that the label
    // asked for one whole texture in spite of the glyph setting.
    EXPECT_TRUE(backend.textKeys.count({text->GetText(), 40, FontStyle::Regular, 300}));
}

struct GlyphStyleCase {
    const char* name;
    FontStyle style;
};

class TextByGlyphStyleTest : public TextByGlyphTest, public ::testing::WithParamInterface<GlyphStyleCase> {};

TEST_P(TextByGlyphStyleTest, GlyphsTileTheWholeTextsBlockLeftToRight) {
    const FontStyle style = GetParam().style;
    Text* text = Counter("Score: 7480", style);
    DrawScreen();
    // The measurement of the whole text, unwrapped, is the reference that the separate glyphs have
    // to reproduce.
    const glm::vec2 whole(backend.MeasureText("Score: 7480", 40, style, 0));
    EXPECT_EQ(text->RenderedSize(), whole);
    const glm::vec2 blockMin = ScreenCentre - whole * 0.5f;
    const glm::vec2 blockMax = blockMin + whole;

    // "Score:7480" has ten glyphs; an outlined text draws ten rims, then ten fills, all
    // from one page of glyphs in one draw call.
    const std::size_t layers = style == FontStyle::BoldOutlined ? 2 : 1;
    ASSERT_EQ(backend.draws.size(), 1u);
    const std::vector<RenderVertex>& v = backend.draws[0].vertices;
    // Each glyph is a quad of 4 vertices and the space has none, so the plain styles give 40
    // vertices and the outlined one 80.
    ASSERT_EQ(v.size(), 4 * 10 * layers);
    float left = blockMin.x - 1.0f;
    for (std::size_t glyph = 0; glyph < 10 * layers; ++glyph) {
        // Within a quad, q[0] is the lower-left corner and q[2] the upper-right.
        const RenderVertex* q = &v[4 * glyph];
        EXPECT_GE(q[0].position.x, blockMin.x - 0.5f) << "glyph " << glyph;
        EXPECT_LE(q[2].position.x, blockMax.x + 0.5f) << "glyph " << glyph;
        EXPECT_GE(q[0].position.y, blockMin.y - 0.5f) << "glyph " << glyph;
        EXPECT_LE(q[2].position.y, blockMax.y + 0.5f) << "glyph " << glyph;
        if (glyph % 10 == 0) left = blockMin.x - 1.0f;  // the fills start again at the left
        // Compares left edges alone, so neighbouring quads may overlap as long as they keep their
        // order.
        EXPECT_GT(q[0].position.x, left) << "glyph " << glyph << " is left of the one before";
        left = q[0].position.x;
        // Its own part of the page, upright: the bottom edge samples the larger v.
        EXPECT_LT(q[0].uv.x, q[2].uv.x) << "glyph " << glyph;
        EXPECT_GT(q[0].uv.y, q[2].uv.y) << "glyph " << glyph;
        // Works because no two neighbouring characters of "Score:7480" are equal; a text such as
        // "7488" would repeat the same part of the page.
        if (glyph > 0) {
            EXPECT_NE(q[0].uv, v[4 * (glyph - 1)].uv) << "glyph " << glyph;
        }
    }
    // The first glyph starts the block, the last ends it (to a pixel of rounding).
    EXPECT_NEAR(v[0].position.x, blockMin.x, 1.0f);
    // Vertex 4 * 9 + 2 = 38 is the upper-right corner of the tenth glyph, the final "0", in the
    // first layer.
    EXPECT_NEAR(v[4 * 9 + 2].position.x, blockMax.x, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Text, TextByGlyphStyleTest,
                         ::testing::Values(GlyphStyleCase{"Regular", FontStyle::Regular},
                                           GlyphStyleCase{"Bold", FontStyle::Bold},
                                           GlyphStyleCase{"Outlined", FontStyle::BoldOutlined}),
                         [](const auto& info) { return std::string(info.param.name); });

class OverlayTest : public UiFixture {};

TEST_F(OverlayTest, LabelsOfTheLatestFrameAreDrawnAfterTheCanvas) {
    Box("Backdrop", {0, 0}, {1080, 1920})->AddComponent<Image>();
    LabelStyle style;
    style.size = 30;
    style.alignment = TextAnchor::LowerRight;
    style.color = Color{1, 0, 0, 1};

    // Labels are issued after a Step and belong to that frame. The next Step drops "first frame",
    // so the count below is 2 and not 3.
    Step();
    Overlay::Label({100, 100, 400, 200}, "first frame", style);
    Step();
    Overlay::Label({100, 100, 400, 200}, "fps 60", style);
    Overlay::Label({0, 0, 400, 200}, "second", style);
    auto& overlay = scene->Service<Overlay>();
    ASSERT_EQ(overlay.Count(), 2u);
    EXPECT_EQ(overlay.TextOf(0), "fps 60");

    DrawScreen();
    ASSERT_EQ(backend.draws.size(), 3u);  // the canvas's backdrop, then the two labels
    // The backdrop is an image without a texture, which identifies it as the first draw.
    EXPECT_EQ(backend.draws[0].texture, NoTexture);
    const auto& v = backend.draws[1].vertices;
    // Checks x alone: 100 + 400 = 500. The y value is compared with itself, since the top depends
    // on the text's height.
    EXPECT_EQ(v[2].position, glm::vec2(500, v[2].position.y));  // right edge of the rectangle
    EXPECT_EQ(v[0].position.y, 100.0f);                         // bottom edge
    EXPECT_EQ(v[0].color, style.color);

    // A frame that issues nothing shows nothing.
    Step();
    DrawScreen();
    // The one draw left is the backdrop.
    EXPECT_EQ(backend.draws.size(), 1u);
}

} // namespace
