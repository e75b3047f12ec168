#pragma once

#include <cstdint>

#include "platform/core/Object.hpp"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A behaviour attached to a game object. The scene calls the lifecycle in this order:
//   Awake      once, the first time the object is active in the hierarchy (even if the
//              component itself is disabled);
//   OnEnable   whenever the component becomes enabled while its object is active;
//   Start      once, before the first Update;
//   Update     every frame while enabled and active;
//   OnDisable  whenever it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy  once, when the object is destroyed at the end of a frame.
// Handlers may create, activate and destroy objects; destruction is always deferred
// to the end of the frame, so the walk that called the handler is never disturbed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabledState; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Begin-contact handlers, called after all new contacts of the frame were found.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    bool HasStarted() const { return started; }
    // Order of addition to the scene: 1 for the first component, then up.
    std::uint64_t Sequence() const { return sequence; }

private:
    friend class GameObject;
    friend class Scene;
    // Brings the Awake/OnEnable/OnDisable state in line with the object's activation.
    void SyncActivation();
    void SetEnabledState(bool value);

    GameObject* gameObject = nullptr;
    std::uint64_t sequence = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledState = false;
    bool destroyed = false;
    // False for a type that keeps Component's empty Update: the scene never calls it.
    bool updates = true;
    // Membership of the scene's lists of components to start and to update.
    bool inStarting = false;
    bool inUpdating = false;
};

#include "platform/core/GameObject.hpp"

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
