// The consent notice's long text, drawn by SDL's renderer (offscreen) on phones, a
// tablet-sized phone and a wide desktop window in every shipped language: its ink keeps
// from the edges of its panel the margin the popups' texts keep from theirs, at a size
// still comfortable to read.
#include <cmath>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Assets.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/StartupScenes.hpp"
#include "support/ScreenPixels.hpp"
#include "support/SceneFixture.hpp"

namespace {

// A popup's texts keep 8 % of their panel's width from each side (70 of 860); the
// notice, much the longest text, at least 7 %.
constexpr float PanelTextMargin = 0.07f;
// The smallest text the game draws, as a share of the screen's height.
constexpr float SmallestTextShare = 0.024f;

struct Shape {
    const char* name;
    glm::ivec2 size;
};

struct Box {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Box BoxOf(const Graphic& graphic) {
    Box box;
    for (const glm::vec2& c : graphic.ScreenCorners()) {
        box.min = glm::min(box.min, c);
        box.max = glm::max(box.max, c);
    }
    return box;
}

class ConsentNoticeTest : public SceneFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // As the game does: a wide window shows the portrait play area in its middle.
        Screen::SetPlayAspectRange(GameSceneLayout::TallestPlayAspect, GameSceneLayout::WidestPlayAspect);
        backend = OpenOffscreenBackend(GetParam().size);
        ASSERT_TRUE(backend);
        RegisterStartupScenes();
    }
    void TearDown() override {
        scene.reset();
        RenderBackend::SetActive(nullptr);
        backend.reset();
        Screen::SetPlayAspectRange(0.0f, 1.0e9f);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Localization::Load(Assets::Path("locale"), "en", {});
        SceneFixture::TearDown();
    }

    // Where the label's ink falls drawn alone, in screen pixels (bottom-left origin).
    Box Ink(Text& label, float canvasScale) {
        const Pixels pixels = DrawAlone(label, canvasScale, *backend);
        const glm::ivec2 size = backend->OutputSize();
        Box ink;
        for (int row = 0; row < size.y && !pixels.empty(); ++row) {
            for (int x = 0; x < size.x; ++x) {
                if (pixels[static_cast<std::size_t>((row * size.x + x) * 4)] < 32) continue;
                const glm::vec2 cell(static_cast<float>(x), static_cast<float>(size.y - 1 - row));
                ink.min = glm::min(ink.min, cell);
                ink.max = glm::max(ink.max, cell + glm::vec2(1.0f));
            }
        }
        return ink;
    }

    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_P(ConsentNoticeTest, TheNoticeKeepsThePanelsMarginInEveryLanguage) {
    for (const std::string language : {"en", "de", "es", "fr", "ru", "ja"}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(Localization::Load(Assets::Path("locale"), language, {}), language);
        scene = std::make_unique<Scene>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "GDPR"));
        Step();
        GameObject* notice = scene->Find("Notice");
        GameObject* panel = scene->Find("MainPanel");
        ASSERT_TRUE(notice && panel);
        auto* label = notice->GetComponent<Text>();
        ASSERT_TRUE(label);
        Canvas* canvas = scene->FindObjectOfType<Canvas>();
        canvas->Rebuild();
        const Box ink = Ink(*label, canvas->ScaleFactor());
        ASSERT_LT(ink.min.x, ink.max.x) << "the notice puts ink on the screen";
        const Box frame = BoxOf(*panel->GetComponent<Image>());
        const float margin = PanelTextMargin * (frame.max.x - frame.min.x);
        EXPECT_GE(ink.min.x - frame.min.x, margin) << "close to the panel's left edge";
        EXPECT_GE(frame.max.x - ink.max.x, margin) << "close to the panel's right edge";
        EXPECT_GE(ink.min.y - frame.min.y, margin) << "close to the panel's bottom";
        EXPECT_GE(frame.max.y - ink.max.y, margin) << "close to the panel's top";
        // Inside its own box too (a pixel of slack for anti-aliasing), clear of the
        // question above it and the link below.
        const Box box = BoxOf(*label);
        EXPECT_GE(ink.min.y, std::floor(box.min.y) - 1.0f) << "spills out at the bottom";
        EXPECT_LE(ink.max.y, std::ceil(box.max.y) + 1.0f) << "spills out at the top";
        EXPECT_GE(static_cast<float>(label->DrawnPixelHeight()),
                  std::floor(SmallestTextShare * static_cast<float>(backend->OutputSize().y)))
            << "drawn " << label->DrawnPixelHeight() << " px tall";
        scene.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsentNoticeTest,
                         ::testing::Values(Shape{"Phone540x960", {540, 960}}, Shape{"Phone720x1280", {720, 1280}},
                                           Shape{"Phone1080x1920", {1080, 1920}},
                                           Shape{"Window1920x1080", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
