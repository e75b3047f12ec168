// The developer overlay as SDL's renderer draws it (offscreen driver): collider
// outlines land on the colliders' edges on the real, top-left-origin target.
#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/app/ColliderOutlineDrawer.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/Camera.hpp"
#include "support/Screenshot.hpp"

namespace {

// Black background, a camera 10 units high on 540 x 960 (96 pixels a unit), a solid
// 2 x 2 box left of the centre and a trigger box right of it.
void BuildOutlineScene(Scene& scene) {
    Camera* camera = &Camera::CreateMain(scene, 5.0f);
    camera->SetBackgroundColor(Color::Black());
    for (const auto& [name, x, trigger] : {std::tuple{"solid", -1.5f, false}, std::tuple{"trigger", 1.5f, true}}) {
        GameObject* box = scene.CreateGameObject(name);
        box->GetTransform().SetLocalPosition({x, 1.0f, 0.0f});
        auto* collider = box->AddComponent<Collider2D>();
        collider->SetBox({2.0f, 2.0f});
        collider->SetTrigger(trigger);
    }
}

Rgb Blended(Color c) {
    return {static_cast<int>(c.r * c.a * 255.0f + 0.5f), static_cast<int>(c.g * c.a * 255.0f + 0.5f),
            static_cast<int>(c.b * c.a * 255.0f + 0.5f)};
}

class DebugOverlayScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = ScreenshotFolder("debug_overlay");
        SceneManager::Register("debug-outlines", BuildOutlineScene);
        DebugSwitches colliders;
        colliders.Set(DebugSwitch::Colliders, true);
        exitCode = RunSceneForScreenshots("debug-outlines", 2, {{2, (dir / "outlines.png").string()}}, colliders);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static inline std::filesystem::path dir;
    static inline int exitCode = -1;
};

TEST_F(DebugOverlayScreenshotTest, OutlinesLieOnTheBoxEdgesInTheirColours) {
    ASSERT_EQ(exitCode, 0);
    const Picture shot((dir / "outlines.png").string());
    ASSERT_TRUE(shot.Valid());
    // The solid box spans x 30..222 and rows 288..480 from the top; the trigger box x
    // 318..510 on the same rows.
    const Rgb solid = Blended(ColliderOutlineDrawer::SolidColor);
    const Rgb trigger = Blended(ColliderOutlineDrawer::TriggerColor);
    const Rgb black{0, 0, 0};
    ExpectColour(shot.Pixel(30, 384), solid, "solid box, left edge");
    ExpectColour(shot.Pixel(221, 384), solid, "solid box, right edge");
    ExpectColour(shot.Pixel(126, 288), solid, "solid box, top edge (world y 2, y up)");
    ExpectColour(shot.Pixel(126, 479), solid, "solid box, bottom edge");
    ExpectColour(shot.Pixel(318, 384), trigger, "trigger box, left edge");
    ExpectColour(shot.Pixel(126, 384), black, "inside the solid box: outlines only");
    ExpectColour(shot.Pixel(126, 600), black, "below the boxes");
}

} // namespace
