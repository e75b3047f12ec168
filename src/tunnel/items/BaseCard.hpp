#pragma once

#include <string>

#include "foundation/GameEnums.hpp"

struct LevelParamsValues;
#include "tunnel/items/TunnelItem.hpp"

// A playing card: the hazard. Touching one costs a life. Its chance comes from the
// level's parameters; none appear while the combo blast lasts.
class BaseCard : public TunnelItem {
public:
    // Template data.
    SpriteRenderer* Renderer = nullptr;

    virtual CardType Type() const = 0;
    // The picture's bounds size times |x scale|.
    glm::vec2 Size() const;

    float Chance() const override;
    // The rule behind Chance: 0 while the combo blast lasts or without a level,
    // otherwise the level's chance of that suit if it is enabled, else 0.
    static float ChanceFor(CardType type, const LevelParamsValues* level, bool blast);
    void Collect() override;
    void Init(float x, float y) override;

private:
    std::string itemName;
};
