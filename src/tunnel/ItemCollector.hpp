#pragma once

class BaseBonus;
class BaseCard;
class BaseRose;

// Where the tunnel's items report that the heroine took them: the game manager scores
// them, plays their effects and hands them back to their pools.
// SceneLink<ItemCollector>::Of(scene) finds it.
class ItemCollector {
public:
    virtual ~ItemCollector() = default;
    virtual void NotifyRoseCollected(BaseRose& rose) = 0;
    virtual void NotifyCardCollected(BaseCard& card) = 0;
    virtual void NotifyBonusCollected(BaseBonus& bonus) = 0;
};
