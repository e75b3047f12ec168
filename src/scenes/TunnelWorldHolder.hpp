#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

// Owns the tunnel world's prefabs (wall pieces, backdrop pieces, item kinds) for as
// long as its scene object lives, since the pools and the spawner keep pointers to
// them; and keeps the headless report's tunnel sections registered meanwhile.
class TunnelWorldHolder : public Component {
public:
    // Adds a prefab and returns it; its address stays valid while the holder lives.
    const Prefab* Keep(std::unique_ptr<Prefab> prefab);
    std::size_t PrefabCount() const { return prefabs.size(); }

    void RegisterReportSections();
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<Prefab>> prefabs;
    bool reportRegistered = false;
};
