/*
 * Ties a scene's debug switches, timings and two screen drawers together, and keeps the named
 * sources of the panels. The constructor hands the drawers the shared switches and registers both
 * with the RenderWorld. The source list belongs to the current AppContext rather than to the
 * overlay, so sources can be added before an overlay exists, and the right context must be current
 * when they are.
 */
#include "platform/app/DebugOverlay.hpp"

#include <algorithm>

#include "platform/core/AppContext.hpp"
#include "platform/render/RenderWorld.hpp"

DebugOverlay::DebugOverlay(Scene& scene)
    : outlines(scene, switches), panels(scene, switches, timings, Sources()) {
    // Both drawers go with the scene, like the RenderWorld that lists them, and nothing
    // draws during teardown, so they are not unregistered.
    RenderWorld& world = scene.Service<RenderWorld>();
    world.AddScreenDrawer(&outlines);
    world.AddScreenDrawer(&panels);
}

std::vector<DebugPanelDrawer::NamedSource>& DebugOverlay::Sources() {
    struct PanelSources {
        std::vector<DebugPanelDrawer::NamedSource> sources;
    };
    return AppContext::Current().Get<PanelSources>().sources;
}

void DebugOverlay::AddPanelSource(const std::string& name, DebugSwitch debugSwitch, DebugPanelDrawer::Source source) {
    auto& sources = Sources();
    // A known name is overwritten in place, so it keeps its position in the list and no name
    // appears twice.
    const auto it = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.name == name; });
    if (it != sources.end()) {
        it->debugSwitch = debugSwitch;
        it->source = std::move(source);
    } else {
        sources.push_back({name, debugSwitch, std::move(source)});
    }
}

void DebugOverlay::RemovePanelSource(const std::string& name) {
    std::erase_if(Sources(), [&](const auto& s) { return s.name == name; });
}

void DebugOverlay::ApplyKeys() {
    if (switches.ToggleFromKeys().IsOn(DebugSwitch::Timings)) timings.Reset();
}
