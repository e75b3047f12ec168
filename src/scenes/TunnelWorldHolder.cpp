/*
 * Measures how the tunnel world behaves while it runs and turns the figures into two report
 * sections. Start takes one record per tunnel pool, Update raises the peaks frame by frame, and
 * the section builders read them when a report is built. The builders look the scene's objects up
 * afresh, so with a null holder they leave out only what the holder measured.
 */
#include "scenes/TunnelWorldHolder.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/ObjectsPool.hpp"
#include "platform/app/Report.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/TunnelWallPart.hpp"

namespace {

// Every pool of the scene (the tunnel's and any other ObjectsPool), with the tunnel
// pools' peak use and last growth.
nlohmann::json PoolsSection(const TunnelWorldHolder* holder) {
    nlohmann::json section = nlohmann::json::object();
    Scene* scene = Scene::Current();
    if (!scene) return section;
    for (const ObjectsPool* pools : scene->FindObjectsOfType<ObjectsPool>()) {
        for (const Pool* pool : pools->Pools()) {
            section[pool->PoolName()] = {{"made", pool->PoolSize()}, {"idle", pool->IdleCount()}};
        }
    }
    // Records join the counts above by pool name, so pools that share a name share one entry and
    // the later one overwrites it.
    if (holder) {
        for (const TunnelWorldHolder::PoolUse& use : holder->Use()) {
            auto& entry = section[use.pool->PoolName()];
            entry["peakInUse"] = use.peakInUse;
            entry["lastGrowthFrame"] = use.lastGrowthFrame;
        }
    }
    return section;
}

// Whether a wall piece in `wall` stands at height y. Far above the view the pieces are
// handed back a little before the items there, so an item may briefly have no wall.
bool WallStandsAt(const Transform* wall, float y) {
    if (!wall) return false;
    for (const Transform* piece : wall->Children()) {
        const auto* part = piece->GetGameObject().GetComponent<TunnelWallPart>();
        // The piece's position is taken as its centre: a piece at y 10 with height 4 covers 8 to
        // 12, both ends included.
        if (part && std::abs(piece->Position().y - y) <= part->Size().y / 2.0f) return true;
    }
    return false;
}

nlohmann::json TunnelSection(const TunnelWorldHolder* holder) {
    nlohmann::json section = nlohmann::json::object();
    Scene* scene = Scene::Current();
    if (!scene) return section;
    if (const auto* items = scene->FindObjectOfType<TunnelItemsGenerator>()) {
        // The mean covers placed and unplaced items alike: 30 attempts for 8 placed and 2 not
        // placed give 3.0. Before the first item it is 0, which avoids dividing by zero.
        const long long handled = items->PlacedCount() + items->NotPlacedCount();
        section["items"] = items->ItemCount();
        section["itemsPlaced"] = items->PlacedCount();
        section["itemsNotPlaced"] = items->NotPlacedCount();
        section["meanPlacementAttempts"] =
            handled > 0 ? static_cast<double>(items->AttemptCount()) / static_cast<double>(handled) : 0.0;
    }
    if (const auto* generator = scene->FindObjectOfType<TunnelGenerator>()) {
        const auto count = [](const Transform* t) { return t ? t->ChildCount() : 0; };
        section["wallPieces"] = count(generator->LeftWall) + count(generator->RightWall);
        section["backPieces"] = count(generator->Back);
        // A peak over the run, unlike the piece counts above, which are those of the moment.
        if (holder) section["itemsBeyondWalls"] = holder->PeakItemsBeyondWalls();
    }
    return section;
}

}  // namespace

// The vector may move its pointers as it grows, but the prefabs stay where they were allocated, so
// addresses handed out earlier still hold.
const Prefab* TunnelWorldHolder::Keep(std::unique_ptr<Prefab> prefab) {
    prefabs.push_back(std::move(prefab));
    return prefabs.back().get();
}

// Pools has to be set and filled before this runs, since pools added later are not followed.
// Taking the starting size as lastSize keeps the initial fill from counting as growth.
void TunnelWorldHolder::Start() {
    if (!Pools) return;
    for (const Pool* pool : Pools->Pools()) use.push_back({pool, 0, pool->PoolSize(), -1});
}

int TunnelWorldHolder::ItemsBeyondWalls() const {
    if (!Generator || !Items) return 0;
    int outside = 0;
    for (const Transform* item : Items->GetTransform().Children()) {
        const glm::vec3 p = item->Position();
        // The bool adds 1 or 0. An item at x -6 with the left line at -5 counts only if a left
        // piece stands at its height; one exactly on the line does not count.
        if (p.x < Generator->TunnelLeftX()) outside += WallStandsAt(Generator->LeftWall, p.y);
        if (p.x > Generator->TunnelRightX()) outside += WallStandsAt(Generator->RightWall, p.y);
    }
    return outside;
}

void TunnelWorldHolder::Update() {
    peakItemsBeyondWalls = std::max(peakItemsBeyondWalls, ItemsBeyondWalls());
    for (PoolUse& u : use) {
        // Copies in use are those made minus those idle: 12 made and 5 idle give 7.
        u.peakInUse = std::max(u.peakInUse, u.pool->PoolSize() - u.pool->IdleCount());
        if (u.pool->PoolSize() > u.lastSize) {
            u.lastSize = u.pool->PoolSize();
            u.lastGrowthFrame = Time::FrameCount();
        }
    }
}

void TunnelWorldHolder::RegisterReportSections() {
    // The sections hold a liveness-checked reference, so a report built after the world
    // is gone reads nothing instead of a dangling holder.
    Ref<TunnelWorldHolder> self(this);
    Report::AddSection("pools", [self] { return PoolsSection(self.Get()); });
    Report::AddSection("tunnel", [self] { return TunnelSection(self.Get()); });
    reportRegistered = true;
}

void TunnelWorldHolder::OnDestroy() {
    // Sections are removed by name, so a holder that never registered must not take away those of
    // another.
    if (!reportRegistered) return;
    Report::RemoveSection("pools");
    Report::RemoveSection("tunnel");
}
