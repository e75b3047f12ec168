/*
 * Tests camera shakes from the noise that drives them to the offset the camera shows. The fixture
 * puts a CameraShake on the main camera; ShakeOnce starts a shake, and stepping the scene moves it
 * along until it fades out. Shakes draw from the shared random generator, so tests that compare
 * runs seed it first.
 */
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/services/CameraShake.hpp"
#include "support/SceneFixture.hpp"

namespace {

class CameraShakeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        camera = &Camera::CreateMain(*scene, 5.0f);
        shake = camera->GetGameObject().AddComponent<CameraShake>();
    }
    // The largest offset over the next frames.
    float Peak(int frames) {
        float peak = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            peak = std::max(peak, glm::length(shake->Offset()));
        }
        return peak;
    }
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST(CameraShakeNoiseTest, SmoothAndWithinOneEitherWay) {
    float previous = CameraShake::Noise(7, 0.0f);
    // Samples 0.005 apart cover the times from 0 to 20.
    for (int i = 1; i <= 4000; ++i) {
        const float v = CameraShake::Noise(7, static_cast<float>(i) * 0.005f);
        ASSERT_LE(std::fabs(v), 1.0f);
        ASSERT_LT(std::fabs(v - previous), 0.05f) << "no jumps between close times";
        previous = v;
    }
    EXPECT_NE(CameraShake::Noise(7, 3.5f), CameraShake::Noise(8, 3.5f)) << "the seed picks the motion";
}

TEST_F(CameraShakeTest, RisesThenDiesAwayMovingOnlyThePicture) {
    shake->ShakeOnce(8.0f, 8.0f, 0.1f, 1.0f);
    const float peak = Peak(30);
    EXPECT_GT(peak, 0.0f);
    // Both axes can reach the limit at once, and the length of that diagonal is the limit times
    // the square root of two.
    EXPECT_LE(peak, 8.0f * shake->PositionInfluence * std::sqrt(2.0f)) << "at most the magnitude on each axis";
    EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0.0f)) << "the transform stays";
    EXPECT_EQ(camera->ViewOffset(), shake->Offset());
    // With the 30 frames already measured this makes 70, enough to outlast 0.1 + 1.0 seconds of
    // shake.
    Step(40);
    EXPECT_EQ(shake->ActiveShakes(), 0u) << "over after fade-in plus fade-out";
    EXPECT_EQ(shake->Offset(), glm::vec2(0.0f));
}

TEST_F(CameraShakeTest, ASeedReplaysTheSameShake) {
    auto run = [this] {
        Random::Seed(42);
        shake->ShakeOnce(4.0f, 4.0f, 0.1f, 1.0f);
        Step(10);
        return shake->Offset();
    };
    const glm::vec2 first = run();
    // Lets the first shake end, as one still running would add to the second and change its
    // offset.
    Step(80);
    EXPECT_EQ(run(), first);
}

TEST_F(CameraShakeTest, SwitchedOffItStopsAndIgnoresShakesButDrawsTheSameRandoms) {
    shake->ShakeOnce(8.0f, 8.0f, 0.1f, 1.0f);
    Step(3);
    shake->SetShakeEnabled(false);
    EXPECT_EQ(shake->ActiveShakes(), 0u);
    EXPECT_EQ(camera->ViewOffset(), glm::vec2(0.0f));
    Random::Seed(5);
    shake->ShakeOnce(8.0f, 8.0f, 0.1f, 1.0f);
    // The next random value shows how many the shake drew: after the same seed, it matches only if
    // both calls took equally many.
    const float afterOff = Random::Value();
    EXPECT_EQ(Peak(20), 0.0f);
    shake->SetShakeEnabled(true);
    Random::Seed(5);
    shake->ShakeOnce(8.0f, 8.0f, 0.1f, 1.0f);
    EXPECT_EQ(Random::Value(), afterOff) << "a seeded run plays the same with shakes off";
}

TEST_F(CameraShakeTest, OverlappingShakesAddUpToTheCapacity) {
    // No frame passes between the calls, so no shake ends early, and the three beyond the capacity
    // must not raise the count.
    for (std::size_t i = 0; i < CameraShake::MaxShakes + 3; ++i) shake->ShakeOnce(1.0f, 4.0f, 0.0f, 1.0f);
    EXPECT_EQ(shake->ActiveShakes(), CameraShake::MaxShakes);
}

} // namespace
