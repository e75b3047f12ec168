#include "platform/render/RenderWorld.hpp"

#include <algorithm>

#include "platform/render/ScreenDrawer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/WorldDrawer.hpp"

void RenderWorld::Add(SpriteRenderer* renderer) {
    if (std::find(renderers.begin(), renderers.end(), renderer) != renderers.end()) return;
    renderers.push_back(renderer);
    sorted = false;
}

void RenderWorld::Remove(SpriteRenderer* renderer) {
    // Order of the rest is kept, so the list stays sorted.
    renderers.erase(std::remove(renderers.begin(), renderers.end(), renderer), renderers.end());
}

const std::vector<SpriteRenderer*>& RenderWorld::SortedRenderers() {
    if (!sorted) {
        // Instance ids grow with creation, so they break ties deterministically and an
        // unstable (allocation-free) sort is enough.
        std::sort(renderers.begin(), renderers.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            if (a->SortingLayer() != b->SortingLayer()) return a->SortingLayer() < b->SortingLayer();
            if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
            return a->InstanceId() < b->InstanceId();
        });
        sorted = true;
    }
    return renderers;
}

const std::vector<ScreenDrawer*>& RenderWorld::SortedScreenDrawers() {
    // Draw orders may change at any time, so the order is worked out on every call;
    // the lists are short (a canvas or two).
    drawers.MarkUnsorted();
    return drawers.Sorted(
        [](const ScreenDrawer& a, const ScreenDrawer& b) { return a.ScreenDrawOrder() < b.ScreenDrawOrder(); });
}

void RenderWorld::AddWorldDrawer(WorldDrawer* drawer) {
    if (std::find(worldDrawers.begin(), worldDrawers.end(), drawer) != worldDrawers.end()) return;
    const auto after = std::find_if(worldDrawers.begin(), worldDrawers.end(), [&](const WorldDrawer* other) {
        return other->WorldSortingLayer() > drawer->WorldSortingLayer();
    });
    worldDrawers.insert(after, drawer);
}

void RenderWorld::RemoveWorldDrawer(WorldDrawer* drawer) {
    worldDrawers.erase(std::remove(worldDrawers.begin(), worldDrawers.end(), drawer), worldDrawers.end());
}
