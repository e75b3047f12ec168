/*
 * Builds debug tables of pool usage from the live ObjectsPool components each time the overlay
 * calls the registered function, and keeps no state between calls.
 */
#include "scenes/PoolFillPanel.hpp"

#include "foundation/ObjectsPool.hpp"
#include "platform/app/DebugOverlay.hpp"
#include "platform/app/DebugPanelList.hpp"
#include "platform/core/Scene.hpp"

void AppendPoolFillPanels(Scene& scene, DebugPanelList& panels) {
    using Style = DebugPanel::CellStyle;
    for (const ObjectsPool* pools : scene.FindObjectsOfType<ObjectsPool>()) {
        // Cells go in row by row across the 3 columns, so each pool must add exactly three or the
        // rows after it shift.
        DebugPanel& panel = panels.Add(pools->GetGameObject().Name(), 3);
        panel.Add("pool", Style::Header);
        panel.Add("made", Style::Header);
        panel.Add("idle", Style::Header);
        for (const Pool* pool : pools->Pools()) {
            panel.Add(pool->PoolName());
            panel.Add(static_cast<long long>(pool->PoolSize()));
            panel.Add(static_cast<long long>(pool->IdleCount()), pool->IdleCount() == 0 ? Style::Warning : Style::Normal);
        }
    }
}

void RegisterPoolFillPanel() { DebugOverlay::AddPanelSource("pools", DebugSwitch::Pools, AppendPoolFillPanels); }
