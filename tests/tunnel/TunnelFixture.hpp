#pragma once

#include <string>

#include "foundation/ObjectsPool.hpp"
#include "scenes/TunnelWorld.hpp"
#include "support/GameFixture.hpp"
#include "tunnel/TunnelGenerator.hpp"
#include "tunnel/TunnelItemsGenerator.hpp"
#include "tunnel/items/TunnelItem.hpp"

// The game world of GameFixture (camera 10 x 5.625 units, H = 10, W = 5.625, ratio
// correction 1) with the tunnel world built from the real assets/data files, the ice
// theme forced, and a level's parameters (`level`) in the game manager's hands, as
// PrepareGame would leave them, without starting a level. The manager owns that copy:
// a PrepareGame releases it.
class TunnelFixture : public GameFixture {
protected:
    static constexpr float H = 10.0f;
    static constexpr float W = 5.625f;

    void SetUp() override {
        GameFixture::SetUp();
        levels->DebugBackType = LevelBackType::Ice;
        BuildTunnelWorld(*scene, *manager);
        generator = manager->TunnelGenerator;
        items = manager->TunnelItemsGenerator;
        pools = generator->ObjectsPool;
        level = Create("Level in play")->AddComponent<LevelParams>();
        manager->LevelParams = level;
    }

    void MoveCameraTo(float y) { cameraHolder->GetTransform().SetPosition({0.0f, y, 0.0f}); }

    // The template of the kind whose pool is `pool` (e.g. "WhiteRoses").
    const Prefab* TemplateOf(const std::string& pool) const {
        for (const Prefab* p : items->ItemTemplates) {
            if (p->TemplateComponent<TunnelItem>(*scene)->poolName == pool) return p;
        }
        return nullptr;
    }
    template <class T>
    T* TemplateItem(const std::string& pool) const {
        return dynamic_cast<T*>(TemplateOf(pool)->TemplateComponent<TunnelItem>(*scene));
    }
    // A copy of a kind straight from its pool, as the spawner would take it.
    TunnelItem* TakeItem(const std::string& pool) {
        GameObject* go = pools->GetObjectFromPool(pool, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        return go ? go->GetComponent<TunnelItem>() : nullptr;
    }

    TunnelGenerator* generator = nullptr;
    TunnelItemsGenerator* items = nullptr;
    ObjectsPool* pools = nullptr;
    LevelParams* level = nullptr;
};
