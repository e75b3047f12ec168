#pragma once

#include "heroine/BotPlanner.hpp"
#include "platform/core/Component.hpp"

class Mirel;
class TunnelItem;
class TunnelItemsGenerator;

// Plays the game through the same Input the player's fingers and keys feed: each frame
// it takes the spawner's live items near the heroine, foresees where each will be over
// the next second or so, lets the planner pick the steering that collects most and
// hits no card, and holds the left or right arrow key accordingly. Used by headless
// runs (--autoplay) and as an attract mode in the window. Allocates nothing per frame
// once its lists have grown to the tunnel's size.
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

private:
    BotHeroine Describe(const Mirel& mirel) const;
    void GatherItems(const Mirel& mirel, const TunnelItemsGenerator& spawner);
    void AddItem(const TunnelItem& item);
    float ValueOf(const TunnelItem& item) const;
    void Hold(bool left, bool right);

    BotPlanner planner;
    int steering = 0;
    bool holdingLeft = false;
    bool holdingRight = false;
};
