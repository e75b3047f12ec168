#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/TypeName.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

// Base of every manager that exists once in the game scene: T derives from
// Singleton<T> and is reached through T::Instance() at every use.
//
// Instance() returns the cached live instance; with an empty cache it searches the
// scene, reports duplicates, and creates a persistent one when none exists, unless an
// instance of T was destroyed before (the app is shutting down), in which case it
// returns nullptr with a warning. Callers that can run during teardown must treat
// nullptr as "nothing to do".
//
// The cached instance and the quitting flag are per type T, per app (AppContext) and
// per scene world: a new Scene (a new run of the app, or a new test) starts them
// afresh, which is the only thing that clears the quitting flag.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        State& s = Own();
        if (scene->Id() != s.worldId) s = State{{}, false, scene->Id()};
        if (s.instance) return s.instance.Get();
        return FindOrCreate(*scene, s);
    }

    static bool ApplicationIsQuitting() { return Own().applicationIsQuitting; }

    // Marks the type as quitting; derived types do not replace this (they have no
    // OnDestroy of their own by design: teardown work belongs in OnDisable).
    void OnDestroy() final { Own().applicationIsQuitting = true; }

private:
    struct State {
        Ref<T> instance;
        bool applicationIsQuitting = false;
        std::uint64_t worldId = 0;
    };
    static State& Own() { return AppContext::Current().Get<State>(); }

    static T* FindOrCreate(Scene& scene, State& s) {
        Ref<T>& instance = s.instance;
        instance.Reset(scene.FindObjectOfType<T>());
        if (scene.FindObjectsOfType<T>().size() >= 2) {
            Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                       "Reopening the scene might fix it.");
            return instance.Get();
        }
        if (!instance) {
            if (s.applicationIsQuitting) {
                Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                             "' already destroyed on application quit. Won't create again - returning null.");
                return nullptr;
            }
            GameObject* holder = scene.CreateGameObject("(singleton) " + TypeName<T>());
            instance.Reset(holder->AddComponent<T>());
            holder->SetPersistentAcrossScenes(true);
            Log::Info("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" +
                      holder->ToString() + "' was created with PersistentAcrossScenes.");
        } else {
            Log::Info("[Singleton] Using instance already created: " + instance->GetGameObject().Name());
        }
        return instance.Get();
    }

    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

};
