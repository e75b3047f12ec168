#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Transform.hpp"

class Component;
class Scene;

// A named, tagged node of the scene with a transform and an ordered list of
// components. Owned by its Scene; create with Scene::CreateGameObject and remove with
// Scene::Destroy (which takes effect at the end of the frame).
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // "name (GameObject)", the text form used in messages.
    std::string ToString() const;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Adds a component; Awake and OnEnable run at once when the object is active
    // (or when the scene finishes building the object, if it is being built).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), OverridesUpdate<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }

    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        GetComponents(out);
        for (Transform* child : transform.Children()) {
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Survives SceneManager::LoadScene (only meaningful on root objects).
    void SetPersistentAcrossScenes(bool value) { persistent = value; }
    bool IsPersistentAcrossScenes() const { return persistent; }

    bool IsDestroyPending() const { return destroyPending; }
    bool IsUnderConstruction() const { return underConstruction; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, bool updates);
    // Whether T (or a base between it and Component) has an Update of its own; one the
    // check cannot see counts as updating.
    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        } else {
            return true;
        }
    }
    void RefreshActivation();
    void OnParentChanged() { RefreshActivation(); }
    void TearDown();

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    bool destroyPending = false;
    bool underConstruction = false;
};
