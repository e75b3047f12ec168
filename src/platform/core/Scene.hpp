#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AppContext.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/HierarchyGuard.hpp"
#include "platform/core/OrderedComponentList.hpp"

// A per-scene engine system (contacts, rendering lists...) created on first use and
// torn down with the scene, after every object is gone.
class SceneService {
public:
    virtual ~SceneService() = default;
};

// Owns every game object of the running world and walks their components each frame.
// There is one current scene at a time in each app (Scene::Current, the newest scene
// made in the current AppContext that is still alive); scene loads replace its
// contents, keeping objects marked persistent.
//
// Structural changes are never made in the middle of a walk: objects created during a
// frame join the walk on the next frame, and Destroy takes effect in EndFrame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current() { return AppContext::Current().Get<CurrentScene>().scene; }
    // Unique per Scene ever made in the process: lets per-type state tell one scene
    // world from the next.
    std::uint64_t Id() const { return id; }

    // A new active root object. Inside a build (BeginBuild/EndBuild) its lifecycle
    // callbacks wait until the outermost EndBuild, so fields can be set first.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);

    // Objects built between BeginBuild and the matching EndBuild get Awake/OnEnable only
    // at the outermost EndBuild, in creation order, once the whole tree is wired up.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth > 0; }

    // First component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects) {
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            if (T* t = object->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& object : objects) {
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            object->GetComponents(out);
        }
        return out;
    }

    GameObject* Find(std::string_view name) const;

    template <class T>
    T& Service() {
        auto& slot = services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>(*this);
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // One frame of component logic: Start for components that have not started, then
    // Update of every enabled component on an active object, in creation order.
    void RunUpdate();
    // Carries out deferred destroys; then, if a scene load is pending, replaces the
    // non-persistent objects with the new scene's.
    void EndFrame();

    // Destroys every non-persistent root object now (used by scene loads and teardown).
    void Clear(bool keepPersistent = true);

    // Holds back parent changes that would disturb an activation walk in progress.
    HierarchyGuard& Hierarchy() { return hierarchy; }

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    std::size_t ObjectCount() const { return objects.size(); }

    // Components that would Start or Update now (enabled on active objects); for tests
    // and benchmarks.
    std::size_t StartingCount() const { return starting.Size(); }
    std::size_t UpdatingCount() const { return updating.Size(); }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* component) { component->sequence = nextSequence++; }
    // Files a component whose enabled-and-active state changed into (or out of) the
    // lists RunUpdate walks, so a frame visits only the live components.
    void Schedule(Component& component);
    void MarkForDestroy(GameObject* object);
    void FlushDestroyed();

    struct CurrentScene {
        Scene* scene = nullptr;
    };
    // The app this scene was made in, which it is the current scene of.
    AppContext* owner;
    std::uint64_t id;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::uint64_t nextSequence = 1;
    OrderedComponentList starting{&Component::inStarting};
    OrderedComponentList updating{&Component::inUpdating};
    std::vector<GameObject*> destroyQueue;
    std::size_t buildStart = 0;
    int buildDepth = 0;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services;
    HierarchyGuard hierarchy;
};
