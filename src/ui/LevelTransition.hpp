#pragma once

#include <array>

#include "foundation/LevelBackType.hpp"
#include "foundation/Singleton.hpp"
#include "platform/render/Color.hpp"

class Image;
class RectTransform;

// The way from a won level to the next: a card in the next theme's backdrop colour,
// with her figure drifting down through it, fades in over the screen (below the popups,
// so the level-completed popup closes over it), hides the old level being cleared and
// the new one being built, and fades out while her start animation brings her in. No
// frame cuts from one tunnel to the other. Without a card (scenes built for tests) it
// does nothing.
class LevelTransition : public Singleton<LevelTransition> {
public:
    Image* Card = nullptr;
    Image* Figure = nullptr;
    // The card's colour for the theme the next level plays in, by LevelBackType.
    std::array<Color, 5> ThemeColors{};
    float CoverTime = 0.3f;
    float UncoverTime = 0.45f;
    // How far the figure drifts down the card over the whole way, in canvas units.
    float FigureDrift = 220.0f;

    // Fades the card in (nothing happens when it is up already).
    void Cover();
    // Fades it out from wherever it stands; nothing when it is not up.
    void Uncover();
    bool IsCovering() const;
    // The card's opacity now, 0 when it is down.
    float Opacity() const;

private:
    void Apply(float opacity, float drift);
    Color ThemeColor() const;

    float opacity = 0.0f;
    float drift = 0.0f;
    float figureRestY = 0.0f;
};
