#pragma once

#include <glm/glm.hpp>

#include "foundation/PoolObject.hpp"

class SpriteRenderer;
class TunnelItemMover;

// Base of every collectible in the tunnel (roses, cards, bonuses). Pooled; tagged
// "TunnelItem" so the heroine knows to collect it. The spawner reads Chance and
// BatchMax on the template, places copies and calls Init; the heroine calls Collect;
// the combo magnet calls StartMagnetizing.
class TunnelItem : public PoolObject {
public:
    // Probability (0..1, above 1 during the rose shower) with which one spawn slot
    // produces this kind; read at the moment of asking.
    virtual float Chance() const = 0;
    // Spawn slots of this kind per batch.
    virtual int BatchMax() const { return 1; }
    // Called by the heroine when she touches the item; reports to the game manager.
    virtual void Collect() = 0;
    // Places the item at world (x, y, 0), clears the magnet state and re-enables the
    // mover. Family bases rename and size the item first, then call this.
    virtual void Init(float x, float y);

    // The combo magnet takes the item: it stops its own motion for good (until the next
    // Init) and flies to the heroine. A second call changes nothing.
    void StartMagnetizing();
    bool IsMagnetizing() const { return isMagnetizing; }

    // The item's mover (the first of that family on the item), or nullptr.
    TunnelItemMover* Mover() const;

    void Update() override;

protected:
    // Uniform scale making the picture W x widthFraction x rc wide, and the object's
    // name "<Type><Family>"; shared by the family bases' Init.
    void SizeAndName(const SpriteRenderer* renderer, float widthFraction, const std::string& name);

    bool isMagnetizing = false;

private:
    void FollowMagnetizing();
};
