/*
 * Keeps a scene's emitters and passes stepping, drawing, clearing and reduced motion on to them.
 * Awake seeds the shared generator, Update steps the emitters by the frame's time, and DrawWorld
 * works out one view and hands it to each. While enabled, the component is registered with the
 * scene's RenderWorld, which is how it comes to be drawn.
 */
#include "platform/render/ParticleSystem.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/RenderWorld.hpp"

ParticleEmitter& ParticleSystem::AddEmitter(const ParticleLook& look, int capacity) {
    emitters.push_back(std::make_unique<ParticleEmitter>(look, capacity, random));
    // An emitter added after the setting was switched would otherwise miss it, as SetReducedMotion
    // reaches just those already in the list.
    emitters.back()->SetReducedMotion(reducedMotion);
    return *emitters.back();
}

void ParticleSystem::SetReducedMotion(bool reduced) {
    reducedMotion = reduced;
    for (auto& emitter : emitters) emitter->SetReducedMotion(reduced);
}

void ParticleSystem::Clear() {
    for (auto& emitter : emitters) {
        emitter->Clear();
        emitter->SetRate(0.0f);
    }
}

int ParticleSystem::LiveCount() const {
    int live = 0;
    for (const auto& emitter : emitters) live += emitter->LiveCount();
    return live;
}

void ParticleSystem::Step(float dt) {
    for (auto& emitter : emitters) emitter->Step(dt);
}

void ParticleSystem::Awake() { random.Seed(Random::CurrentSeed()); }

void ParticleSystem::OnEnable() { GetGameObject().GetScene().Service<RenderWorld>().AddWorldDrawer(this); }

void ParticleSystem::OnDisable() {
    // The scene may have no RenderWorld at this point, and then there is nothing to leave.
    if (auto* world = GetGameObject().GetScene().FindService<RenderWorld>()) world->RemoveWorldDrawer(this);
}

void ParticleSystem::Update() { Step(Time::DeltaTime()); }

void ParticleSystem::DrawWorld(RenderBackend& backend, const Camera& camera, glm::ivec2 screenPixels) {
    const ParticleView view = ParticleView::Of(camera, screenPixels);
    for (auto& emitter : emitters) emitter->Draw(backend, view, glm::vec2(screenPixels));
}

void ParticleSystem::ListRasters(std::vector<SpriteRasterRequest>& out) {
    for (const auto& emitter : emitters) {
        if (emitter->Look().Picture) out.push_back({emitter->Look().Picture, emitter->RasterSize()});
    }
}
