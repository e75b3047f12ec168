#pragma once

#include <string>

#include "foundation/GameEnums.hpp"
#include "tunnel/items/TunnelItem.hpp"

// A rose: points when collected. Plentiful; the combo rose shower triples its chance.
class BaseRose : public TunnelItem {
public:
    // Template data.
    SpriteRenderer* Renderer = nullptr;
    float RoseChance = 0.0f;
    int RoseBatchMax = 1;
    int RoseScore = 0;

    virtual RoseType Type() const = 0;
    int Score() const { return RoseScore; }
    // The picture's bounds size times |x scale|.
    glm::vec2 Size() const;

    float Chance() const override;
    // The rule behind Chance: the base chance, tripled during the combo rose shower (it
    // may then exceed 1, and every slot produces a rose).
    static float ChanceWith(float roseChance, bool roseShower);
    int BatchMax() const override { return RoseBatchMax; }
    void Collect() override;
    void Init(float x, float y) override;

private:
    std::string itemName;
};
