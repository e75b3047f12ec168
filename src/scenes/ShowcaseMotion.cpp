#include "scenes/ShowcaseMotion.hpp"

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/PostProcessing.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scenes/ShowcaseScene.hpp"

void ShowcaseMotion::Update() {
    const float t = static_cast<float>(Time::TimeSinceStart());
    // Starts part-turned so that a still (frame 60) shows the turn, not the card edge-on.
    if (edgeTurn) edgeTurn->SetLocalEulerAngles({0.0f, 45.0f + t * 90.0f, 0.0f});
    if (tumble) tumble->SetLocalEulerAngles({t * 70.0f, 0.0f, 0.0f});
    if (spin) spin->SetLocalEulerAngles({0.0f, 0.0f, 30.0f + t * 45.0f});
    if (fading) fading->SetOpacity(0.5f + 0.5f * std::cos(t * 2.0f));
    if (animator) {
        const int second = static_cast<int>(t);
        animator->SetInteger("State", second % 3);
        animator->SetInteger("Umbrella", (second / 3) % 2);
    }
    if (!post) return;
    if (Input::GetKeyDown(KeyCode::G)) {
        manual = true;
        post->SetColorGradingEnabled(!post->ColorGrading().enabled);
    }
    if (Input::GetKeyDown(KeyCode::B)) {
        manual = true;
        post->SetMotionBlurEnabled(!post->MotionBlur().enabled);
    }
    if (manual) return;
    // Frame counts, not time, so screenshots of a given frame always see the same phase.
    const auto phase = (Time::FrameCount() / ShowcaseLayout::PhaseFrames) % 4;
    post->SetColorGradingEnabled(phase == 1 || phase == 3);
    post->SetMotionBlurEnabled(phase == 2 || phase == 3);
}
