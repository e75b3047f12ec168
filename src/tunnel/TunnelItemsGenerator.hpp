#pragma once

#include <utility>
#include <vector>

#include "foundation/PooledRef.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

class ObjectsPool;
class TunnelItem;

// Scatters roses, cards and bonuses through each newly built stretch of tunnel, may
// release a hearts card from above once per frame, and discards items left far behind.
// Every item it hands out is a child of its own transform.
class TunnelItemsGenerator : public Component {
public:
    static constexpr int PlacementAttempts = 100;

    ::ObjectsPool* ObjectsPool = nullptr;
    // The item kinds, one template per kind, in a fixed order. Each template's
    // TunnelItem carries the poolName its copies come from.
    std::vector<const Prefab*> ItemTemplates;
    const Prefab* heartsCardTemplate = nullptr;

    // Reserves the working lists, so steady play does not allocate.
    void Awake() override;
    // Sizes the items' lane and spacing from the screen width for a new level.
    void Init();
    // Fills the stretch between the two y values (start above, finish below).
    void BuildNewItems(float bufferZoneStartY, float bufferZoneFinishY);
    void BuildHeartsCard();
    // Takes an item out of play and back to its pool.
    void UtilizeItem(TunnelItem& item);
    void ClearResources();

    float ItemMinX() const { return itemMinX; }
    float ItemMaxX() const { return itemMaxX; }
    float MinRangeBetweenItems() const { return minRangeBetweenItems; }
    // Items in the tunnel now (the spawner's children).
    int ItemCount() const;
    // Placement figures since start-up: items placed, attempts they took, items that found
    // no place in 100 attempts (benchmarks and reports).
    long long PlacedCount() const { return placedCount; }
    long long AttemptCount() const { return attemptCount; }
    long long NotPlacedCount() const { return notPlacedCount; }
    // The batch placed last, in placement order (rarest first), without the items that
    // have gone back to their pools since.
    std::vector<TunnelItem*> LastBatch() const;

    // Configuration faults that would break a level later (no pool, a template without a
    // TunnelItem or whose pool is not configured), one line each.
    std::vector<std::string> ConfigurationProblems() const;

private:
    void FillNewItemsList(float bufferZoneFinishY);
    void PrepareNewItem(const Prefab& itemTemplate);
    void PlaceNewItems(float bufferZoneStartY, float bufferZoneFinishY);
    bool CheckNewPosition(float newItemX, float newItemY, int newItemIndex) const;
    void DeleteOldItems();
    // Sorts newItems by chance, ascending, keeping the order of equal chances.
    void SortNewItemsByChance();
    TunnelItem* TemplateItem(const Prefab& itemTemplate) const;
    TunnelItem* TakeFromPool(const Prefab& itemTemplate);

    float itemMinX = 0.0f;
    float itemMaxX = 0.0f;
    float minRangeBetweenItems = 0.0f;
    // The batch being built, and the one placed before it. A batch hands its list over to
    // lastBatchItems; the two vectors swap so steady play reuses their storage. The last
    // batch is kept across frames, while its items may be collected and handed out again
    // elsewhere: its handles then read as none, and the spacing check leaves them out.
    std::vector<PooledRef<TunnelItem>> newItems;
    std::vector<PooledRef<TunnelItem>> lastBatchItems;
    bool hasLastBatch = false;
    std::vector<TunnelItem*> tempItemsToDelete;
    std::vector<std::pair<float, TunnelItem*>> sortScratch;
    long long placedCount = 0;
    long long attemptCount = 0;
    long long notPlacedCount = 0;
};
