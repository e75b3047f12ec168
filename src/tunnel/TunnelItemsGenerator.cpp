/*
 * Fills each new stretch of tunnel with pooled items and takes back those left behind.
 * BuildNewItems works in two halves: each half draws a batch from the templates' chances, sorts it
 * rarest first and tries random spots until one keeps its distance from earlier items. A finished
 * batch moves to lastBatchItems, so the next half, or the next stretch, keeps clear of it. Items
 * are parented to this transform, and the clean-up methods find them by walking its children. Init
 * must run before the first build, since the lane limits and the spacing start at zero.
 */
#include "tunnel/TunnelItemsGenerator.hpp"

#include <cmath>

#include "foundation/ObjectsPool.hpp"
#include "foundation/GameData.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "tunnel/PoolConfiguration.hpp"
#include "tunnel/items/ClockBonus.hpp"
#include "tunnel/items/TunnelItem.hpp"
#include "foundation/ScreenGeometry.hpp"

void TunnelItemsGenerator::Awake() {
    // This is a starting capacity, not a limit: a larger batch still works but makes the lists
    // grow. Both batch lists need it because they swap roles.
    constexpr std::size_t Room = 64;
    newItems.reserve(Room);
    lastBatchItems.reserve(Room);
    sortScratch.reserve(Room);
    tempItemsToDelete.reserve(Room);
}

void TunnelItemsGenerator::Init() {
    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    const float screenWidth = view.ScreenRect().width;
    const float w = screenWidth * GameData::TunnelSafeWidth * view.RatioCorrection();
    itemMinX = -w;
    itemMaxX = w * 0.5f;
    // While this is zero no distance is below it, so the spacing check would accept every spot.
    minRangeBetweenItems = screenWidth * GameData::MinRangeBetweenItems;
}

void TunnelItemsGenerator::BuildNewItems(float bufferZoneStartY, float bufferZoneFinishY) {
    // Old items go back first, so their pools can serve the batches drawn below.
    DeleteOldItems();
    FillNewItemsList(bufferZoneFinishY);
    const float middle = (bufferZoneStartY + bufferZoneFinishY) * 0.5f;
    PlaceNewItems(bufferZoneStartY, middle);
    // The second draw replaces the list left by the swap in PlaceNewItems. For a stretch from -20
    // to -30 the first batch lands between -20 and -25, this one between -25 and -30.
    FillNewItemsList(bufferZoneFinishY);
    PlaceNewItems(middle, bufferZoneFinishY);
}

// Gives the component on the template itself, not a copy, so Chance, BatchMax and poolName can be
// read before anything leaves a pool.
TunnelItem* TunnelItemsGenerator::TemplateItem(const Prefab& itemTemplate) const {
    return itemTemplate.TemplateComponent<TunnelItem>(GetGameObject().GetScene());
}

// Draws one batch. Both halves of a stretch pass the same finish y, so the clock rule treats them
// alike: with a screen height of 10, a stretch ending at -25 gets no clock, one ending at -30 may.
void TunnelItemsGenerator::FillNewItemsList(float bufferZoneFinishY) {
    newItems.clear();
    const float screenHeight = ScreenGeometry::Of(GetGameObject().GetScene()).ScreenRect().height;
    for (const Prefab* itemTemplate : ItemTemplates) {
        TunnelItem* item = itemTemplate ? TemplateItem(*itemTemplate) : nullptr;
        if (!item) continue;
        // No clock in the first three screen heights of the fall.
        if (dynamic_cast<ClockBonus*>(item) && std::abs(bufferZoneFinishY) < 3.0f * screenHeight) continue;
        // Each slot is an independent draw: with BatchMax 3 and a chance of 0.5 a batch gets 0 to
        // 3 copies, 1.5 on average.
        for (int slot = 0; slot < item->BatchMax(); ++slot) {
            if (Random::Value() <= item->Chance()) PrepareNewItem(*itemTemplate);
        }
    }
}

TunnelItem* TunnelItemsGenerator::TakeFromPool(const Prefab& itemTemplate) {
    const TunnelItem* templateItem = TemplateItem(itemTemplate);
    if (!templateItem || !ObjectsPool) return nullptr;
    // The pool reports a missing name or an exhausted fixed pool; the slot stays empty.
    auto* item = ObjectsPool->Take<TunnelItem>(templateItem->poolName, "TunnelItemsGenerator");
    // Becoming a child here is what lets ItemCount, DeleteOldItems and ClearResources find the
    // item later.
    if (item) item->GetTransform().SetParent(&GetTransform(), true);
    return item;
}

