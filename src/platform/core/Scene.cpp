/*
 * Owns the game objects and drives creation, delayed activation, per-frame Start and Update, and
 * deferred destruction. Schedule files components into the two ordered lists that RunUpdate walks.
 * Destroy only marks a tree and queues its root; FlushDestroyed does the removal, either from
 * EndFrame, ahead of a pending scene load, or from Clear.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"

namespace {
// Unique across the process, so state kept per scene never takes another app's scene
// for its own.
std::uint64_t nextSceneId = 1;
}

Scene::Scene() : owner(&AppContext::Current()), id(nextSceneId++) { owner->Get<CurrentScene>().scene = this; }

Scene::~Scene() {
    Clear(false);
    services.clear();
    // A newer scene may have taken the current slot, so it is emptied only if it still points
    // here.
    if (owner->Has<CurrentScene>() && owner->Get<CurrentScene>().scene == this) owner->Get<CurrentScene>().scene = nullptr;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects.back().get();
    object->underConstruction = buildDepth > 0;
    if (parent) object->GetTransform().SetParent(parent, false);
    return object;
}

void Scene::BeginBuild() {
    // Only the outermost build records where it starts, so objects from nested builds are
    // activated together with the outer ones.
    if (buildDepth++ == 0) buildStart = objects.size();
}

void Scene::EndBuild() {
    if (buildDepth == 0) {
        Log::Error("Scene::EndBuild without BeginBuild");
        return;
    }
    if (--buildDepth > 0) return;
    const std::size_t end = objects.size();
    // Every flag is cleared before the first SyncActivation, so a callback that reaches a later
    // object of the same build finds it already out of construction.
    for (std::size_t i = buildStart; i < end; ++i) objects[i]->underConstruction = false;
    // Index loop: Awake may create further objects, which are then already live.
    for (std::size_t i = buildStart; i < end && i < objects.size(); ++i) {
        GameObject* object = objects[i].get();
        for (std::size_t c = 0; c < object->components.size(); ++c) object->components[c]->SyncActivation();
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyPending || !object->IsAlive()) return;
    // Marking the descendants too makes a later Destroy on one of them return at the guard above
    // instead of queueing it separately.
    MarkForDestroy(object);
    destroyQueue.push_back(object);
}

void Scene::MarkForDestroy(GameObject* object) {
    object->destroyPending = true;
    for (Transform* child : object->GetTransform().Children()) MarkForDestroy(&child->GetGameObject());
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->ActiveInHierarchy() && !object->destroyPending && object->Name() == name) return object.get();
    }
    return nullptr;
}

void Scene::Schedule(Component& c) {
    if (c.enabledState) {
        if (!c.started) starting.Add(&c);
        if (c.updates) updating.Add(&c);
    } else {
        starting.Remove(&c);
        updating.Remove(&c);
    }
}

void Scene::RunUpdate() {
    // Components added during this frame's walks wait for the next frame.
    const std::uint64_t limit = nextSequence;
    starting.Walk(limit, [this](Component* c) {
        if (c->GetGameObject().destroyPending) return;
        // Both the flag and the removal come before Start, so disabling and re-enabling the
        // component inside Start does not file it for a second one.
        c->started = true;
        starting.Remove(c);
        c->Start();
    });
    updating.Walk(limit, [](Component* c) {
        // A component enabled behind the Start walk's position is already in this list but not
        // started; its Update waits until a later frame has started it.
        if (c->started && !c->GetGameObject().destroyPending) c->Update();
    });
}

void Scene::FlushDestroyed() {
    // Destroy handlers may destroy more objects; keep going until the queue is empty.
    while (!destroyQueue.empty()) {
        std::vector<GameObject*> batch;
        // Handlers run below may call Destroy, which then fills the emptied queue for the next
        // pass instead of changing this batch.
        batch.swap(destroyQueue);
        std::vector<GameObject*> doomed;
        for (GameObject* root : batch) {
            std::vector<Transform*> stack{&root->GetTransform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                doomed.push_back(&t->GetGameObject());
                for (Transform* child : t->Children()) stack.push_back(child);
            }
        }
        for (GameObject* object : doomed) object->TearDown();
        for (GameObject* object : doomed) {
            // Links are cut in both directions before the erase, so no surviving parent or child
            // keeps a pointer to a freed object. This waits until the whole batch has been torn
            // down.
            for (Transform* child : object->GetTransform().Children()) child->parent = nullptr;
            object->GetTransform().children.clear();
            object->GetTransform().DetachFromParent();
        }
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
                      objects.end());
    }
}

void Scene::EndFrame() {
    FlushDestroyed();
    SceneManager::ProcessPendingLoad(*this);
}

void Scene::Clear(bool keepPersistent) {
    for (const auto& object : objects) {
        const bool root = object->GetTransform().Parent() == nullptr;
        // Destroy only marks and queues, so the list is not changed under this loop. Persistence
        // is read from roots alone: a child shares its root's fate.
        if (root && !(keepPersistent && object->IsPersistentAcrossScenes())) Destroy(object.get());
    }
    FlushDestroyed();
}
