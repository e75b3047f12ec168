#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/ParticleRandom.hpp"
#include "platform/render/SpriteRasterSource.hpp"
#include "platform/render/WorldDrawer.hpp"

// The scene's particles: a set of emitters made once, when the scene is built, each
// with its own fixed pool, stepped on the game's frame time and drawn in the world
// right after the sprites of SortingLayer, one draw call per emitter with live
// particles. Particles are presentation only: they draw from their own generator
// (seeded from the game's seed when the system wakes), so a seeded run shows the same
// particles every time and the simulation draws the same numbers with or without them.
// Once made, nothing here allocates.
class ParticleSystem : public Component, public WorldDrawer, public SpriteRasterSource {
public:
    int SortingLayer = 0;

    // Emitters live as long as the system, so the reference may be kept.
    ParticleEmitter& AddEmitter(const ParticleLook& look, int capacity);
    int EmitterCount() const { return static_cast<int>(emitters.size()); }
    ParticleEmitter& Emitter(int index) { return *emitters[static_cast<std::size_t>(index)]; }

    // Fewer particles (each look's ReducedMotionShare) for players who asked for less motion.
    void SetReducedMotion(bool reduced);
    void Seed(std::uint32_t seed) { random.Seed(seed); }
    // Every particle gone, every stream stopped.
    void Clear();
    int LiveCount() const;

    // Steps every emitter by dt (Update passes the frame's time).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int WorldSortingLayer() const override { return SortingLayer; }
    void DrawWorld(RenderBackend& backend, const Camera& camera, glm::ivec2 screenPixels) override;
    void ListRasters(std::vector<SpriteRasterRequest>& out) override;

private:
    ParticleRandom random;
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    bool reducedMotion = false;
};
