#pragma once

#include "platform/core/Component.hpp"

class SpriteRenderer;

// Fits a world-space sprite (a full-screen picture) to the main camera's view once, when
// its object is created: scaled by Fit against ViewManager::ScreenRect, then placed by
// Anchor. An object without a sprite renderer logs "FullscreenSprite, Renderer not
// found" and is left alone. Only MiddleCenter moves the sprite (to its parent's
// origin); the other anchors and the margins are kept as scene data.
class LayoutableSprite : public Component {
public:
    enum class FitType { None = 0, FitWidth = 1, FitHeight = 2, FitMinimal = 3, Fill = 4 };
    enum class AnchorType {
        None = 0,
        TopLeft = 1,
        TopCenter = 2,
        TopRight = 3,
        MiddleLeft = 4,
        MiddleCenter = 5,
        MiddleRight = 6,
        BottomLeft = 7,
        BottomCenter = 8,
        BottomRight = 9
    };

    FitType Fit = FitType::None;
    AnchorType Anchor = AnchorType::None;
    float AnchorMarginX = 0.0f;
    float AnchorMarginY = 0.0f;
    SpriteRenderer* Renderer = nullptr;

    void Awake() override;
    void SetFit();
    void SetAnchor();
};
