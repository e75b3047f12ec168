#pragma once

class Transform;
struct LevelParamsValues;

// The level in play as the things in it see it: the heroine, her steering, the tunnel's
// items and their movers read its state, its speed, its parameters and where she is.
// The game manager answers; SceneLink<LevelPlay>::Of(scene) finds it.
class LevelPlay {
public:
    virtual ~LevelPlay() = default;
    virtual bool IsGamePlaying() const = 0;
    virtual bool IsGamePaused() const = 0;
    // The fraction of their speeds the heroine and the item movers run at.
    virtual float LevelSpeed() const = 0;
    // The parameter set of the level in play; nullptr before one is prepared.
    virtual const LevelParamsValues* Params() const = 0;
    // Where she is, for what flies to her or follows her; nullptr without her.
    virtual const Transform* MirelTransform() const = 0;
};
