#pragma once

class GameManager;
class Scene;

// The particles of play: the scene's ParticleSystem with an emitter for each
// ParticleEffect and the speed streaks, ParticleEffects pointing at them, the streaks on
// the fast-fall effect and the celebration on the finish's fireworks.
void BuildGameParticles(Scene& scene, GameManager& manager);
