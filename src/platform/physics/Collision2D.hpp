#pragma once

#include <glm/glm.hpp>

class Collider2D;
class GameObject;

// What a component learns when a collision begins (neither collider is a trigger).
// The pointers are valid for the duration of the OnCollisionEnter2D call only; keep a
// Ref<> to hold on to either object beyond it.
struct Collision2D {
    Collider2D* collider = nullptr;      // the collider that was touched (the other side)
    GameObject* gameObject = nullptr;    // the object carrying it
    Collider2D* ownCollider = nullptr;   // the receiving object's collider in this contact
    // Centre of the overlap of the two colliders' world bounds: a cheap, approximate
    // point of contact, good enough to tell on which side the touch happened.
    glm::vec2 point{0.0f};
};
