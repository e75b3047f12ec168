/*
 * Turns changes of activation into Awake, OnEnable and OnDisable calls, by comparing the wanted
 * state with the one last reported.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

const std::string& Component::Name() const { return gameObject->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    SyncActivation();
}

void Component::SyncActivation() {
    if (destroyed || gameObject->IsUnderConstruction()) return;
    const bool objectActive = gameObject->ActiveInHierarchy();
    if (objectActive && !awoken) {
        // Set before the call, so that a handler leading back here cannot cause a second Awake.
        awoken = true;
        Awake();
    }
    // Read after Awake, which may have disabled or destroyed the component.
    const bool desired = objectActive && enabled && !destroyed;
    if (desired == enabledState) return;
    SetEnabledState(desired);
    if (desired) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Component::SetEnabledState(bool value) {
    enabledState = value;
    gameObject->GetScene().Schedule(*this);
}
