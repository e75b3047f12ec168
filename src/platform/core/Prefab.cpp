/*
 * Runs a stored builder inside a scene build, so that the parent and active state are set before
 * the build ends. Instantiate makes a new tree on each call, while Template keeps one inactive
 * instance.
 */
#include "platform/core/Prefab.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

Prefab::Prefab(std::string prefabName, Builder build) : name(std::move(prefabName)), builder(std::move(build)) {}

GameObject* Prefab::Build(Scene& scene, bool active, Transform* parent) const {
    if (!builder) {
        Log::Error("Prefab '" + name + "' has no builder");
        return nullptr;
    }
    scene.BeginBuild();
    GameObject* root = builder(scene);
    if (root) {
        if (parent) root->GetTransform().SetParent(parent, false);
        root->SetActive(active);
    }
    scene.EndBuild();
    return root;
}

GameObject* Prefab::Instantiate(Scene& scene, Transform* parent) const { return Build(scene, true, parent); }

GameObject* Prefab::Template(Scene& scene) const {
    // The Ref reads as none once its object is destroyed, so the next call builds the template
    // again.
    if (!templateInstance) {
        templateInstance.Reset(Build(scene, false, nullptr));
        if (templateInstance) templateInstance->SetName(name + " (template)");
    }
    return templateInstance.Get();
}
