// Every drawn frame of a seeded, card-heavy first level, as SDL's renderer draws it
// (offscreen driver), measured for flashes: the hit flash, the camera shake, the bonuses'
// screen looks, the combo effects, the continue offer and its video, the fireworks.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/GameManager.hpp"
#include "gameplay/LevelsManager.hpp"
#include "hud/ScreenFlash.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/RenderBackend.hpp"
#include "scenes/GameScene.hpp"
#include "support/FlashMeter.hpp"
#include "support/Screenshot.hpp"
#include "ui/InterfaceAutoplay.hpp"

namespace {

// Cards of every suit on every stretch of tunnel, at several times the shipped chances.
void MakeCardHeavy(LevelParams& level) {
    level.SpadesCardEnabled = level.ClubsCardEnabled = level.DiamondsCardEnabled = level.HeartsCardEnabled = true;
    level.SpadesCardChance = 0.6f;
    level.ClubsCardChance = 0.45f;
    level.DiamondsCardChance = 0.35f;
    level.HeartsCardChance = 0.01f;
}

void BuildCardHeavyGame(Scene& scene) {
    BuildGameScene(scene);
    // A player who presses the screens' buttons and never steers: card after card hits.
    scene.CreateGameObject("Player")->AddComponent<InterfaceAutoplay>();
    auto* levels = scene.FindObjectOfType<LevelsManager>();
    if (!levels) return;
    if (levels->DefaultLevelParams) MakeCardHeavy(*levels->DefaultLevelParams);
    for (LevelParams* special : levels->SpecialLevelParams) MakeCardHeavy(*special);
}

// The first level and what follows it: its 37.5 seconds of fall after the main screen
// and the tutorial, the hits, the continue with its video.
constexpr int Frames = 2700;
constexpr float FlashingArea = 0.2f;
constexpr int MostFlashesASecond = 3;
constexpr int LongestFlashingFrames = 5 * FlashMeter::FramesPerSecond;

class ScreenFlashesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path dataDir = ScreenshotFolder("screen_flashes");
        SceneManager::Register("game-cards", BuildCardHeavyGame);
        std::vector<std::uint8_t> rgba;
        bool flashShown = false;
        Application::SetFrameObserver([&](std::int64_t, RenderBackend& backend) {
            glm::ivec2 size(0);
            if (backend.ReadScreen(rgba, size)) meter.AddFrame(rgba, size);
            const GameManager* manager = GameManager::Instance();
            const bool shown = manager && manager->ScreenFlash && manager->ScreenFlash->GetGameObject().ActiveSelf();
            if (shown && !flashShown) ++hitFlashes;
            flashShown = shown;
        });
        AppOptions options;
        options.headless = true;
        options.frames = Frames;
        options.seedGiven = true;
        options.seed = 3;
        options.scene = "game-cards";
        options.dataDir = dataDir.string();
        options.width = 270;
        options.height = 480;
        Application app(options);
        exitCode = app.Run();
        Application::SetFrameObserver(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    static inline FlashMeter meter{FlashingArea};
    static inline int hitFlashes = 0;
    static inline int exitCode = -1;
};

TEST_F(ScreenFlashesTest, TheRunIsDrawnAndCardHeavy) {
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(meter.Frames(), Frames) << "every frame was read back";
    EXPECT_GE(hitFlashes, 4) << "cards hit her again and again";
}

TEST_F(ScreenFlashesTest, NoMoreThanThreeFlashesInAnySecondOverAFifthOfTheScreen) {
    ASSERT_EQ(exitCode, 0);
    EXPECT_LE(meter.MostFlashesInASecond(), MostFlashesASecond)
        << "the second ending at frame " << meter.MostFlashesAtFrame();
}

TEST_F(ScreenFlashesTest, NothingFlashesForLongerThanFiveSeconds) {
    ASSERT_EQ(exitCode, 0);
    EXPECT_LE(meter.LongestFlashingFrames(), LongestFlashingFrames);
}

TEST_F(ScreenFlashesTest, NoSaturatedRedFlashesOverAFifthOfTheScreen) {
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(meter.MostRedFlashesInASecond(), 0);
}

} // namespace
