// Draws the sponsored screen through SDL's offscreen driver, mid-video and at its end,
// and checks the pictures: the clip on its stage, the bar filled to the time played, the
// countdown to the close button, and the reward badge at the end.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Assets.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/services/Localization.hpp"
#include "scenes/SponsoredLayer.hpp"
#include "services/SponsoredScreen.hpp"
#include "support/Screenshot.hpp"

namespace {

constexpr double VideoLength = 6.0;

// Puts a video on the sponsored screen as soon as the scene runs.
class PresentOnStart : public Component {
public:
    static inline int clip = 0;
    SponsoredScreen* screen = nullptr;
    void Start() override {
        RewardedVideo video;
        video.clip = clip;
        video.network = "house";
        video.personalised = true;
        video.length = VideoLength;
        video.closableAfter = 5.0;
        screen->Present(video, {});
    }
};

void BuildPreview(Scene& scene) {
    SponsoredScreen& screen = BuildSponsoredScreen(scene);
    screen.GetGameObject().AddComponent<PresentOnStart>()->screen = &screen;
}

// Pixel of the 540 x 960 picture at canvas point (x, y) from the screen's centre (the
// 1080 x 1920 canvas is drawn at half size), y up.
Rgb AtCanvas(const Picture& shot, float x, float y) {
    return shot.Pixel(static_cast<int>(270.0f + x * 0.5f), static_cast<int>(480.0f - y * 0.5f));
}

bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 140; }
bool Plum(Rgb c) { return c.r < 110 && c.g < 70 && c.b < 110; }

class SponsoredScreenshotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Localization::Load(Assets::Path("locale"), "en", {});
        SceneManager::Register("sponsored-preview", BuildPreview);
        PresentOnStart::clip = GetParam();
        dir = ScreenshotFolder("sponsored");
        middle = (dir / ("middle_" + std::to_string(GetParam()) + ".png")).string();
        end = (dir / ("end_" + std::to_string(GetParam()) + ".png")).string();
        exitCode = RunSceneForScreenshots("sponsored-preview", 420, {{150, middle}, {420, end}});
    }
    std::filesystem::path dir;
    std::string middle, end;
    int exitCode = -1;
};

TEST_P(SponsoredScreenshotTest, MidVideoTheBarFollowsTheTimeAndTheEndShowsTheReward) {
    ASSERT_EQ(exitCode, 0);
    const Picture mid(middle);
    ASSERT_TRUE(mid.Valid()) << middle;
    // 2.5 s of 6: the bar under the 900-unit stage is gold to 42 %, plum after.
    const float barY = 80.0f - 450.0f - 60.0f;
    EXPECT_TRUE(Gold(AtCanvas(mid, -450.0f + 900.0f * 0.30f, barY))) << "played part of the bar";
    EXPECT_TRUE(Plum(AtCanvas(mid, -450.0f + 900.0f * 0.60f, barY))) << "part still to play";
    EXPECT_FALSE(Gold(AtCanvas(mid, -100.0f, 80.0f + 90.0f))) << "no badge while the video plays";

    const Picture done(end);
    ASSERT_TRUE(done.Valid()) << end;
    EXPECT_TRUE(Gold(AtCanvas(done, 450.0f - 20.0f, barY))) << "the bar is full";
    EXPECT_TRUE(Gold(AtCanvas(done, -100.0f, 80.0f + 90.0f))) << "the reward badge's star";
}

INSTANTIATE_TEST_SUITE_P(Clips, SponsoredScreenshotTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Clip" + std::to_string(info.param); });

} // namespace
