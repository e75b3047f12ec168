#pragma once

#include "platform/core/Component.hpp"

class Sprite;
class SpriteRenderer;

// An item's picture in the palette the player chose: each time the item comes out of
// its pool it shows Strong (bolder outlines and marks) while the colour-blind palette
// is on, Normal otherwise, so a change in the settings reaches the next items at once.
class ColourBlindLook : public Component {
public:
    SpriteRenderer* Renderer = nullptr;
    const Sprite* Normal = nullptr;
    const Sprite* Strong = nullptr;

    void OnEnable() override;
};
