// World and local transforms through parents, the Euler convention and lookAt.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace parkade {
namespace {

// Compares poses read from scene objects with values worked out by hand, for nested parents,
// reparenting, scaling and aiming. Tests set local values or write world values, then read the
// world pose, so both directions of the conversion are covered. The quaternion and angle helpers
// are checked separately, by the directions in which they turn the axes, since several angle
// triples can describe the same rotation. Small helpers compare within a tolerance and report each
// component without stopping the test.
constexpr float kTol = 1e-4f;

void expectNear(const Vec3& got, const Vec3& want, float tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Wraps the difference before comparing, so 359.999 and 0 count as 0.001 apart. The tolerance is
// in degrees and wider than the one for positions.
void expectSameAngles(const Euler& got, const Euler& want, float tol = 1e-2f) {
    EXPECT_NEAR(wrapDegrees180(got.pitch - want.pitch), 0.f, tol) << "pitch " << got.pitch;
    EXPECT_NEAR(wrapDegrees180(got.yaw - want.yaw), 0.f, tol) << "yaw " << got.yaw;
    EXPECT_NEAR(wrapDegrees180(got.roll - want.roll), 0.f, tol) << "roll " << got.roll;
}

// The object's x axis in world space. When its y is 0 the axis is level, which the lookAt tests
// take as "no roll".
Vec3 rightOf(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
Vec3 upOf(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

class TransformTest : public ::testing::Test {
protected:
    // The engine comes first and the parent before the child, because each member's initialiser
    // uses the ones above it.
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    SceneObject& child = engine.createObject("child", &parent);
};

TEST_F(TransformTest, ChildFollowsItsParentsPose) {
    parent.localPosition = {10, 0, 0};
    parent.setEulerAngles({0, 90, 0});
    child.localPosition = {0, 0, 2};
    child.localRotation = quatFromEuler({0, 90, 0});
    // A yaw of 90 turns the parent's z axis onto world x, so the local offset (0, 0, 2) becomes
    // (2, 0, 0), added to 10. The two yaws add up to 180, which makes forward point along minus z.
    expectNear(child.position(), {12, 0, 0});
    expectSameAngles(child.eulerAngles(), {0, 180, 0});
    expectNear(child.forward(), {0, 0, -1});
}

TEST_F(TransformTest, WorldWritesUnderAParentSetTheMatchingLocalPose) {
    parent.localPosition = {1, 2, 3};
    parent.setEulerAngles({30, 45, 10});
    // The parent is moved and turned about all three axes, so a world write that skipped any part
    // of the conversion would not read back the same.
    child.setPosition({-4, 5, 6});
    child.setEulerAngles({5, 200, 15});
    expectNear(child.position(), {-4, 5, 6});
    expectSameAngles(child.eulerAngles(), {5, 200, 15});

    const Vec3 before = child.position();
    parent.localPosition += Vec3(1, 0, 0);
    expectNear(child.position(), before + Vec3(1, 0, 0));  // the local pose is what is kept
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    SceneObject& other = engine.createObject("other");
    other.localPosition = {0, 0, 5};
    other.setEulerAngles({0, -90, 0});
    parent.localPosition = {3, 0, 0};
    child.localPosition = {1, 0, 0};
    // (4, 0, 0), since the parent is neither turned nor scaled.
    const Vec3 world = child.position();

    // With true, the local pose is recomputed: seen from the new parent at (0, 0, 5) with yaw -90,
    // the same point is (-5, 0, -4).
    child.setParent(&other, true);
    expectNear(child.position(), world);
    expectSameAngles(child.eulerAngles(), {0, 0, 0});
    // The child leaves one list of children and joins the other, so it is never listed under two
    // parents.
    EXPECT_EQ(other.children().size(), 1u);
    EXPECT_TRUE(parent.children().empty());

    const Vec3 local = child.localPosition;
    // Without the second argument the local pose stays as it is and the object jumps: (-5, 0, -4)
    // under a parent at (3, 0, 0) is (-2, 0, -4) in the world.
    child.setParent(&parent);
    expectNear(child.localPosition, local);
    expectNear(child.position(), parent.position() + local);
}

TEST_F(TransformTest, ScaledAncestorsScaleTheOffsetsBelowThem) {
    SceneObject& grandchild = engine.createObject("grandchild", &child);
    parent.localScale = Vec3(2.f);
    child.localPosition = {1, 0, 0};
    grandchild.localPosition = {1, 0, 0};
    expectNear(child.position(), {2, 0, 0});
    SCOPED_TRACE("the grandparent's scale applies to the grandchild's offset too");
    // 2 * (1 + 1) = 4. Scaling only the direct child's offset would give 3.
    expectNear(grandchild.position(), {4, 0, 0});

    grandchild.setPosition({0, 6, 0});
    // The inverse of the same chain: (0, 6, 0) halved is (0, 3, 0), and taking away the child's
    // offset (1, 0, 0) leaves (-1, 3, 0).
    expectNear(grandchild.localPosition, {-1, 3, 0});
    expectNear(grandchild.position(), {0, 6, 0});
}

// Angles are given as pitch, yaw, roll in degrees. Two perpendicular axes fix a rotation
// completely, so forward and up are enough.
struct EulerCase {
    const char* name;
    Euler angles;
    Vec3 forward;
    Vec3 up;
};

class EulerConventionTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConventionTest, AnglesTurnTheAxesAsDocumented) {
    const EulerCase& c = GetParam();
    const Quat q = quatFromEuler(c.angles);
    expectNear(forwardOf(q), c.forward);
    expectNear(upOf(q), c.up);
    // Goes to angles and back, then compares axes and not angles: at a pitch of 90 or -90, yaw and
    // roll turn about the same line and only their combination is defined.
    expectNear(quatFromEuler(eulerFromQuat(q)) * Vec3(0, 0, 1), c.forward);
    expectNear(quatFromEuler(eulerFromQuat(q)) * Vec3(0, 1, 0), c.up);
}

// Roll turns first, then pitch about x, then yaw about the world vertical.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerConventionTest,
    ::testing::Values(EulerCase{"YawTurnsForwardTowardsPlusX", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{"NegativeYaw", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
                      EulerCase{"PitchTurnsForwardDownwards", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                      EulerCase{"NegativePitchLooksUp", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                      EulerCase{"RollTurnsUpTowardsMinusX", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                      EulerCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
                      EulerCase{"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
                      EulerCase{"RollThenPitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EulerAnglesTest, ReadBackInZeroTo360) {
    // Each pitch lies within 90 degrees of level, for example 300 is -60. Beyond that, the same
    // rotation could be read back as a different triple.
    const Euler cases[] = {{0, 0, 0},     {10, 20, 30},   {350, 10, 5},   {45, 270, 180},
                           {300, 359, 1}, {80, 135, 300}, {-30, -45, -60}};
    for (const Euler& e : cases) {
        SCOPED_TRACE(testing::Message() << e.pitch << " " << e.yaw << " " << e.roll);
        const Euler got = eulerFromQuat(quatFromEuler(e));
        for (float a : {got.pitch, got.yaw, got.roll}) {
            EXPECT_GE(a, 0.f);
            // The upper end is excluded, so a full turn must read as 0. The input -30 has to come
            // back as 330.
            EXPECT_LT(a, 360.f);
        }
        expectSameAngles(got, e);
    }
}

TEST_F(TransformTest, LookAtPointsForwardWithoutRoll) {
    SceneObject& eye = engine.createObject("eye");
    eye.localPosition = {1, 2, 3};
    eye.lookAt({4, 2, 7});
    // The target is (3, 0, 4) away, at distance 5, which gives (0.6, 0, 0.8).
    expectNear(eye.forward(), {0.6f, 0, 0.8f});
    EXPECT_NEAR(rightOf(eye.rotation()).y, 0.f, kTol);
    // A level right axis alone would also allow an upside-down pose; a positive y of the up axis
    // rules that out.
    EXPECT_GT(upOf(eye.rotation()).y, 0.f);

    eye.lookAt({1, 1, 4});  // one down, one ahead: positive pitch looks down
    expectSameAngles(eye.eulerAngles(), {45, 0, 0});

    const Quat before = eye.rotation();
    // The direction has length zero and cannot be normalised, so the rotation must be left alone.
    eye.lookAt(eye.position());
    EXPECT_NEAR(glm::dot(before, eye.rotation()), 1.f, kTol) << "nothing to look at: unchanged";
}

TEST_F(TransformTest, LookAtUnderARotatedParentAimsInWorldSpace) {
    parent.localPosition = {0, 0, 10};
    parent.setEulerAngles({20, 120, 35});
    child.localPosition = {1, 1, 1};
    child.lookAt({5, -3, 0});
    // The expected direction starts from the child's world position, because its local (1, 1, 1)
    // is turned and shifted by the parent.
    expectNear(child.forward(), glm::normalize(Vec3(5, -3, 0) - child.position()));
    // Level in world space even though the parent is rolled by 35 degrees.
    EXPECT_NEAR(rightOf(child.rotation()).y, 0.f, kTol);
}

TEST_F(TransformTest, LookAtStraightUpStaysARotation) {
    SceneObject& eye = engine.createObject("eye");
    // The direction is parallel to the world's vertical, so no right axis can be derived from the
    // two. The test leaves the roll open and only asks for a unit quaternion with perpendicular
    // axes; a NaN would fail these comparisons.
    eye.lookAt({0, 10, 0});
    expectNear(eye.forward(), {0, 1, 0});
    const Quat q = eye.rotation();
    EXPECT_NEAR(glm::length(q), 1.f, kTol);
    EXPECT_NEAR(glm::dot(rightOf(q), upOf(q)), 0.f, kTol);
}

}  // namespace
}  // namespace parkade