void TunnelItemsGenerator::PrepareNewItem(const Prefab& itemTemplate) {
    if (TunnelItem* item = TakeFromPool(itemTemplate)) newItems.emplace_back(item);
}

// Rarest first gives scarce items the emptiest space, so a crowded stretch is more likely to leave
// out a common one. Handles that no longer resolve are dropped on the way.
void TunnelItemsGenerator::SortNewItemsByChance() {
    // An insertion sort: stable, and it needs no buffer (std::stable_sort allocates one
    // on every call), while batches hold a handful of items.
    sortScratch.clear();
    for (const PooledRef<TunnelItem>& item : newItems) {
        // The chance is read once per item, so the whole sort compares fixed values.
        if (TunnelItem* live = item.Get()) sortScratch.emplace_back(live->Chance(), live);
    }
    for (std::size_t i = 1; i < sortScratch.size(); ++i) {
        const auto moving = sortScratch[i];
        std::size_t j = i;
        // The strict comparison keeps equal chances in order: 0.5 (a), 0.1, 0.5 (b) becomes 0.1,
        // 0.5 (a), 0.5 (b).
        while (j > 0 && sortScratch[j - 1].first > moving.first) {
            sortScratch[j] = sortScratch[j - 1];
            --j;
        }
        sortScratch[j] = moving;
    }
    // The list shrinks to the live items before the handles are rewritten, so PlaceNewItems can
    // dereference each entry.
    newItems.resize(sortScratch.size());
    for (std::size_t i = 0; i < sortScratch.size(); ++i) newItems[i].Reset(sortScratch[i].second);
}

void TunnelItemsGenerator::PlaceNewItems(float bufferZoneStartY, float bufferZoneFinishY) {
    SortNewItemsByChance();
    for (std::size_t index = 0; index < newItems.size(); ++index) {
        bool placed = false;
        // The cap keeps a stretch that is too full from looping forever.
        for (int attempt = 0; attempt < PlacementAttempts && !placed; ++attempt) {
            const float x = Random::Range(itemMinX, itemMaxX);
            const float y = Random::Range(bufferZoneStartY, bufferZoneFinishY);
            ++attemptCount;
            // Passing the index limits the check to items already handled; this one and those
            // after it have no spot yet.
            if (CheckNewPosition(x, y, static_cast<int>(index))) {
                newItems[index]->Init(x, y);
                placed = true;
            }
        }
        if (placed) {
            ++placedCount;
        } else {
            // Left where the pool put it (the origin); it still counts in later checks.
            ++notPlacedCount;
            Log::Info("NOT PLACED");
        }
    }
    std::swap(lastBatchItems, newItems);
    // Stays set after ClearResources, which is harmless to the check because the emptied list has
    // nothing to compare.
    hasLastBatch = true;
}

// Accepts a spot exactly at the minimum distance. With a spacing of 2 and an item at (0, 0), the
// spot (1, 1) is about 1.41 away and refused, while (2, 0) passes. Distances use the items'
// current positions, so movement since placement counts.
bool TunnelItemsGenerator::CheckNewPosition(float newItemX, float newItemY, int newItemIndex) const {
    const glm::vec3 p(newItemX, newItemY, 0.0f);
    auto tooClose = [&](const PooledRef<TunnelItem>& handle) {
        const TunnelItem* item = handle.Get();
        return item && glm::distance(p, item->GetTransform().Position()) < minRangeBetweenItems;
    };
    for (int j = 0; j < newItemIndex; ++j) {
        if (tooClose(newItems[static_cast<std::size_t>(j)])) return false;
    }
    if (hasLastBatch) {
        for (const PooledRef<TunnelItem>& item : lastBatchItems) {
            if (tooClose(item)) return false;
        }
    }
    return true;
}

// The handles are resolved at the moment of the call, so the raw pointers are a snapshot and
// should not be kept across frames.
std::vector<TunnelItem*> TunnelItemsGenerator::LastBatch() const {
    std::vector<TunnelItem*> batch;
    for (const PooledRef<TunnelItem>& handle : lastBatchItems) {
        if (TunnelItem* item = handle.Get()) batch.push_back(item);
    }
    return batch;
}

