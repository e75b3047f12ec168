#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

class LevelParams;
class ObjectsPool;
class TunnelItem;

// Scatters roses, cards and bonuses through each newly built stretch of tunnel, may
// release a hearts card from above once per frame, and discards items left far behind.
// Every item it hands out is a child of its own transform.
class TunnelItemsGenerator : public Component {
public:
    ::ObjectsPool* ObjectsPool = nullptr;
    // The item kinds, one template per kind, in a fixed order.
    std::vector<const Prefab*> ItemTemplates;
    const Prefab* heartsCardTemplate = nullptr;

    void Init(const LevelParams& levelParams);
    // Fills the stretch between the two y values (start above, finish below).
    void BuildNewItems(float bufferZoneStartY, float bufferZoneFinishY);
    void BuildHeartsCard();
    // Takes an item out of play and back to its pool.
    void UtilizeItem(TunnelItem& item);
    void ClearResources();
};
