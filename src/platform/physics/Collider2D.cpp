/*
 * Holds a collider's shape in local space and turns it into world-space Box2D shapes for overlap
 * tests. The setters replace the local shape, RefreshWorldShapes rebuilds the world shapes and
 * bounds when the transform's version has moved on, and Touches compares those stored results.
 * Touches therefore needs both colliders refreshed first. The outline functions bypass the stored
 * shapes and work from the local shape and the current transform. Enabling and disabling registers
 * the collider with the scene's ContactSystem and removes it again.
 */
#include "platform/physics/Collider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/core/DeterministicMath.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/ContactSystem.hpp"

namespace {

// Below this area (world units squared) a shape counts as scaled to nothing.
constexpr float DegenerateArea = 1e-10f;

// glm matrices are column-major: m[0] and m[1] are the transformed x and y axes and m[3] is the
// translation. The z row is dropped, which flattens the result onto the plane.
glm::vec2 ToWorld(const glm::mat4& m, const glm::vec2& p) {
    return {m[0][0] * p.x + m[1][0] * p.y + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[3][1]};
}

// The plane part of the world matrix flips handedness (an odd number of mirrored axes).
bool IsMirrored(const glm::mat4& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0f; }

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Twice the signed area: positive for counter-clockwise loops.
float SignedArea2(std::span<const glm::vec2> points) {
    // The unit square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2, twice its area; listed
    // the other way round it gives -2.
    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) sum += Cross(points[i], points[(i + 1) % points.size()]);
    return sum;
}

// An inverted box: the first Union or point taken replaces it.
b2AABB EmptyBounds() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b2AABB box;
    box.lowerBound.Set(inf, inf);
    box.upperBound.Set(-inf, -inf);
    return box;
}

b2AABB BoundsOf(const b2Vec2* points, int count) {
    b2AABB box = EmptyBounds();
    for (int i = 0; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, points[i]);
        box.upperBound = b2Max(box.upperBound, points[i]);
    }
    return box;
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB u;
    u.Combine(a, b);
    return u;
}

// Runs counter-clockwise from the lower left for positive sizes, the order AddWorldPolygon
// expects.
std::array<glm::vec2, 4> BoxCorners(const glm::vec2& size, const glm::vec2& offset) {
    const glm::vec2 h = size * 0.5f;
    return {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
            offset + glm::vec2(-h.x, h.y)};
}

// A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 scaled by (2,
// 3) becomes 1.5. The column lengths give the scale whatever the rotation.
float WorldRadius(const glm::mat4& m, float localRadius) {
    const float sx = DeterministicMath::Hypot(m[0][0], m[0][1]);
    const float sy = DeterministicMath::Hypot(m[1][0], m[1][1]);
    return std::abs(localRadius) * std::max(sx, sy);
}

} // namespace

// Empty when the loop is convex (collinear points allowed, but not a fold back).
std::string Collider2D::PolygonProblem(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return "has " + std::to_string(points.size()) + " points, at least 3 are needed";
    if (points.size() > static_cast<std::size_t>(Collider2D::MaxPolygonPoints)) {
        return "has " + std::to_string(points.size()) + " points, at most " +
               std::to_string(Collider2D::MaxPolygonPoints) + " are supported: split it into convex pieces";
    }
    const float area = SignedArea2(points);
    if (std::abs(area) <= DegenerateArea) return "has no area";
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 e0 = points[(i + 1) % n] - points[i];
        const glm::vec2 e1 = points[(i + 2) % n] - points[(i + 1) % n];
        // Multiplying by the area makes the test independent of winding. A clockwise unit square
        // has area -2 and turns of -1, so each product is 2 and passes; a turn against the loop's
        // direction gives a negative product. The reported point is the corner between the two
        // edges.
        if (Cross(e0, e1) * area < -DegenerateArea) return "is not convex at point " + std::to_string((i + 1) % n);
    }
    return {};
}

void Collider2D::SetBox(const glm::vec2& boxSize, const glm::vec2& boxOffset) {
    shape = ColliderShape::Box;
    size = boxSize;
    offset = boxOffset;
    polygons.clear();
    // AddWorldPolygon writes into existing slots by index and does not grow the vector, so the
    // single slot for the box has to exist beforehand.
    worldPolygons.resize(1);
    MarkShapeChanged();
}

