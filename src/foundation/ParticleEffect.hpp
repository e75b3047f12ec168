#pragma once

// The particle effects of play, each a burst from its own emitter of the scene's
// particle system (ParticleEffects).
enum class ParticleEffect : int {
    // Petals where a rose was caught, tinted by its colour (the variant is the rose's colour).
    RosePetals = 0,
    // Sparks thrown off where a card costs a life.
    CardSparks,
    // A spray where she touches a wall, thrown back into the tunnel.
    WallSpark,
    // Shards of the bubble when it bursts.
    BubbleShards,
    // Paper confetti when the level is won.
    Confetti,
    // A firework's burst of stars, tinted by the variant.
    Firework,
    Count
};
