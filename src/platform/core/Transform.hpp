#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;

// Position, rotation and scale of a game object relative to its parent, with the
// world matrix cached behind a dirty flag. A negative scale mirrors along that axis.
// Every change bumps WorldVersion() of the transform and of all its descendants, so
// systems that cache world-space data (contacts, rendering) can tell what moved.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    // Euler angles in degrees, applied z, then x, then y (the usual convention for 2D games
    // where z is the screen-plane rotation).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    // World scale ignoring skew (exact for the axis-aligned scales the game uses).
    glm::vec3 LossyScale() const;

    // Moves along the transform's own axes (rotation applied, scale not).
    void Translate(const glm::vec3& delta);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* Parent() const { return parent; }
    // worldPositionStays true keeps the world placement (local values recomputed);
    // false keeps the local values, so the world placement follows the new parent.
    // A parent that is this transform or one of its descendants is refused. Leaving a
    // parent whose children an activation walk is going through waits until that walk
    // is over (HierarchyGuard), so Parent() still answers the old parent until then.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<std::size_t>(index)); }
    bool IsChildOf(const Transform* ancestor) const;

    std::uint64_t WorldVersion() const { return worldVersion; }

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();
    glm::mat4 LocalMatrix() const;

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable bool dirty = true;
    std::uint64_t worldVersion = 1;
};
