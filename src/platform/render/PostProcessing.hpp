#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/RenderBackend.hpp"

// Colour grading: the world's colours are multiplied by tint and spread around mid-grey
// by contrast (1 leaves them; 0 flattens to grey; up to 2). Saturation is not offered:
// SDL's renderer has no per-pixel channel mixing without shaders.
struct ColorGradingSettings {
    bool enabled = false;
    Color tint = Color::White();
    float contrast = 1.0f;
};

// Motion blur: each shown frame keeps `amount` (0..0.95) of the previous shown frame.
struct MotionBlurSettings {
    bool enabled = false;
    float amount = 0.5f;
};

// The post-processing profile of a camera (put it on the main camera's object). With an
// effect switched on, the world is drawn into a target texture and composed onto the
// screen; with none, the world goes straight to the screen and this costs nothing.
//
// Fill rate, in full-screen layers per frame beyond the world itself: grading 1 (2 or 3
// when contrast is not 1), blur 2, both 2 (3 or 4 with contrast).
class PostProcessing : public Component {
public:
    ColorGradingSettings& ColorGrading() { return grading; }
    const ColorGradingSettings& ColorGrading() const { return grading; }
    MotionBlurSettings& MotionBlur() { return blur; }
    const MotionBlurSettings& MotionBlur() const { return blur; }

    // Switches, as the game uses them.
    void SetColorGradingEnabled(bool value) { grading.enabled = value; }
    void SetMotionBlurEnabled(bool value);
    bool AnyEffect() const { return grading.enabled || blur.enabled; }

    // Called by SceneRenderer around the world pass: BeginWorld points drawing at the
    // world target and clears it; EndWorld composes it onto the screen.
    void BeginWorld(RenderBackend& backend, Color background);
    void EndWorld(RenderBackend& backend);
    // Called by SceneRenderer on a frame drawn with no effect on: the screen-sized
    // targets (8 MB each at 1080 x 1920) go until an effect is switched on again, so a
    // bonus that tints or blurs the world for a few seconds does not hold them for the
    // rest of the run.
    void ReleaseTargets(RenderBackend& backend);

    void OnDestroy() override;

private:
    // Makes (or re-makes, when the screen size changed) a screen-sized target.
    TextureId EnsureTarget(RenderBackend& backend, TextureId& target, glm::ivec2& size);
    void DrawFullScreen(RenderBackend& backend, TextureId texture, Color color, BlendMode blend) const;
    void Compose(RenderBackend& backend, TextureId source) const;
    void Release();
    // Releases the targets through `backend` (none: they are only forgotten, their
    // backend being gone or no longer drawing).
    void ReleaseThrough(RenderBackend* backend);
    static void ReleaseTarget(RenderBackend* backend, TextureId& target, glm::ivec2& size);

    ColorGradingSettings grading;
    MotionBlurSettings blur;
    RenderBackend* owner = nullptr;
    TextureId worldTarget = NoTexture;
    TextureId historyTarget = NoTexture;
    glm::ivec2 worldSize{0};
    glm::ivec2 historySize{0};
    bool historyValid = false;
    std::uint64_t historyGeneration = 0;
};
