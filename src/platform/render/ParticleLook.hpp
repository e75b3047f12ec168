#pragma once

#include <glm/glm.hpp>

#include "platform/render/Color.hpp"
#include "platform/render/ParticleCurve.hpp"
#include "platform/render/RenderBackend.hpp"

class Sprite;

// How the particles of one emitter are born and live, in world units, seconds and
// degrees. Every "Min/Max" pair is drawn uniformly for each particle at its birth.
struct ParticleLook {
    const Sprite* Picture = nullptr;
    // The pixel size the sprite is rasterised at once; particles scale that texture.
    int RasterPixels = 48;
    BlendMode Blend = BlendMode::Alpha;

    float LifetimeMin = 0.5f, LifetimeMax = 1.0f;
    // Launch speed and direction (0 degrees points along +x, 90 up).
    float SpeedMin = 1.0f, SpeedMax = 2.0f;
    float AngleMin = 0.0f, AngleMax = 360.0f;
    // Particles are born this far from the emission point, in a random direction.
    float SpreadRadius = 0.0f;
    // Added to the velocity every second (world units per second squared).
    glm::vec2 Gravity{0.0f};
    // The fraction of the velocity lost per second (0 keeps it; 3 loses most in a second).
    float Drag = 0.0f;
    // Turning speed; the starting angle is random when RandomRotation is set.
    float SpinMin = 0.0f, SpinMax = 0.0f;
    bool RandomRotation = true;
    // The sprite's longer side at scale 1, times Scale over the life.
    float SizeMin = 0.2f, SizeMax = 0.3f;
    ParticleCurve<float> Scale{1.0f};
    // Multiplies the sprite's colours and the burst's tint; alpha is opacity.
    ParticleCurve<Color> Tint{Color::White()};
    // Stretches each quad along its flight by this many seconds of its velocity (speed
    // streaks); 0 keeps the sprite's shape and turns it by its spin instead.
    float StretchSeconds = 0.0f;
    // The share of the particles kept when the player asks for reduced motion (0: none).
    float ReducedMotionShare = 0.3f;
};
