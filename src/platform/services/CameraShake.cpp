/*
 * Moves a camera's view by the sum of several noise-driven offsets. ShakeOnce puts a shake into a
 * fixed array whose first count slots are in use; Update ages them, adds up their offsets, drops
 * the ended ones and hands the sum to the camera through Apply. Each shake carries one seed per
 * axis, so x and y follow different noise.
 */
#include "platform/services/CameraShake.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"

namespace {

// An integer hash (xorshift-multiply) spread to -1..1; integer arithmetic only, so every
// platform computes the same shake.
float Lattice(std::uint32_t seed, std::int32_t i) {
    // The cast comes before the multiplication because unsigned overflow wraps, while signed
    // overflow is undefined.
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(i) * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 24 bits give 0 to 16777215; divided by 8388607 that is 0 to about 2, then shifted to
    // -1 to about 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.0f;
}

std::uint32_t DrawSeed() { return static_cast<std::uint32_t>(Random::Range(0, 0x7FFFFFFF)); }

} // namespace

float CameraShake::Noise(std::uint32_t seed, float t) {
    // Rounding down keeps f from 0 to 1 for negative t as well: -0.25 gives cell -1 and f 0.75.
    const float cell = std::floor(t);
    const float f = t - cell;
    const auto i = static_cast<std::int32_t>(cell);
    // Quintic smoothstep: the motion has no corners where cells meet.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    const float a = Lattice(seed, i);
    return a + (Lattice(seed, i + 1) - a) * s;
}

void CameraShake::Awake() { camera = GetComponent<Camera>(); }

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    const std::uint32_t seedX = DrawSeed();
    const std::uint32_t seedY = DrawSeed();
    if (!enabled || magnitude <= 0.0f) return;
    Shake shake{magnitude, roughness, std::max(fadeInTime, 0.0f), std::max(fadeOutTime, 0.0f), 0.0f, seedX, seedY};
    if (count < MaxShakes) {
        shakes[count++] = shake;
        return;
    }
    // Full: the new shake replaces the one that has run longest.
    auto oldest = std::max_element(shakes.begin(), shakes.end(),
                                   [](const Shake& a, const Shake& b) { return a.elapsed < b.elapsed; });
    *oldest = shake;
}

void CameraShake::SetShakeEnabled(bool value) {
    enabled = value;
    if (enabled) return;
    count = 0;
    Apply(glm::vec2(0.0f));
}

// With a fade-in of 0.5 and a fade-out of 1, the strength is 0.5 at 0.25 s, 1 at 0.5 s, 0.5 at 1 s
// and 0 at 1.5 s, where Update drops the shake.
float CameraShake::Envelope(const Shake& shake) {
    if (shake.elapsed < shake.fadeIn) return shake.elapsed / shake.fadeIn;
    const float out = shake.elapsed - shake.fadeIn;
    if (shake.fadeOut <= 0.0f) return out > 0.0f ? -1.0f : 1.0f;
    return 1.0f - out / shake.fadeOut;
}

void CameraShake::Update() {
    if (count == 0) return;
    const float dt = Time::DeltaTime();
    glm::vec2 sum(0.0f);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Shake& shake = shakes[i];
        shake.elapsed += dt;
        const float strength = Envelope(shake);
        if (strength <= 0.0f) continue;
        const float t = shake.elapsed * shake.roughness;
        const float amplitude = shake.magnitude * PositionInfluence * strength;
        sum += amplitude * glm::vec2(Noise(shake.seedX, t), Noise(shake.seedY, t));
        // kept never passes i, so packing in place overwrites only slots already handled.
        shakes[kept++] = shake;
    }
    count = kept;
    // When the last shake has ended the sum is zero, so this puts the view back before later
    // frames return early.
    Apply(sum);
}

void CameraShake::OnDisable() {
    count = 0;
    Apply(glm::vec2(0.0f));
}

void CameraShake::Apply(glm::vec2 value) {
    offset = value;
    if (camera) camera->SetViewOffset(value);
}
