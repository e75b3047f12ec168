#pragma once

#include "foundation/GameEnums.hpp"
#include "platform/core/Component.hpp"

class Text;

// The combo meter on the HUD: a multiplier of 1 to 10 that the score raises one step
// per 300 points, drawn as the Cheshire cat appearing piece by piece (the grin first),
// and the combo bonus the multiplier reached puts on offer.
class CheshirIndicator : public Component {
public:
    static constexpr int MaxMultiplier = 10;

    // Scene data: the parts of the cat's picture and the "x5" label.
    GameObject* Head = nullptr;
    GameObject* Eyes = nullptr;
    GameObject* Mouth = nullptr;
    GameObject* Ears = nullptr;
    GameObject* Shine = nullptr;
    Text* MultiplierText = nullptr;

    int Multiplier() const { return multiplier; }
    CheshirBonusState ActiveBonus() const { return activeBonus; }

    // Multiplier 1, no offer.
    void ResetCheshir();
    // Raises the multiplier by that many steps, up to MaxMultiplier.
    void IncreaseState(int improveState);

    // The offer for a multiplier (pure; tested as a table).
    static CheshirBonusState BonusFor(int multiplier);

private:
    void UpdateCheshirState();
    void UpdateBonusState();

    // 0 with no offer until the first level starts.
    int multiplier = 0;
    CheshirBonusState activeBonus = CheshirBonusState::None;
};
