/*
 * Orders the enabled canvases by falling sorting order, leaving equal orders to the registry's
 * newest-first rule.
 */
#include "platform/ui/CanvasRegistry.hpp"

#include "platform/ui/Canvas.hpp"

const std::vector<Canvas*>& CanvasRegistry::TopmostFirst() {
    return canvases.Sorted([](const Canvas& a, const Canvas& b) { return a.SortingOrder() > b.SortingOrder(); });
}
