#pragma once

#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/SortedRegistry.hpp"

class Canvas;

// Scene service listing the enabled canvases, for raycasts across all of them. Get it
// with scene.Service<CanvasRegistry>(); canvases add themselves in OnEnable.
class CanvasRegistry : public SceneService {
public:
    explicit CanvasRegistry(Scene&) {}

    void Add(Canvas* canvas) { canvases.Add(canvas); }
    void Remove(Canvas* canvas) { canvases.Remove(canvas); }
    // Topmost first: by sorting order, highest first, then the latest enabled first.
    const std::vector<Canvas*>& TopmostFirst();
    // Canvases call this when their sorting order changes.
    void MarkUnsorted() { canvases.MarkUnsorted(); }

private:
    SortedRegistry<Canvas> canvases{SortedRegistry<Canvas>::Ties::NewestFirst};
};
