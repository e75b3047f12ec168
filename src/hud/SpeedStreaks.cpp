#include "hud/SpeedStreaks.hpp"

#include "foundation/ParticleEffects.hpp"
#include "platform/core/Transform.hpp"

void SpeedStreaks::Update() {
    const glm::vec3 at = GetTransform().Position();
    if (ParticleEffects* effects = ParticleEffects::Instance()) effects->Stream({at.x, at.y - Below}, Rate);
    streaming = true;
}

void SpeedStreaks::OnDisable() {
    // During teardown the effects may be gone already; nothing is left to stop then.
    if (!streaming || ParticleEffects::ApplicationIsQuitting()) return;
    streaming = false;
    if (ParticleEffects* effects = ParticleEffects::Instance()) effects->Stream(glm::vec2(0.0f), 0.0f);
}
