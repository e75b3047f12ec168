/*
 * Keeps a tree of placements and works out world values from local ones on demand. The setters
 * write a local value and mark the whole subtree dirty; a world matrix is rebuilt only when it is
 * next asked for, after the parent's. World setters convert into the parent's space and end in the
 * local setters. Reparenting also goes through the dirty marking, and is put off while the old
 * parent's children are being walked.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/core/DeterministicMath.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    // Normalized so that rounding from repeated products cannot creep into the matrix as a scale.
    localRotation = glm::normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkDirty();
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y: q = qy * qx * qz.
    return DeterministicMath::AngleAxis(r.y, glm::vec3(0, 1, 0)) * DeterministicMath::AngleAxis(r.x, glm::vec3(1, 0, 0)) *
           DeterministicMath::AngleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // The extraction gives signed angles; a negative one moves up a full turn, so -90 comes back
    // as 270.
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    }
    return deg;
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // World is parent * local, so the parent's inverse must stand on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

void Transform::Translate(const glm::vec3& delta) { SetPosition(Position() + Rotation() * delta); }

glm::mat4 Transform::LocalMatrix() const {
    // Translation * rotation * scale: a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty) {
        worldMatrix = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        dirty = false;
    }
    return worldMatrix;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    // Keeps the order of the remaining siblings. The cached matrix is left stale here, so the
    // caller has to mark it dirty.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf counts the transform itself, so this refuses both itself and its descendants. A
    // cycle would make the recursive walks endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: '" + newParent->GetGameObject().Name() +
                   "' is a descendant of '" + owner->Name() + "' and cannot become its parent");
        return;
    }
    HierarchyGuard& guard = owner->GetScene().Hierarchy();
    if (parent && guard.IsWalking(*parent)) {
        guard.Defer(*this, newParent, worldPositionStays);
        return;
    }
    // Read before the link changes, because these values are computed through the old parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation = parent ? glm::inverse(parent->Rotation()) * worldRot : worldRot;
        // Divided per axis: world scale 2 under a parent scaled 4 gives local scale 0.5.
        localScale = worldScale / parentScale;
    }
    // Needed even when the local values stay, since the world matrix depends on the parent.
    MarkDirty();
    owner->OnParentChanged();
}

void Transform::MarkDirty() {
    dirty = true;
    ++worldVersion;
    // Does not stop at a child that is already dirty: its version must still grow with each
    // change.
    for (Transform* child : children) child->MarkDirty();
}
