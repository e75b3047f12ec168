#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Scene.hpp"

class Canvas;

// Scene service listing the enabled canvases, for raycasts across all of them. Get it
// with scene.Service<CanvasRegistry>(); canvases add themselves in OnEnable.
class CanvasRegistry : public SceneService {
public:
    explicit CanvasRegistry(Scene&) {}

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Topmost first: by sorting order, highest first, then the latest enabled first.
    const std::vector<Canvas*>& TopmostFirst();
    // Canvases call this when their sorting order changes.
    void MarkUnsorted() { sorted = false; }

private:
    struct Entry {
        Canvas* canvas;
        std::uint64_t sequence;
    };
    std::vector<Entry> entries;
    std::vector<Canvas*> order;
    std::uint64_t nextSequence = 1;
    bool sorted = true;
};