// Makes one chance draw per call. The card skips the spacing check and is not added to a batch, so
// later batches do not keep clear of it either.
void TunnelItemsGenerator::BuildHeartsCard() {
    if (!heartsCardTemplate) return;
    const TunnelItem* templateItem = TemplateItem(*heartsCardTemplate);
    if (!templateItem || Random::Value() > templateItem->Chance()) return;
    TunnelItem* card = TakeFromPool(*heartsCardTemplate);
    if (!card) return;
    const Rect camera = ScreenGeometry::Of(GetGameObject().GetScene()).CameraRect();
    const float x = Random::Range(itemMinX, itemMaxX);
    // Half a camera height above the top edge, so the card starts out of view.
    const float y = camera.YMax() + 0.5f * camera.height;
    card->Init(x, y);
}

void TunnelItemsGenerator::DeleteOldItems() {
    tempItemsToDelete.clear();
    ScreenGeometry& view = ScreenGeometry::Of(GetGameObject().GetScene());
    // Items are left behind upwards, as the view moves down. With the camera top at -100, a screen
    // height of 10 and a trigger value of 0.5, the limit is -95: an item at -94 goes, one at -96
    // stays.
    const float limit = view.CameraRect().YMax() + GameData::TunnelItemDeleteTriggerValue * view.ScreenRect().height;
    for (Transform* child : GetTransform().Children()) {
        if (child->Position().y < limit) continue;
        if (auto* item = child->GetGameObject().GetComponent<TunnelItem>()) tempItemsToDelete.push_back(item);
    }
    // Returning re-parents the items, so it waits until the walk is over.
    for (TunnelItem* item : tempItemsToDelete) UtilizeItem(*item);
}

void TunnelItemsGenerator::UtilizeItem(TunnelItem& item) {
    if (ObjectsPool) ObjectsPool->ReturnObjectToPool(&item.GetGameObject());
}

// Empties the transform by always taking the first child, since each return changes the child
// list. The placement counters keep running.
void TunnelItemsGenerator::ClearResources() {
    Transform& self = GetTransform();
    while (self.ChildCount() > 0) {
        Transform* first = self.GetChild(0);
        if (ObjectsPool) ObjectsPool->ReturnObjectToPool(&first->GetGameObject());
        if (self.ChildCount() > 0 && self.GetChild(0) == first) {
            // Refused by the pools: take it out anyway, or this loop would never end.
            Log::Error("TunnelItemsGenerator: '" + first->GetGameObject().Name() +
                       "' among the items is not a pooled item; it is deactivated and detached");
            first->GetGameObject().SetActive(false);
            first->SetParent(nullptr, true);
        }
    }
    newItems.clear();
    lastBatchItems.clear();
    tempItemsToDelete.clear();
}

// Also counts hearts cards and items that found no place, since both are children too.
int TunnelItemsGenerator::ItemCount() const { return GetTransform().ChildCount(); }

std::vector<std::string> TunnelItemsGenerator::ConfigurationProblems() const {
    std::vector<std::string> problems;
    if (!ObjectsPool) problems.push_back("TunnelItemsGenerator has no ObjectsPool");
    // Stops at the first fault of a template, as each later test needs the earlier one to hold.
    auto check = [&](const Prefab* itemTemplate, const std::string& what) {
        if (!itemTemplate) {
            problems.push_back(what + " is missing");
            return;
        }
        const TunnelItem* item = TemplateItem(*itemTemplate);
        if (!item) {
            // Without a pool the name test is skipped, so that fault is reported once and not
            // again for every template.
            problems.push_back(what + " '" + itemTemplate->Name() + "' has no TunnelItem component");
        } else if (ObjectsPool && !PoolConfiguration::Has(*ObjectsPool, item->poolName)) {
            problems.push_back(what + " '" + itemTemplate->Name() + "': pool '" + item->poolName +
                               "' is not configured: add it to assets/data/pools.json");
        }
    };
    for (std::size_t i = 0; i < ItemTemplates.size(); ++i) check(ItemTemplates[i], "item template " + std::to_string(i));
    check(heartsCardTemplate, "the hearts card template");
    return problems;
}
