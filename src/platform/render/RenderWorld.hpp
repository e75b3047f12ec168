#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/SortedRegistry.hpp"

class SpriteRenderer;
class ScreenDrawer;
class WorldDrawer;

// Scene service listing what draws: the enabled SpriteRenderers of active objects (they
// add themselves in OnEnable and leave in OnDisable), the WorldDrawers and the ScreenDrawers. Get it with
// scene.Service<RenderWorld>().
class RenderWorld : public SceneService {
public:
    explicit RenderWorld(Scene& scene) : scene(&scene) {}

    void Add(SpriteRenderer* renderer);
    void Remove(SpriteRenderer* renderer);
    // The renderers in drawing order: sorting layer, then order in layer, then creation.
    // Sorts in place, without allocating, only when something changed.
    const std::vector<SpriteRenderer*>& SortedRenderers();
    std::size_t RendererCount() const { return renderers.size(); }
    // Renderers call this when their layer or order changes.
    void MarkUnsorted() { sorted = false; }

    // A drawer added twice is listed once.
    void AddScreenDrawer(ScreenDrawer* drawer) { drawers.Add(drawer); }
    void RemoveScreenDrawer(ScreenDrawer* drawer) { drawers.Remove(drawer); }
    // By ScreenDrawOrder, then registration.
    const std::vector<ScreenDrawer*>& SortedScreenDrawers();

    // Drawn after the sprites of their sorting layer; kept in layer order, then registration.
    void AddWorldDrawer(WorldDrawer* drawer);
    void RemoveWorldDrawer(WorldDrawer* drawer);
    const std::vector<WorldDrawer*>& WorldDrawers() const { return worldDrawers; }

    // Asks SceneRenderer to rasterise the scene's sprites (SpriteWarmup) before it next
    // draws: a level being prepared calls it, so nothing is rasterised in play.
    void RequestWarmup() { warmupRequested = true; }
    bool TakeWarmupRequest() { return std::exchange(warmupRequested, false); }

    Scene& GetScene() const { return *scene; }

private:
    Scene* scene;
    std::vector<SpriteRenderer*> renderers;
    SortedRegistry<ScreenDrawer> drawers{SortedRegistry<ScreenDrawer>::Ties::OldestFirst};
    std::vector<WorldDrawer*> worldDrawers;
    bool sorted = true;
    bool warmupRequested = false;
};