void Collider2D::SetCircle(float circleRadius, const glm::vec2& circleOffset) {
    shape = ColliderShape::Circle;
    radius = circleRadius;
    offset = circleOffset;
    polygons.clear();
    worldPolygons.clear();
    MarkShapeChanged();
}

bool Collider2D::SetPolygons(const std::vector<std::vector<glm::vec2>>& newPolygons) {
    const std::string& owner = GetGameObject().Name();
    if (newPolygons.empty()) {
        Log::Error("Collider2D on '" + owner + "': the polygon list is empty");
        return false;
    }
    // Every polygon is checked before any member changes, so a rejected list leaves the previous
    // shape in place.
    for (std::size_t i = 0; i < newPolygons.size(); ++i) {
        const std::string problem = PolygonProblem(newPolygons[i]);
        if (!problem.empty()) {
            Log::Error("Collider2D on '" + owner + "': polygon " + std::to_string(i) + " " + problem);
            return false;
        }
    }
    shape = ColliderShape::Polygons;
    polygons = newPolygons;
    for (auto& polygon : polygons) {
        // Clockwise loops are turned round once here, so the world-space step can rely on
        // counter-clockwise input.
        if (SignedArea2(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
    }
    // One slot per polygon is the upper bound; pieces scaled to nothing leave slots at the end
    // unused.
    worldPolygons.resize(polygons.size());
    MarkShapeChanged();
    return true;
}

void Collider2D::OnEnable() {
    // The pointer is kept so that OnDisable unregisters from the same system without looking it up
    // again.
    system = &GetGameObject().GetScene().Service<ContactSystem>();
    system->Register(*this);
}

void Collider2D::OnDisable() {
    if (system) system->Unregister(*this);
    system = nullptr;
}

bool Collider2D::RefreshWorldShapes() {
    const Transform& transform = GetTransform();
    // Returns true only when the shapes were rebuilt, which lets a caller skip work for colliders
    // that have not moved.
    if (syncedVersion == transform.WorldVersion()) return false;
    syncedVersion = transform.WorldVersion();
    const glm::mat4& world = transform.LocalToWorld();
    // Both kinds are switched off first, because the shape may have changed from circle to
    // polygons or back since the last refresh.
    circleActive = false;
    activePolygons = 0;
    if (shape == ColliderShape::Circle) {
        RefreshWorldCircle(world);
    } else {
        RefreshWorldPolygons(world);
    }
    return true;
}

void Collider2D::RefreshWorldCircle(const glm::mat4& world) {
    const glm::vec2 centre = ToWorld(world, offset);
    const float r = WorldRadius(world, radius);
    worldCircle.m_p.Set(centre.x, centre.y);
    worldCircle.m_radius = r;
    worldBounds.lowerBound.Set(centre.x - r, centre.y - r);
    worldBounds.upperBound.Set(centre.x + r, centre.y + r);
    // A circle scaled to nothing still gets bounds but takes no part in Touches. The test compares
    // the squared radius, so a radius must exceed about 0.00001.
    circleActive = r * r > DegenerateArea;
}

void Collider2D::RefreshWorldPolygons(const glm::mat4& world) {
    // Has to start empty, since each AddWorldPolygon call only enlarges these bounds.
    worldBounds = EmptyBounds();
    if (shape == ColliderShape::Box) {
        const auto corners = BoxCorners(size, offset);
        AddWorldPolygon(world, corners);
    } else {
        for (const auto& polygon : polygons) AddWorldPolygon(world, polygon);
    }
}

// Writes the polygon straight into Box2D's shape (no hull computation): the local
// loop is already convex and counter-clockwise, so a mirrored transform only needs
// the order reversed. The skin radius is zero so that touching means touching.
void Collider2D::AddWorldPolygon(const glm::mat4& world, std::span<const glm::vec2> local) {
    const int count = static_cast<int>(local.size());
    const bool mirrored = IsMirrored(world);
    // The loop must fit this fixed array: a box brings 4 points, and SetPolygons refuses loops
    // longer than MaxPolygonPoints.
    b2Vec2 points[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = ToWorld(world, local[static_cast<std::size_t>(mirrored ? count - 1 - i : i)]);
        points[i].Set(p.x, p.y);
    }
    const b2AABB bounds = BoundsOf(points, count);
    // Done before the area check, so even a flattened piece counts towards the collider's bounds.
    worldBounds = Union(worldBounds, bounds);
    float area2 = 0.0f;
    for (int i = 0; i < count; ++i) area2 += b2Cross(points[i], points[(i + 1) % count]);
    // The sum is twice the area. Leaving here does not use up a slot.
    if (area2 <= DegenerateArea) return;

    // Active pieces are packed at the front: if the second of three polygons is flattened, the
    // first and third land in slots 0 and 1 and activePolygons ends at 2.
    WorldPolygon& target = worldPolygons[activePolygons++];
    b2PolygonShape& polygon = target.shape;
    polygon.m_count = count;
    polygon.m_radius = 0.0f;
    b2Vec2 centroid(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        polygon.m_vertices[i] = points[i];
        // Crossing an edge with 1 turns it a quarter clockwise, which points outwards on a
        // counter-clockwise loop: the bottom edge of a box, direction (1, 0), gets the normal (0,
        // -1).
        b2Vec2 normal = b2Cross(points[(i + 1) % count] - points[i], 1.0f);
        normal.Normalize();
        polygon.m_normals[i] = normal;
        centroid += points[i];
    }
    // This is the plain average of the corners, not the area-weighted centroid.
    polygon.m_centroid = (1.0f / static_cast<float>(count)) * centroid;
    target.bounds = bounds;
}

bool Collider2D::Touches(const Collider2D& other) const {
    // A cheap rejection on the whole bounds before any exact shape test. Bounds that merely share
    // an edge still pass.
    if (!b2TestOverlap(worldBounds, other.worldBounds)) return false;
    // The stored vertices and circle centre are already in world space, so Box2D must not move
    // them again.
    const b2Transform identity = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    auto touchesShape = [&](const b2Shape& mine, const b2AABB& mineBounds) {
        // Each exact test is preceded by a box test of the two pieces, so distant pieces of a
        // many-part collider cost little. The first hit ends the search.
        if (other.circleActive && b2TestOverlap(mineBounds, other.worldBounds) &&
            b2TestOverlap(&mine, 0, &other.worldCircle, 0, identity, identity)) {
            return true;
        }
        for (std::size_t j = 0; j < other.activePolygons; ++j) {
            const WorldPolygon& theirs = other.worldPolygons[j];
            if (b2TestOverlap(mineBounds, theirs.bounds) &&
                b2TestOverlap(&mine, 0, &theirs.shape, 0, identity, identity)) {
                return true;
            }
        }
        return false;
    };
    if (circleActive && touchesShape(worldCircle, worldBounds)) return true;
    for (std::size_t i = 0; i < activePolygons; ++i) {
        if (touchesShape(worldPolygons[i].shape, worldPolygons[i].bounds)) return true;
    }
    return false;
}

int Collider2D::OutlineCount() const {
    return shape == ColliderShape::Polygons ? static_cast<int>(polygons.size()) : 1;
}

// The index matters only for polygon shapes, where one out of range leaves points empty; a box or
// circle gives its single outline for any index. Pieces that are too flat for Touches are still
// returned.
void Collider2D::WorldOutline(int index, std::vector<glm::vec2>& points, int circleSegments) const {
    points.clear();
    const glm::mat4& world = GetTransform().LocalToWorld();
    auto addLoop = [&](std::span<const glm::vec2> local) {
        for (const glm::vec2& p : local) points.push_back(ToWorld(world, p));
    };
    switch (shape) {
    case ColliderShape::Box:
        addLoop(BoxCorners(size, offset));
        break;
    case ColliderShape::Polygons:
        if (index >= 0 && index < OutlineCount()) addLoop(polygons[static_cast<std::size_t>(index)]);
        break;
    case ColliderShape::Circle: {
        const glm::vec2 centre = ToWorld(world, offset);
        const float r = WorldRadius(world, radius);
        // Fewer than 3 segments would not enclose an area.
        const int segments = std::max(circleSegments, 3);
        for (int i = 0; i < segments; ++i) {
            // With 4 segments the angles are 0, 90, 180 and 270 degrees. The starting point is not
            // repeated, so whoever draws the loop has to close it.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back(centre + r * glm::vec2(DeterministicMath::Cos(a), DeterministicMath::Sin(a)));
        }
        break;
    }
    }
}

void Collider2D::AppendWorldOutlines(std::vector<std::vector<glm::vec2>>& out, int circleSegments) const {
    // Adds one new entry per outline after whatever out already holds.
    for (int i = 0; i < OutlineCount(); ++i) WorldOutline(i, out.emplace_back(), circleSegments);
}
