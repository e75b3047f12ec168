#pragma once

#include "foundation/GameEnums.hpp"

// The combo bonuses as the things in the level see them: the items ask which run (the
// blast keeps cards away, the rose shower makes roses likelier), the player's controls
// take the bonus on offer. The game manager answers; SceneLink<CheshirBonuses>::Of(scene)
// finds it.
class CheshirBonuses {
public:
    virtual ~CheshirBonuses() = default;
    virtual bool IsCheshirBonusActive(CheshirBonusState state) const = 0;
    // Takes the bonus the combo meter offers, if any.
    virtual void ActivateCheshirBonus() = 0;
};
