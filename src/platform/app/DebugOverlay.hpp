#pragma once

#include <string>
#include <vector>

#include "platform/app/ColliderOutlineDrawer.hpp"
#include "platform/app/DebugPanelDrawer.hpp"
#include "platform/app/DebugSwitches.hpp"
#include "platform/app/FrameTimings.hpp"
#include "platform/core/Scene.hpp"

// The developer overlay of a scene (a scene service): its switches, the frame timings
// the application fills while the timings switch is on, and the two screen drawers that
// read them (ColliderOutlineDrawer right over the world, DebugPanelDrawer on top).
// The application sets the switches from --debug and toggles them with F1, F2, F3.
// Panels about the game (pool fill) come from sources registered by name, as the
// report's sections do: the platform knows nothing of the game.
class DebugOverlay : public SceneService {
public:
    explicit DebugOverlay(Scene& scene);

    // Registers (or replaces) the source `name`, shown while `debugSwitch` is on.
    static void AddPanelSource(const std::string& name, DebugSwitch debugSwitch, DebugPanelDrawer::Source source);
    static void RemovePanelSource(const std::string& name);

    DebugSwitches& Switches() { return switches; }
    const DebugSwitches& Switches() const { return switches; }
    // Where the frame loop measures, or nullptr while the timings switch is off (so
    // nothing reads the clock).
    FrameTimings* ActiveTimings() { return switches.IsOn(DebugSwitch::Timings) ? &timings : nullptr; }
    FrameTimings& Timings() { return timings; }
    // Toggles the switches of the keys pressed this frame; timings turned on start over.
    void ApplyKeys();

    DebugPanelDrawer& Panels() { return panels; }

private:
    static std::vector<DebugPanelDrawer::NamedSource>& Sources();

    DebugSwitches switches;
    FrameTimings timings;
    ColliderOutlineDrawer outlines;
    DebugPanelDrawer panels;
};
