#pragma once

#include <string>

#include "foundation/GameEnums.hpp"
#include "platform/render/Color.hpp"
#include "tunnel/items/TunnelItem.hpp"

struct LevelParamsValues;

// A bonus: a life or a timed effect on the heroine. Its chance comes from the level's
// parameters; the combo state does not change it.
class BaseBonus : public TunnelItem {
public:
    // Template data.
    SpriteRenderer* Renderer = nullptr;
    float BonusTime = 0.0f;
    float BonusEffectValue = 1.0f;
    Color BonusCollectSplash = Color::White();

    virtual BonusType Type() const = 0;
    // Width of the picture as a fraction of the screen width (times the ratio correction).
    virtual float BonusSize() const = 0;
    float Time() const { return BonusTime; }
    float EffectValue() const { return BonusEffectValue; }
    Color CollectSplash() const { return BonusCollectSplash; }
    // The picture's bounds size times |x scale|.
    glm::vec2 Size() const;

    float Chance() const override;
    // The rule behind Chance: the level's chance of that kind if it is enabled, else 0
    // (also without a level).
    static float ChanceFor(BonusType type, const LevelParamsValues* level);
    void Collect() override;
    void Init(float x, float y) override;

private:
    std::string itemName;
};
