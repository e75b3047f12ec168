#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.hpp"

class GameObject;
class Scene;
class Transform;

// A named template: a builder that makes an object tree. Instantiating runs the
// builder inside a scene build, so Awake sees fully configured components. The
// template's own instance (kept inactive, never awoken) answers reads of template data
// such as an item's chance, without making a copy.
class Prefab {
public:
    using Builder = std::function<GameObject*(Scene&)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    const std::string& Name() const { return name; }
    bool IsValid() const { return static_cast<bool>(builder); }

    // A new copy, active, at the scene root (or under parent, local values kept).
    GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;
    // The inactive template instance, made on first use and kept for the scene's life.
    GameObject* Template(Scene& scene) const;

    template <class T>
    T* TemplateComponent(Scene& scene) const;

private:
    GameObject* Build(Scene& scene, bool active, Transform* parent) const;

    std::string name;
    Builder builder;
    mutable Ref<GameObject> templateInstance;
};

#include "platform/core/GameObject.hpp"

template <class T>
T* Prefab::TemplateComponent(Scene& scene) const {
    GameObject* t = Template(scene);
    return t ? t->GetComponent<T>() : nullptr;
}
