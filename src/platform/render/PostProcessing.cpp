/*
 * Draws the world into an off-screen target and brings it to the screen blurred, graded or both.
 * BeginWorld has to run before EndWorld, as it settles the owning backend and the world target.
 * EndWorld mixes the world into the history target when blur is on, then Compose grades whichever
 * texture came out. `historyValid` links the steps: whatever makes the history stale clears it,
 * and the next blurred frame starts it again with a plain copy.
 */
#include "platform/render/PostProcessing.hpp"

#include <algorithm>
#include <array>

void PostProcessing::SetMotionBlurEnabled(bool value) {
    // Switching on starts from the current frame, not from a frame shown long ago.
    if (value && !blur.enabled) historyValid = false;
    blur.enabled = value;
}

void PostProcessing::Release() {
    // Textures belong to the backend they were made with; only release them while it
    // is still the one drawing.
    ReleaseThrough(owner && owner == RenderBackend::Active() ? owner : nullptr);
}

// Handles made by another backend mean nothing to this one, so they are forgotten, not released
// through it.
void PostProcessing::ReleaseTargets(RenderBackend& backend) { ReleaseThrough(owner == &backend ? &backend : nullptr); }

void PostProcessing::ReleaseThrough(RenderBackend* backend) {
    ReleaseTarget(backend, worldTarget, worldSize);
    ReleaseTarget(backend, historyTarget, historySize);
    historyValid = false;
}

void PostProcessing::ReleaseTarget(RenderBackend* backend, TextureId& target, glm::ivec2& size) {
    if (target != NoTexture && backend) backend->ReleaseTexture(target);
    target = NoTexture;
    size = glm::ivec2(0);
}

void PostProcessing::OnDestroy() { Release(); }

// A change of size in either target also drops the history, so the blur does not mix frames from
// before and after it.
TextureId PostProcessing::EnsureTarget(RenderBackend& backend, TextureId& target, glm::ivec2& size) {
    const glm::ivec2 wanted = backend.OutputSize();
    if (target != NoTexture && size == wanted) return target;
    if (target != NoTexture) backend.ReleaseTexture(target);
    target = backend.CreateRenderTarget(wanted);
    size = wanted;
    historyValid = false;
    return target;
}

void PostProcessing::BeginWorld(RenderBackend& backend, Color background) {
    // The old handles are dropped without a release, because they belong to the previous backend
    // and could name unrelated textures in this one.
    if (owner != &backend) {
        worldTarget = historyTarget = NoTexture;
        worldSize = historySize = glm::ivec2(0);
        historyValid = false;
        owner = &backend;
    }
    backend.SetRenderTarget(EnsureTarget(backend, worldTarget, worldSize));
    backend.Clear(background);
}

// The v coordinate runs against y: the bottom corners take 1 and the top ones 0, since drawing has
// y up while texture rows run from the top down.
void PostProcessing::DrawFullScreen(RenderBackend& backend, TextureId texture, Color color, BlendMode blend) const {
    const glm::vec2 size(backend.OutputSize());
    const std::array<RenderVertex, 4> quad{{
        {{0.0f, 0.0f}, color, {0.0f, 1.0f}},
        {{size.x, 0.0f}, color, {1.0f, 1.0f}},
        {{size.x, size.y}, color, {1.0f, 0.0f}},
        {{0.0f, size.y}, color, {0.0f, 0.0f}},
    }};
    static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    backend.DrawGeometry(texture, quad, indices, blend);
}

void PostProcessing::Compose(RenderBackend& backend, TextureId source) const {
    if (!grading.enabled) {
        DrawFullScreen(backend, source, Color::White(), BlendMode::Opaque);
        return;
    }
    // out = tint * (c * (x - 0.5) + 0.5), built from fixed-function passes.
    const Color tint = grading.tint.WithAlpha(1.0f);
    const float c = std::clamp(grading.contrast, 0.0f, 2.0f);
    // Alpha stays 1, so `k` scales the colour alone and not the strength of the pass.
    auto scaled = [&](float k) { return Color{tint.r * k, tint.g * k, tint.b * k, 1.0f}; };
    // With contrast 1.5 and a white tint, 0.8 is drawn as it is, falls by 0.25 to 0.55, then gains
    // 0.5 * 0.8 to reach 0.95, which is 1.5 * (0.8 - 0.5) + 0.5.
    if (c >= 1.0f) {
        DrawFullScreen(backend, source, tint, BlendMode::Opaque);
        if (c > 1.0f) {
            // Subtract before adding: the target clamps to 0..1 after every pass, and the
            // other order would clip bright colours at 1 before pulling them back down.
            DrawFullScreen(backend, NoTexture, scaled((c - 1.0f) * 0.5f), BlendMode::Subtract);
            DrawFullScreen(backend, source, scaled(c - 1.0f), BlendMode::Additive);
        }
    } else {
        // Lower contrast needs no subtraction: at 0.5, a value of 0.8 becomes 0.4, and adding 0.25
        // gives 0.65.
        DrawFullScreen(backend, source, scaled(c), BlendMode::Opaque);
        DrawFullScreen(backend, NoTexture, scaled((1.0f - c) * 0.5f), BlendMode::Additive);
    }
}

void PostProcessing::EndWorld(RenderBackend& backend) {
    TextureId source = worldTarget;
    if (blur.enabled) {
        // Comes before the validity test below, because making a new target clears `historyValid`.
        const TextureId history = EnsureTarget(backend, historyTarget, historySize);
        if (backend.ContentGeneration() != historyGeneration) historyValid = false;
        backend.SetRenderTarget(history);
        if (historyValid) {
            const float keep = std::clamp(blur.amount, 0.0f, 0.95f);
            // The history holds the earlier blurred result, so old frames fade step by step: with
            // an amount of 0.5, a frame counts for a half, then a quarter, then an eighth. The cap
            // of 0.95 lets at least a twentieth of each new frame in.
            DrawFullScreen(backend, worldTarget, Color::White().WithAlpha(1.0f - keep), BlendMode::Alpha);
        } else {
            // An opaque copy replaces whatever the texture held, so nothing old shows through.
            DrawFullScreen(backend, worldTarget, Color::White(), BlendMode::Opaque);
            historyValid = true;
            historyGeneration = backend.ContentGeneration();
        }
        source = history;
    } else if (historyTarget != NoTexture) {
        // Grading alone needs no history; the blur starts afresh when it comes back.
        ReleaseTarget(&backend, historyTarget, historySize);
        historyValid = false;
    }
    // Drawing must go back to the screen before Compose, which may be reading the very texture
    // that was the target.
    backend.SetRenderTarget(NoTexture);
    Compose(backend, source);
}
