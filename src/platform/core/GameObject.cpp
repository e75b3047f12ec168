/*
 * Carries activation down the tree: a change of an object's own flag or of its parent recomputes
 * its state, syncs its components and then recurses into the children. Teardown goes through the
 * components in the order they were added.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Scene.hpp"

GameObject::GameObject(Scene& owner, std::string objectName)
    : scene(&owner), name(std::move(objectName)), transform(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::ToString() const { return name + " (GameObject)"; }

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates) {
    Component* raw = component.get();
    // Set before SyncActivation, which may run handlers that need their object.
    raw->gameObject = this;
    raw->updates = updates;
    components.push_back(std::move(component));
    scene->Register(raw);
    raw->SyncActivation();
}

void GameObject::RefreshActivation() {
    const Transform* parent = transform.Parent();
    // Reads the parent's stored result, so a parent must be refreshed before its children;
    // activeSelf alone does not make an object active.
    activeInHierarchy = activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (!underConstruction) {
        // By index: a handler may add components to this object.
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->SyncActivation();
    }
    if (transform.Children().empty()) return;
    const HierarchyGuard::Walk walk(scene->Hierarchy(), transform);
    for (std::size_t i = 0; i < transform.Children().size(); ++i) {
        transform.Children()[i]->GetGameObject().RefreshActivation();
    }
}

void GameObject::TearDown() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->enabledState) {
            c->SetEnabledState(false);
            c->OnDisable();
        }
        // A component that never awoke gets no OnDestroy.
        if (c->awoken) c->OnDestroy();
        c->destroyed = true;
        c->MarkDead();
    }
    MarkDead();
}
