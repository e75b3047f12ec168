#include "hud/FinishCelebration.hpp"

#include <array>

#include "foundation/AudioManager.hpp"
#include "foundation/ParticleEffects.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

namespace {

// When each firework bursts, and where, in fractions of the view from its centre; the
// first goes off with the confetti, the rest walk around the view so no two follow
// each other in the same place.
struct Firework {
    float at;
    glm::vec2 place;
};
constexpr std::array<Firework, 9> Show{{{0.0f, {0.0f, 0.12f}},
                                        {0.3f, {-0.28f, 0.26f}},
                                        {0.55f, {0.3f, 0.18f}},
                                        {0.85f, {-0.12f, -0.05f}},
                                        {1.15f, {0.22f, 0.34f}},
                                        {1.45f, {-0.3f, 0.02f}},
                                        {1.8f, {0.1f, 0.24f}},
                                        {2.2f, {-0.2f, 0.32f}},
                                        {2.6f, {0.26f, -0.02f}}}};
// Confetti falls from a row along the top of the view.
constexpr int ConfettiRows = 5;

} // namespace

void FinishCelebration::OnEnable() {
    fired = 0;
    elapsed = 0.0f;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::FinishChime);
    ParticleEffects* effects = ParticleEffects::Instance();
    if (!effects) return;
    const glm::vec3 centre = GetTransform().Position();
    for (int i = 0; i < ConfettiRows; ++i) {
        const float x = (static_cast<float>(i) / (ConfettiRows - 1) - 0.5f) * ViewWidth * 0.8f;
        effects->Burst(ParticleEffect::Confetti, {centre.x + x, centre.y + ViewHeight * 0.42f});
    }
}

void FinishCelebration::Update() {
    if (fired >= static_cast<int>(Show.size())) return;
    elapsed += Time::DeltaTime();
    ParticleEffects* effects = ParticleEffects::Instance();
    const glm::vec3 centre = GetTransform().Position();
    while (fired < static_cast<int>(Show.size()) && Show[static_cast<std::size_t>(fired)].at <= elapsed) {
        const glm::vec2 place = Show[static_cast<std::size_t>(fired)].place * glm::vec2(ViewWidth, ViewHeight);
        if (effects) effects->Burst(ParticleEffect::Firework, glm::vec2(centre) + place, fired);
        ++fired;
    }
}
