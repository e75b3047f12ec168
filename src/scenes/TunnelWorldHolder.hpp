#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"

class ObjectsPool;
class Pool;
class TunnelGenerator;
class TunnelItemsGenerator;

// Owns the tunnel world's prefabs (wall pieces, backdrop pieces, item kinds) for as
// long as its scene object lives, since the pools and the spawner keep pointers to
// them. Keeps the headless report's "pools" and "tunnel" sections registered
// meanwhile, and follows the tunnel pools' use frame by frame for them (the peak
// number of copies in use and the last frame on which a pool grew), so pool sizes can
// be tuned from a headless run, and the most items seen beyond the walls at once.
class TunnelWorldHolder : public Component {
public:
    ObjectsPool* Pools = nullptr;
    const TunnelGenerator* Generator = nullptr;
    const TunnelItemsGenerator* Items = nullptr;

    // Adds a prefab and returns it; its address stays valid while the holder lives.
    const Prefab* Keep(std::unique_ptr<Prefab> prefab);
    std::size_t PrefabCount() const { return prefabs.size(); }

    void RegisterReportSections();

    struct PoolUse {
        const Pool* pool = nullptr;
        int peakInUse = 0;
        int lastSize = 0;
        std::int64_t lastGrowthFrame = -1;  // -1: never grew
    };
    const std::vector<PoolUse>& Use() const { return use; }
    // The most items on one frame of the run that stood outside a wall's outer line
    // beside a standing wall piece: a mover has carried them through the rock.
    int PeakItemsBeyondWalls() const { return peakItemsBeyondWalls; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int ItemsBeyondWalls() const;

    std::vector<std::unique_ptr<Prefab>> prefabs;
    std::vector<PoolUse> use;
    bool reportRegistered = false;
    int peakItemsBeyondWalls = 0;
};
