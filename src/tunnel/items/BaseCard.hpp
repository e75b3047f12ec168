#pragma once

#include <string>

#include "gameplay/GameEnums.hpp"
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
    void Collect() override;
    void Init(float x, float y) override;

private:
    std::string itemName;
};
