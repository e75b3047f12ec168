#pragma once

class DebugPanelList;
class Scene;

// The developer overlay's pool fill ("pools", F2): one panel per ObjectsPool of the
// scene, titled with its object's name, a row per pool: name, copies made, copies idle
// (a warning when none is idle: the next request grows the pool or, fixed, fails).
void AppendPoolFillPanels(Scene& scene, DebugPanelList& panels);
// Registers AppendPoolFillPanels with the overlay, for every scene.
void RegisterPoolFillPanel();
