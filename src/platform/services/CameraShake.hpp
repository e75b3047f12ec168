#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class Camera;

// Shakes the picture of the camera on the same object. Each ShakeOnce adds a shake that
// rises to its magnitude over the fade-in time and dies away over the fade-out time;
// shakes that overlap add up. The motion is smooth noise whose speed is the roughness
// (noise cycles per second), seeded from the game's Random at each ShakeOnce, so a seed
// replays the same shake.
//
// Only the drawing moves (Camera::SetViewOffset): the camera's transform, and all the
// game reads from it, stay where they are, so a shake never changes play.
//
// Switched off, running shakes stop at once and new ones are ignored; ShakeOnce still
// draws its seed, so a seeded run plays the same with shakes on or off. Nothing here
// allocates after Awake.
class CameraShake : public Component {
public:
    // World units of offset per unit of magnitude at full strength.
    float PositionInfluence = 0.02f;
    static constexpr std::size_t MaxShakes = 8;

    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    void SetShakeEnabled(bool value);
    bool ShakeEnabled() const { return enabled; }
    std::size_t ActiveShakes() const { return count; }
    // The offset applied to the picture this frame, in world units.
    glm::vec2 Offset() const { return offset; }

    // The smooth noise behind the motion (pure; tested): -1..1, continuous in t.
    static float Noise(std::uint32_t seed, float t);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Shake {
        float magnitude = 0.0f;
        float roughness = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        float elapsed = 0.0f;
        std::uint32_t seedX = 0;
        std::uint32_t seedY = 0;
    };
    // Strength 0..1 at the shake's elapsed time; below 0 once it is over.
    static float Envelope(const Shake& shake);
    void Apply(glm::vec2 value);

    std::array<Shake, MaxShakes> shakes{};
    std::size_t count = 0;
    bool enabled = true;
    glm::vec2 offset{0.0f};
    Camera* camera = nullptr;
};
