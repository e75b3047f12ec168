/*
 * Plays a one-shot burst by computing each pose from the colours, scale and places that Awake
 * records, never from the pose before, so replays don't drift. Awake therefore has to run before
 * the other methods. OnEnable rewinds the clock, Update advances it, and both hand a 0..1 progress
 * to Apply, which writes to the sprites.
 */
#include "platform/render/BurstAnimation.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

// Fast at first, slow at the end: halfway through, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is done.
float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

} // namespace

void BurstAnimation::Awake() {
    flash = GetComponent<SpriteRenderer>();
    if (flash) flashColor = flash->GetColor();
    flashScale = GetTransform().LocalScale();
    for (Transform* child : GetTransform().Children()) {
        auto* renderer = child->GetGameObject().GetComponent<SpriteRenderer>();
        if (!renderer) continue;
        pieces.push_back({child, renderer, child->LocalPosition(), child->LocalEulerAngles().z, renderer->GetColor()});
    }
}

void BurstAnimation::OnEnable() {
    elapsed = 0.0f;
    Apply(0.0f);
}

void BurstAnimation::OnDisable() {
    Apply(0.0f);
    // The pieces are children, so they grow with the flash.
    const float growth = flash && StartScale > 0.0f ? std::max(1.0f, EndScale / StartScale) : 1.0f;
    if (flash) flash->SetRasterGrowth(growth);
    for (Piece& piece : pieces) piece.renderer->SetRasterGrowth(growth);
}

void BurstAnimation::Update() {
    // The step that passes Duration still applies progress 1, so the final transparent pose is set
    // before this return takes over.
    if (elapsed >= Duration) return;
    elapsed += Time::DeltaTime();
    Apply(Progress());
}

float BurstAnimation::Progress() const { return Duration > 0.0f ? std::min(elapsed / Duration, 1.0f) : 1.0f; }

void BurstAnimation::Apply(float t) {
    const float out = EaseOutCubic(t);
    if (flash) {
        const float s = StartScale + (EndScale - StartScale) * out;
        GetTransform().SetLocalScale({flashScale.x * s, flashScale.y * s, flashScale.z});
        flash->SetColor(flashColor.WithAlpha(flashColor.a * (1.0f - t)));
    }
    // The pieces stay bright for most of the flight and fade at its end.
    const float pieceAlpha = 1.0f - t * t;
    // With PieceStart 0.15 and t 0.5, way is 0.15 + 0.85 * 0.875, about 0.89 of the rest place.
    const float way = PieceStart + (1.0f - PieceStart) * out;
    for (Piece& piece : pieces) {
        piece.transform->SetLocalPosition(piece.rest * way);
        piece.transform->SetLocalEulerAngles({0.0f, 0.0f, piece.restAngle + PieceSpin * out});
        piece.renderer->SetColor(piece.color.WithAlpha(piece.color.a * pieceAlpha));
    }
}
