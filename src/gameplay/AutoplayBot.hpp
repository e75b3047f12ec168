#pragma once

#include "foundation/GameEnums.hpp"
#include "gameplay/BotPlanner.hpp"
#include "platform/core/Component.hpp"

class Mirel;
class TunnelItem;
class TunnelItemsGenerator;

// Plays the game through the same Input the player's fingers and keys feed: each frame
// it takes the spawner's live items near the heroine, foresees where each will be over
// the next second or so, lets the planner pick the steering that collects most and
// hits no card, and holds the left or right arrow key accordingly. It takes the combo
// bonus on offer by clicking its button, as a player's press would: a missing life or
// a blast at once, the rose shower and the heart at the top of their multipliers, and
// whatever is offered when a card hit it cannot steer clear of would throw the combo
// away. Used by headless runs (--autoplay) and as an attract mode in the window.
// Allocates nothing per frame once its lists have grown to the tunnel's size.
class AutoplayBot : public Component {
public:
    // How far above and below her the bot looks at items, in screen heights.
    static constexpr float LookAhead = 0.8f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The steering (-1 left, 0 none, 1 right) chosen for the world as it stands now;
    // exposed for tests.
    int ChooseSteering();
    // Whether the offered combo bonus is worth taking now, at that multiplier, with a
    // life missing or not, and with a card hit ahead that steering cannot avoid.
    static bool WorthTaking(CheshirBonusState offer, int multiplier, bool lifeMissing, bool hitAhead);

private:
    BotHeroine Describe(const Mirel& mirel) const;
    void GatherItems(const Mirel& mirel, const TunnelItemsGenerator& spawner);
    void AddItem(const TunnelItem& item);
    float ValueOf(const TunnelItem& item) const;
    void Hold(bool left, bool right);
    void TakeComboWhenWorthIt() const;

    BotPlanner planner;
    int steering = 0;
    bool holdingLeft = false;
    bool holdingRight = false;
};
