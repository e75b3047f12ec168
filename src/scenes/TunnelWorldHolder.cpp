#include "scenes/TunnelWorldHolder.hpp"

#include "foundation/ObjectsPool.hpp"
#include "platform/app/Report.hpp"
#include "platform/core/Scene.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"

namespace {

nlohmann::json PoolsSection() {
    nlohmann::json section = nlohmann::json::object();
    Scene* scene = Scene::Current();
    if (!scene) return section;
    for (const ObjectsPool* pools : scene->FindObjectsOfType<ObjectsPool>()) {
        for (const Pool* pool : pools->Pools()) {
            section[pool->PoolName()] = {{"made", pool->PoolSize()}, {"idle", pool->IdleCount()}};
        }
    }
    return section;
}

nlohmann::json TunnelSection() {
    nlohmann::json section = nlohmann::json::object();
    Scene* scene = Scene::Current();
    if (!scene) return section;
    if (const auto* items = scene->FindObjectOfType<TunnelItemsGenerator>()) {
        section["items"] = items->ItemCount();
        section["itemsPlaced"] = items->PlacedCount();
        section["itemsNotPlaced"] = items->NotPlacedCount();
        section["meanPlacementAttempts"] =
            items->PlacedCount() > 0 ? static_cast<double>(items->AttemptCount()) /
                                           static_cast<double>(items->PlacedCount() + items->NotPlacedCount())
                                     : 0.0;
    }
    if (const auto* generator = scene->FindObjectOfType<TunnelGenerator>()) {
        const auto count = [](const Transform* t) { return t ? t->ChildCount() : 0; };
        section["wallPieces"] = count(generator->LeftWall) + count(generator->RightWall);
        section["backPieces"] = count(generator->Back);
    }
    return section;
}

}  // namespace

const Prefab* TunnelWorldHolder::Keep(std::unique_ptr<Prefab> prefab) {
    prefabs.push_back(std::move(prefab));
    return prefabs.back().get();
}

void TunnelWorldHolder::RegisterReportSections() {
    // The sections look the world up when the report is built, so they never reach
    // into a world that is gone.
    Report::AddSection("pools", PoolsSection);
    Report::AddSection("tunnel", TunnelSection);
    reportRegistered = true;
}

void TunnelWorldHolder::OnDestroy() {
    if (!reportRegistered) return;
    Report::RemoveSection("pools");
    Report::RemoveSection("tunnel");
}
