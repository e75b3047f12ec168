/*
 * Sets up short parent chains and checks how local placement turns into world placement and back.
 * Several tests change the parent after the child, so a world value kept from before the change
 * would make them fail.
 */
#include <glm/gtc/epsilon.hpp>

#include "support/SceneFixture.hpp"

namespace {

using TransformTest = SceneFixture;

// Compares each component within 1e-4, as rotation and scaling leave rounding errors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x
                                                          << "," << b.y << "," << b.z;
}

TEST_F(TransformTest, ChildFollowsParentWithMirroring) {
    Transform& parent = Create("p")->GetTransform();
    Transform& child = Create("c", &parent)->GetTransform();
    child.SetLocalPosition({1, 2, 0});
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({-2, 1, 1});
    // The parent's scale applies before its position: x is 10 + (-2 * 1) = 8.
    ExpectNear(child.Position(), {8, 2, 0});
    ExpectNear(child.LossyScale(), {-2, 1, 1});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
}

TEST_F(TransformTest, RotationAboutZ) {
    Transform& parent = Create("p")->GetTransform();
    Transform& child = Create("c", &parent)->GetTransform();
    child.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    // A quarter turn takes the x axis onto the y axis.
    ExpectNear(child.Position(), {0, 1, 0});
    ExpectNear(parent.LocalEulerAngles(), {0, 0, 90});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform& parent = Create("p")->GetTransform();
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalScale({2, 2, 1});
    Transform& a = Create("a")->GetTransform();
    a.SetLocalPosition({1, 1, 0});
    a.SetParent(&parent, true);
    // The world place is kept, so the local one is worked back: (1 - 5) / 2 = -2, with a scale of
    // 1 / 2.
    ExpectNear(a.Position(), {1, 1, 0});
    ExpectNear(a.LocalPosition(), {-2, -2, 0});
    ExpectNear(a.LocalScale(), {0.5f, 0.5f, 1});

    Transform& b = Create("b")->GetTransform();
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 1, 0});
    // The local place is kept, so the world one moves: 5 + 2 * 1 = 7.
    ExpectNear(b.Position(), {7, 7, 0});
}

TEST_F(TransformTest, MovingAParentBumpsDescendantVersionsAndWorldPosition) {
    Transform& root = Create("r")->GetTransform();
    // Three levels, so the change has to pass through the middle object.
    Transform& leaf = Create("l", &Create("m", &root)->GetTransform())->GetTransform();
    const auto before = leaf.WorldVersion();
    root.SetPosition({0, -3, 0});
    EXPECT_GT(leaf.WorldVersion(), before);
    ExpectNear(leaf.Position(), {0, -3, 0});
}

TEST_F(TransformTest, ParentCycleIsRefused) {
    Transform& a = Create("a")->GetTransform();
    Transform& b = Create("b", &a)->GetTransform();
    // b is already a's child. The call leaves a without a parent and logs one error.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(TransformTest, TranslateMovesAlongOwnAxes) {
    Transform& t = Create("t")->GetTransform();
    t.SetLocalEulerAngles({0, 0, 90});
    // The object's own x axis points along world y after the turn.
    t.Translate({1, 0, 0});
    ExpectNear(t.Position(), {0, 1, 0});
}

} // namespace
