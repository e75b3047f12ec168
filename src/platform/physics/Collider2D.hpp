#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

class ContactSystem;

enum class ColliderShape { Box, Circle, Polygons };

// A 2D contact shape attached to a game object: a box, a circle or a set of convex
// polygons, all given in the object's local space and carried into the world by the
// object's transform (position, rotation about z, scale; a negative scale mirrors).
// While enabled on an active object it takes part in the scene's ContactSystem, which
// reports begin-contacts to the components of both objects. It never moves anything.
class Collider2D : public Component {
public:
    // Box2D's polygon limit; larger outlines must be split into convex pieces.
    static constexpr int MaxPolygonPoints = b2_maxPolygonVertices;

    ColliderShape Shape() const { return shape; }
    // The default shape is a 1 x 1 box centred on the object.
    void SetBox(const glm::vec2& size, const glm::vec2& offset = glm::vec2(0.0f));
    void SetCircle(float radius, const glm::vec2& offset = glm::vec2(0.0f));
    // Each polygon must be convex with 3 to MaxPolygonPoints points, in either winding.
    // A bad set is refused as a whole with an error naming the object and the polygon;
    // the previous shape stays. Returns whether the polygons were taken.
    bool SetPolygons(const std::vector<std::vector<glm::vec2>>& polygons);
    // Why SetPolygons would refuse this loop ("has 9 points, at most 8..."), or empty
    // when it is usable: lets data loaders refuse an outline before any object has it.
    static std::string PolygonProblem(const std::vector<glm::vec2>& points);

    glm::vec2 Size() const { return size; }
    glm::vec2 Offset() const { return offset; }
    float Radius() const { return radius; }
    // Local-space polygons, counter-clockwise (as stored, whatever winding was given).
    const std::vector<std::vector<glm::vec2>>& Polygons() const { return polygons; }

    // A trigger reports OnTriggerEnter2D instead of OnCollisionEnter2D, to both sides.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value) { trigger = value; }

    // World-space outline of each shape as a closed point loop (circles approximated
    // by circleSegments points), appended to out; for debug drawing, from the current
    // transform. A circle's world radius uses the larger of the two axis scales.
    void AppendWorldOutlines(std::vector<std::vector<glm::vec2>>& out, int circleSegments = 24) const;
    // The same loops one at a time: OutlineCount() of them (one for a box or a circle,
    // one per polygon); WorldOutline replaces `points` with loop `index`, keeping its
    // capacity, so an overlay that redraws every frame allocates nothing.
    int OutlineCount() const;
    void WorldOutline(int index, std::vector<glm::vec2>& points, int circleSegments = 24) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ContactSystem;

    // World shapes as of the last RefreshWorldShapes; zero-area shapes are left out
    // (a collider scaled to nothing touches nothing).
    struct WorldPolygon {
        b2PolygonShape shape;
        b2AABB bounds;
    };

    void MarkShapeChanged() { syncedVersion = 0; }
    // Rebuilds the world shapes and bounds from the transform; false when up to date.
    bool RefreshWorldShapes();
    void RefreshWorldCircle(const glm::mat4& world);
    void RefreshWorldPolygons(const glm::mat4& world);
    void AddWorldPolygon(const glm::mat4& world, std::span<const glm::vec2> local);
    bool HasWorldShapes() const { return circleActive || activePolygons > 0; }
    // Exact overlap of the current world shapes (touching edges count).
    bool Touches(const Collider2D& other) const;
    const b2AABB& WorldBounds() const { return worldBounds; }

    ColliderShape shape = ColliderShape::Box;
    glm::vec2 size{1.0f};
    glm::vec2 offset{0.0f};
    float radius = 0.5f;
    std::vector<std::vector<glm::vec2>> polygons;
    bool trigger = false;

    // Contact-system bookkeeping.
    ContactSystem* system = nullptr;
    std::int32_t slot = -1;
    std::uint64_t syncedVersion = 0;  // Transform::WorldVersion() starts at 1
    b2AABB worldBounds{};
    b2CircleShape worldCircle;
    bool circleActive = false;
    std::vector<WorldPolygon> worldPolygons = std::vector<WorldPolygon>(1);  // sized with the shape
    std::size_t activePolygons = 0;
};
