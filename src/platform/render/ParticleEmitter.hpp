#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.hpp"
#include "platform/render/ParticleLook.hpp"
#include "platform/render/QuadBatch.hpp"

class Camera;
class ParticleRandom;
class RenderBackend;

// Where the world lies on the screen for one frame: world point p lands at
// (p - Centre) * PixelsPerUnit + HalfScreen pixels (bottom-left origin).
struct ParticleView {
    glm::vec2 Centre{0.0f};
    glm::vec2 PixelsPerUnit{1.0f};
    glm::vec2 HalfScreen{0.0f};

    static ParticleView Of(const Camera& camera, glm::ivec2 screenPixels);
};

// A fixed pool of particles of one look, born in bursts or at a steady rate, stepped
// and batched into one draw call. Its storage is reserved when it is made, so neither
// births, steps nor draws allocate; a burst into a full pool births what fits.
class ParticleEmitter {
public:
    ParticleEmitter(const ParticleLook& look, int capacity, ParticleRandom& random);

    const ParticleLook& Look() const { return look; }
    int Capacity() const { return capacity; }
    int LiveCount() const { return static_cast<int>(particles.size()); }

    // Births `count` particles (times the share, when motion is reduced) around `at`,
    // their colours multiplied by `tint` and their launch velocities offset by `carried`.
    void Burst(glm::vec2 at, int count, Color tint = Color::White(), glm::vec2 carried = glm::vec2(0.0f));
    // A steady stream of `perSecond` particles from the emitter's position (0 stops it;
    // the particles in flight live on).
    void SetRate(float perSecond) { rate = perSecond; }
    float Rate() const { return rate; }
    void SetPosition(glm::vec2 at) { position = at; }
    void SetTint(Color value) { tint = value; }
    // The share of the births kept: 1 normally, the look's ReducedMotionShare when the
    // player asked for reduced motion.
    void SetReducedMotion(bool reduced) { share = reduced ? look.ReducedMotionShare : 1.0f; }

    // Ages, moves and retires the particles, then births the stream's share for dt.
    void Step(float dt);
    // The live particles' quads as seen through `view`, those wholly off screen skipped.
    void AppendQuads(const ParticleView& view, glm::vec2 screen, QuadBatch& batch) const;
    // Appends to this emitter's own batch and draws it in one call.
    void Draw(RenderBackend& backend, const ParticleView& view, glm::vec2 screen);
    // The texture size of the look's sprite (its longer side RasterPixels).
    glm::ivec2 RasterSize() const;
    void Clear() { particles.clear(); }

    // For tests: the particles' world positions and current opacities.
    template <class Visit>
    void ForEachParticle(Visit&& visit) const {
        for (const Particle& p : particles) visit(p.position, CurrentColor(p).a);
    }

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float lifetime;
        float angle;
        float spin;
        float size;
        Color tint;
    };
    void Birth(glm::vec2 at, Color colour, glm::vec2 carried);
    // How many of `wanted` births the share keeps, carrying the fraction to the next call.
    int Kept(float wanted);
    Color CurrentColor(const Particle& p) const;

    ParticleLook look;
    int capacity;
    ParticleRandom* random;
    std::vector<Particle> particles;
    QuadBatch batch;
    glm::vec2 position{0.0f};
    glm::vec2 halfShape{0.5f};
    Color tint = Color::White();
    float rate = 0.0f;
    float share = 1.0f;
    float owed = 0.0f;
};
