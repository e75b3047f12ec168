/*
 * Checks where 2D collider shapes end up and how far they reach once their object's transform is
 * applied, and which polygon lists a collider accepts. The contact tests place bodies, set their
 * shapes, run Step so contacts are raised, then read the recorders' journal with Take, which also
 * empties it. A shape or transform change therefore shows up only after the next Step. The polygon
 * validation tests need no Step: they read the result of SetPolygons, the stored shape and the
 * error log directly. Most cases are tables of parameters run through one test body.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "ContactTestSupport.hpp"
#include "platform/core/SourceAssets.hpp"

namespace {

// A right-pointing triangle, only on the +x side of its object.
const std::vector<glm::vec2> Arrow{{0.0f, -0.5f}, {2.0f, 0.0f}, {0.0f, 0.5f}};

// Four small probes around the origin, 1.5 units out; reports which were touched.
class ProbeFixture : public ContactFixture {
protected:
    // The collider starts with its default shape, so a test sets the polygons afterwards and
    // before the first Step. The name "shape" matters: TouchedProbes picks out journal entries by
    // it.
    GameObject* Shape(glm::vec3 scale, float rotationZ = 0.0f) {
        GameObject* shape = Create("shape");
        shape->GetTransform().SetLocalScale(scale);
        shape->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, rotationZ});
        shape->AddComponent<Collider2D>();
        shape->AddComponent<ContactRecorder>(journal);
        return shape;
    }
    // Adds the probes, runs one frame and returns the names "shape" touched, joined by commas, or
    // an empty string for none. A probe is 0.2 wide, so the right one covers x from 1.4 to 1.6.
    // The arrow is still 0.15 high on each side of its axis at x = 1.4 and so overlaps it.
    std::string TouchedProbes() {
        const std::pair<const char*, glm::vec2> probes[] = {
            {"right", {1.5f, 0.0f}}, {"left", {-1.5f, 0.0f}}, {"up", {0.0f, 1.5f}}, {"down", {0.0f, -1.5f}}};
        for (const auto& [name, at] : probes) {
            GameObject* probe = Body(name, at.x, at.y);
            probe->GetComponent<Collider2D>()->SetBox({0.2f, 0.2f});
        }
        Step();
        std::string touched;
        for (const std::string& entry : Take()) {
            // Each touch is written twice, as "shape:collision:right" and "right:collision:shape".
            // Keeping only entries that start with "shape:" counts it once, and the text after the
            // last colon is the probe's name.
            if (entry.rfind("shape:", 0) == 0) touched += (touched.empty() ? "" : ",") + entry.substr(entry.rfind(':') + 1);
        }
        return touched;
    }
};

struct PoseCase {
    const char* name;
    glm::vec3 scale;
    float rotationZ;
    // Compared with the whole string from TouchedProbes, so a pose that touches an extra probe
    // fails as well.
    const char* touched;
};

class PolygonPose : public ProbeFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PolygonPose, TouchesWhereTheTransformPutsIt) {
    GameObject* shape = Shape(GetParam().scale, GetParam().rotationZ);
    ASSERT_TRUE(shape->GetComponent<Collider2D>()->SetPolygons({Arrow}));
    EXPECT_EQ(TouchedProbes(), GetParam().touched);
}

// Scale applies before rotation. In MirroredAndTurned the tip goes from (2, 0) to (-2, 0) and
// then, turned by 90 degrees, to (0, -2), which is "down"; the other order would give "up".
// ShrunkOutOfReach puts the tip at x = 1, short of the probe's edge at 1.4. A zero scale collapses
// the arrow into the origin, where it reaches no probe.
INSTANTIATE_TEST_SUITE_P(
    Poses, PolygonPose,
    ::testing::Values(PoseCase{"Plain", {1, 1, 1}, 0.0f, "right"}, PoseCase{"MirroredX", {-1, 1, 1}, 0.0f, "left"},
                      PoseCase{"MirroredY", {1, -1, 1}, 0.0f, "right"},
                      PoseCase{"MirroredBoth", {-1, -1, 1}, 0.0f, "left"},
                      PoseCase{"Turned90", {1, 1, 1}, 90.0f, "up"},
                      PoseCase{"MirroredAndTurned", {-1, 1, 1}, 90.0f, "down"},
                      PoseCase{"ShrunkOutOfReach", {0.5f, 1, 1}, 0.0f, ""},
                      PoseCase{"ScaledToNothing", {0, 0, 1}, 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProbeFixture, MirroredOutlineIsTheMirrorImage) {
    GameObject* shape = Shape({-1, 1, 1});
    shape->GetComponent<Collider2D>()->SetPolygons({Arrow});
    std::vector<ColliderOutline> outlines;
    scene->Service<ContactSystem>().CollectOutlines(outlines);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].collider, shape->GetComponent<Collider2D>());
    ASSERT_EQ(outlines[0].points.size(), 3u);
    // The tip is the middle one of three points, so it keeps index 1 even if the order is reversed
    // to restore the winding after mirroring.
    EXPECT_FLOAT_EQ(outlines[0].points[1].x, -2.0f) << "the tip lies on the mirrored side";
}

// Two shapes at a distance: touching exactly at the boundary counts, a hair beyond not.
struct GapCase {
    const char* name;
    // Sets the shape on a's collider; an empty function keeps the 1 x 1 box that Body gives it.
    std::function<void(Collider2D&)> shapeA;
    glm::vec3 scaleA;
    float touchX;  // b (a unit box) touches a while its centre is at x <= touchX
};

class ShapeReach : public ContactFixture, public ::testing::WithParamInterface<GapCase> {};

TEST_P(ShapeReach, TouchesUpToTheEdgeAndNotBeyond) {
    // Tries b just inside and just outside the limit. A touch gives two entries, one from each
    // side's recorder.
    for (const float dx : {-0.01f, 0.01f}) {
        GameObject* a = Body("a", 0.0f);
        a->GetTransform().SetLocalScale(GetParam().scaleA);
        GetParam().shapeA(*a->GetComponent<Collider2D>());
        GameObject* b = Body("b", GetParam().touchX + dx);
        Step();
        EXPECT_EQ(Take().size(), dx < 0 ? 2u : 0u) << "b at " << GetParam().touchX + dx;
        scene->Destroy(a);
        scene->Destroy(b);
        // Destruction takes effect only at the end of a frame, so this Step clears the pair away.
        // Otherwise the old bodies would overlap the next ones and add entries to their count.
        Step();
    }
}

// touchX is a's right edge plus 0.5, half the width of b. Box sizes are full widths: the box 3
// wide with offset 1 ends at 1 + 1.5 = 2.5, which gives 3.0. Scale multiplies a radius too: 0.5 *
// 3 + 0.5 = 2.0.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeReach,
    ::testing::Values(GapCase{"UnitBoxes", [](Collider2D&) {}, {1, 1, 1}, 1.0f},
                      GapCase{"WideBoxWithOffset", [](Collider2D& c) { c.SetBox({3, 1}, {1, 0}); }, {1, 1, 1}, 3.0f},
                      GapCase{"ScaledBox", [](Collider2D&) {}, {4, 1, 1}, 2.5f},
                      GapCase{"Circle", [](Collider2D& c) { c.SetCircle(1.0f); }, {1, 1, 1}, 1.5f},
                      GapCase{"CircleWithOffset", [](Collider2D& c) { c.SetCircle(1.0f, {2.0f, 0.0f}); }, {1, 1, 1}, 3.5f},
                      GapCase{"ScaledCircle", [](Collider2D& c) { c.SetCircle(0.5f); }, {3, 3, 1}, 2.0f},
                      GapCase{"TwoPolygons",
                              [](Collider2D& c) {
                                  // The first polygon ends at x = 0.5 and the second has its tip
                                  // at x = 3, so the limit of 3.5 is met only if polygons after
                                  // the first are tested too.
                                  c.SetPolygons({{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}},
                                                 {{2.0f, -0.5f}, {3.0f, 0.0f}, {2.0f, 0.5f}}});
                              },
                              {1, 1, 1}, 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, GrowingCircleTriggerTouchesWhenItReaches) {
    GameObject* blast = Body("blast", 0.0f);
    blast->GetComponent<Collider2D>()->SetCircle(0.5f);
    blast->GetComponent<Collider2D>()->SetTrigger(true);
    blast->GetTransform().SetLocalScale({0, 0, 1});
    Body("card", 3.0f);
    Step();
    // The radius is 0.5 * s and the card's near edge is at 3 - 0.5 = 2.5, so the first touch comes
    // at s = 5, exactly on the boundary. If no touch ever came, the loop would end with an empty
    // journal and the comparison after it would fail.
    for (float s = 0.5f; s <= 8.0f && journal.empty(); s += 0.5f) {
        blast->GetTransform().SetLocalScale({s, s, 1});
        Step();
        if (!journal.empty()) {
            EXPECT_FLOAT_EQ(s, 5.0f) << "radius 2.5 reaches the card's near edge";
        }
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"blast:trigger:card", "card:trigger:blast"}));
}

TEST_F(ContactFixture, EditingTheShapeOfAStillColliderIsNoticed) {
    GameObject* a = Body("a", 0.0f);
    Body("b", 3.0f);
    Step();
    // The box now reaches x = 3 and overlaps b, which starts at 2.5. Neither transform has moved,
    // so the shape edit alone must cause the pair to be tested again.
    a->GetComponent<Collider2D>()->SetBox({6, 1});
    Step();
    EXPECT_EQ(Take().size(), 2u);
}

struct BadPolygonCase {
    const char* name;
    std::vector<std::vector<glm::vec2>> polygons;
    const char* error;
};

class BadPolygons : public ContactFixture, public ::testing::WithParamInterface<BadPolygonCase> {};

TEST_P(BadPolygons, AreRefusedWithAReasonAndTheOldShapeStays) {
    GameObject* a = Body("wall", 0.0f);
    auto* collider = a->GetComponent<Collider2D>();
    EXPECT_FALSE(collider->SetPolygons(GetParam().polygons));
    EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam().error)) << ::testing::PrintToString(log->Texts(LogLevel::Error));
    // A refused list must not replace the shape: the collider still reports the box it had before
    // the call.
    EXPECT_EQ(collider->Shape(), ColliderShape::Box);
}

const std::vector<glm::vec2> Square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Polygon and point numbers in the messages count from 0. TwoPoints puts a valid square first, so
// the error names polygon 1 and the whole list is refused for one bad entry. The nine points are
// convex, leaving their number as the only fault. In Concave, point 2 at (1, 0.2) is the one that
// turns inwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPolygons,
    ::testing::Values(
        BadPolygonCase{"Empty", {}, "Collider2D on 'wall': the polygon list is empty"},
        BadPolygonCase{"TwoPoints", {Square, {{0, 0}, {1, 0}}}, "Collider2D on 'wall': polygon 1 has 2 points, at least 3 are needed"},
        BadPolygonCase{"NinePoints",
                       {{{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f}, {-0.94f, -0.34f},
                         {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}}},
                       "Collider2D on 'wall': polygon 0 has 9 points, at most 8 are supported: split it into convex pieces"},
        BadPolygonCase{"Concave", {{{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}}, "Collider2D on 'wall': polygon 0 is not convex at point 2"},
        BadPolygonCase{"Flat", {{{0, 0}, {1, 0}, {2, 0}}}, "Collider2D on 'wall': polygon 0 has no area"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, ClockwisePolygonsAreTakenAndStoredCounterClockwise) {
    auto* collider = Body("a", 0.0f)->GetComponent<Collider2D>();
    ASSERT_TRUE(collider->SetPolygons({{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}));
    const auto& p = collider->Polygons()[0];
    // The cross product of the edges from point 0 to points 1 and 2 is positive for a
    // counter-clockwise turn. For the points as passed in it is 1 * -1 - 0 * 1 = -1.
    EXPECT_GT((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x), 0.0f);
}

// The game's wall outlines are the collider data the tunnel uses: each must be accepted.
TEST_F(ContactFixture, EveryWallOutlineIsAValidColliderShape) {
    const std::string path = std::string(ROSEFALL_SOURCE_ASSETS) + "/data/walls.json";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    const auto data = nlohmann::json::parse(file);
    auto* collider = Body("wall", 0.0f)->GetComponent<Collider2D>();
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(data.at("wallShapes").empty());
    // One collider is reused, each accepted list replacing the one before. A missing key makes
    // at() throw, which fails the test rather than skipping the wall.
    for (const auto& wall : data.at("wallShapes")) {
        std::vector<std::vector<glm::vec2>> polygons;
        for (const auto& polygon : wall.at("polygons")) {
            auto& points = polygons.emplace_back();
            for (const auto& point : polygon) points.emplace_back(point.at(0).get<float>(), point.at(1).get<float>());
        }
        EXPECT_TRUE(collider->SetPolygons(polygons)) << wall.at("id") << ": "
                                                     << ::testing::PrintToString(log->Texts(LogLevel::Error));
    }
}

} // namespace
