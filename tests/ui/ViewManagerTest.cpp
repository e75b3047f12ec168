/*
 * Checks the screen geometry ViewManager reports against worked numbers, and that it keeps what it
 * first computed. Each test sets the screen size before its first read, since a later resize no
 * longer changes the ratio.
 */
#include "platform/render/Camera.hpp"
#include "support/SceneFixture.hpp"
#include "ui/ViewManager.hpp"

namespace {

struct RatioCase {
    int width, height;
    float ratio, correction;
};

class ScreenGeometryTest : public SceneFixture, public ::testing::WithParamInterface<RatioCase> {
protected:
    Camera* MakeCamera(float halfHeight) { return &Camera::CreateMain(*scene, halfHeight); }
};

// In the rows below the correction is 1 at ratio 0.5625 and 0.469 / ratio at the wider ones: 1000
// / 1500 gives 0.469 / 0.6667 = 0.7035.
TEST_P(ScreenGeometryTest, RatioAndCorrection) {
    const RatioCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    ViewManager* view = ViewManager::Instance();
    EXPECT_NEAR(view->ScreenRatio(), c.ratio, 1e-5f);
    EXPECT_NEAR(view->RatioCorrection(), c.correction, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGeometryTest,
                         ::testing::Values(RatioCase{1080, 1920, 0.5625f, 1.0f},
                                           RatioCase{1536, 2048, 0.75f, 0.6253333f},
                                           RatioCase{570, 1000, 0.57f, 0.469f / 0.57f},
                                           RatioCase{1000, 1500, 2.0f / 3.0f, 0.7035f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(ScreenGeometryTest, ScreenRectIsCachedWhileCameraRectFollowsTheCamera) {
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera(5.0f);
    ViewManager* view = ViewManager::Instance();
    const Rect first = view->ScreenRect();
    // Half-height 5 gives a view 10 units high and 10 * 0.5625 = 5.625 wide; centred on x = 0, its
    // left edge is -2.8125.
    EXPECT_NEAR(first.height, 10.0f, 1e-5f);
    EXPECT_NEAR(first.width, 5.625f, 1e-5f);
    EXPECT_NEAR(first.x, -2.8125f, 1e-5f);

    // The move has to come after the first ScreenRect() call, or there would be no earlier
    // rectangle to keep.
    camera->GetTransform().SetPosition({0, -100, 0});
    EXPECT_EQ(view->ScreenRect(), first);
    const Rect moved = view->CameraRect();
    EXPECT_NEAR(moved.y, first.y - 100.0f, 1e-4f);
    EXPECT_NEAR(moved.width, first.width, 1e-5f);
}

TEST_F(ScreenGeometryTest, CacheIgnoresLaterScreenChanges) {
    Screen::SetSize(1080, 1920);
    ViewManager* view = ViewManager::Instance();
    const float ratio = view->ScreenRatio();
    // Computed afresh, the ratio would now be 1.7778.
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(view->ScreenRatio(), ratio);
}

} // namespace
