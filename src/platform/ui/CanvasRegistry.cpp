#include "platform/ui/CanvasRegistry.hpp"

#include <algorithm>

#include "platform/ui/Canvas.hpp"

void CanvasRegistry::Add(Canvas* canvas) {
    entries.push_back({canvas, nextSequence++});
    sorted = false;
}

void CanvasRegistry::Remove(Canvas* canvas) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.canvas == canvas; }),
                  entries.end());
    sorted = false;
}

const std::vector<Canvas*>& CanvasRegistry::TopmostFirst() {
    if (sorted) return order;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) {
            return a.canvas->SortingOrder() > b.canvas->SortingOrder();
        }
        return a.sequence > b.sequence;
    });
    order.clear();
    for (const Entry& e : entries) order.push_back(e.canvas);
    sorted = true;
    return order;
}
