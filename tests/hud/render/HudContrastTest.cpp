// The HUD read against every tunnel theme, from frames drawn by SDL's renderer
// (offscreen) at the reference resolution in the middle of a level: the progress bar's
// plate stands out 3 : 1 from the world around it (by its dark edge on light pictures,
// its cream ring on dark ones), the bar stands out 3 : 1 from its plate, and the score's
// glyphs 4.5 : 1 from what is beside them. The figures are the tenth percentile of the
// samples, so a few pixels of sparkle cannot carry a theme.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "foundation/LevelBackType.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/GameManager.hpp"
#include "hud/LevelProgressIndicator.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "support/Contrast.hpp"
#include "support/SceneFixture.hpp"
#include "support/ScreenPixels.hpp"
#include "ui/ViewManager.hpp"
#include "ui/screens/GameScreen.hpp"

namespace {

constexpr glm::ivec2 Reference{1080, 1920};
constexpr double LeastBarContrast = 3.0;
constexpr double LeastScoreContrast = 4.5;
// Where the plate's layers lie in from its side, in pixels at the reference size (its
// art: a 4-unit dark edge from 2, a 6-unit cream ring, then the body), and how far out
// the world around it is read; the rounded ends are left out.
constexpr int EdgeIn = 4, RingIn = 9, BodyIn = 20, AroundOut = 5, RoundEnd = 70;

struct Theme {
    const char* name;
    LevelBackType back;
};

double TenthPercentile(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 10];
}

class HudContrastTest : public SceneFixture, public ::testing::WithParamInterface<Theme> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        backend = OpenOffscreenBackend(Reference);
        ASSERT_TRUE(backend);
        RegisterGameScene();
        PlayerData::SetTutorialShowed(true);
        PlayerData::SetCurrentBackType(GetParam().back);
        scene = std::make_unique<Scene>();
        ASSERT_TRUE(SceneManager::LoadSceneNow(*scene, "Game"));
        Step();
        ViewManager::Instance()->GameScreen->Show();
        // The level built, the heroine dropped in and falling.
        Step(240);
        manager = GameManager::Instance();
        ASSERT_TRUE(manager && manager->IsGamePlaying());
        ASSERT_EQ(PlayerData::CurrentBackType(), GetParam().back) << "the level is built in the theme measured";
    }
    void TearDown() override {
        scene.reset();
        RenderBackend::SetActive(nullptr);
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SceneFixture::TearDown();
    }

    double Luminance(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(((Reference.y - 1 - y) * Reference.x + x) * 4);
        return RelativeLuminance(frame[i], frame[i + 1], frame[i + 2]);
    }

    // The on-screen rectangle of a named HUD image, bottom-left origin.
    void BoundsOf(const std::string& name, glm::ivec2& min, glm::ivec2& max) {
        for (Canvas* canvas : scene->FindObjectsOfType<Canvas>()) canvas->Rebuild();
        GameObject* object = scene->Find(name);
        ASSERT_TRUE(object) << name;
        const auto& corners = object->GetComponent<Image>()->ScreenCorners();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        min = glm::ivec2(glm::round(lo));
        max = glm::ivec2(glm::round(hi)) - 1;
    }

    std::unique_ptr<SdlRenderBackend> backend;
    SceneRenderer renderer;
    GameManager* manager = nullptr;
    Pixels frame;
};

TEST_P(HudContrastTest, ProgressBarAndScoreStandOutFromTheTunnel) {
    // Half the level travelled, so the bar shows both its parts.
    manager->ProgressIndicator->SetProgress(-0.5f);
    frame = RenderFrame(*scene, renderer, *backend);
    glm::ivec2 min, max;
    BoundsOf("Progress Plate", min, max);
    if (HasFatalFailure()) return;
    ASSERT_GE(min.x - AroundOut, 0);
    ASSERT_LT(max.x + AroundOut, Reference.x);
    const int middle = (min.y + max.y) / 2;
    const double edge = Luminance(min.x + EdgeIn, middle);
    const double ring = Luminance(min.x + RingIn, middle);
    const double body = Luminance(min.x + BodyIn, middle);
    std::vector<double> around;
    for (int y = min.y + RoundEnd; y <= max.y - RoundEnd; y += 2) {
        for (const int x : {min.x - AroundOut, max.x + AroundOut}) {
            const double world = Luminance(x, y);
            around.push_back(std::max(ContrastRatio(world, edge), ContrastRatio(world, ring)));
        }
    }
    const double plateFigure = TenthPercentile(around);

    glm::ivec2 barMin, barMax;
    BoundsOf("Bar Travelled", barMin, barMax);
    if (HasFatalFailure()) return;
    const int barX = (barMin.x + barMax.x) / 2;
    const double travelled = Luminance(barX, barMax.y - 40);
    const double ahead = Luminance(barX, barMin.y + 40);
    const double barRim = Luminance(barMin.x + 3, barMin.y + 100);
    const double barFigure = std::min({ContrastRatio(travelled, body), ContrastRatio(barRim, body)});

    Text* score = manager->ScoreText;
    ASSERT_TRUE(score);
    GameObject* hud = scene->Find("HUD Canvas");
    ASSERT_TRUE(hud);
    const Pixels alone = DrawAlone(*score, hud->GetComponent<Canvas>()->ScaleFactor(), *backend);
    const std::vector<double> edges = GlyphEdgeContrasts(frame, alone, Reference);
    ASSERT_FALSE(edges.empty()) << "the score puts no ink on the screen";
    const double scoreFigure = TenthPercentile(edges);

    std::cout << GetParam().name << ": progress plate against the tunnel " << plateFigure << " : 1, bar against its plate "
              << barFigure << " : 1 (travelled " << ContrastRatio(travelled, body) << ", ahead's rim "
              << ContrastRatio(barRim, body) << ", ahead " << ContrastRatio(ahead, body) << "), score's glyphs "
              << scoreFigure << " : 1\n";
    EXPECT_GE(plateFigure, LeastBarContrast) << "the progress bar's plate melts into the tunnel";
    EXPECT_GE(barFigure, LeastBarContrast) << "the bar melts into its plate";
    EXPECT_GE(scoreFigure, LeastScoreContrast) << "the score's glyphs melt into what is beside them";
}

INSTANTIATE_TEST_SUITE_P(Themes, HudContrastTest,
                         ::testing::Values(Theme{"Ice", LevelBackType::Ice}, Theme{"Grass", LevelBackType::Grass},
                                           Theme{"Rocks", LevelBackType::Rocks},
                                           Theme{"Dungeon", LevelBackType::Dungeon},
                                           Theme{"DryHills", LevelBackType::DryHills}),
                         [](const ::testing::TestParamInfo<Theme>& info) { return std::string(info.param.name); });

} // namespace
