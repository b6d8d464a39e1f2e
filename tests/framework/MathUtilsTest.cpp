#include "framework/MathUtils.h"
#include "framework/CollectionUtils.h"
#include "framework/MathUtil.h"
#include "framework/QuaternionUtils.h"
#include "framework/SpeedUnit.h"
#include "framework/TransformExtensionMethods.h"
#include "framework/Vector3Utils.h"

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Engine;
using namespace Tandor;

TEST(MathUtils, UnitsRoundingAndRemapping) {
    EXPECT_EQ(MathUtils::MSToKPH(10), 36.0f);
    EXPECT_EQ(MathUtils::KPHToMS(36), 10.0f);
    EXPECT_EQ(SpeedUnit::FromKPH(36).AsMPS(), 10.0f);
    EXPECT_EQ(SpeedUnit::FromMPS(10).AsKPH(), 36.0f);

    struct Case {
        float value;
        int digits;
        float expected;
    };
    const Case rounds[] = {
        {2.5f, 0, 2},        {3.5f, 0, 4},       {-2.5f, 0, -2},      {-3.5f, 0, -4},
        {1.234f, 2, 1.23f},  {1.236f, 2, 1.24f}, {0.49999997f, 0, 0}, // adding 0.5 and flooring would give 1
        {1234.5f, -1, 1230}, {7.0f, 40, 7.0f}, // a scale that overflows leaves the value alone
    };
    for (const Case& c : rounds)
        EXPECT_EQ(MathUtils::Round(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    EXPECT_EQ(MathUtils::Round(Vector3(1.005f, -0.125f, 2.5f), 0), Vector3(1, 0, 2));

    EXPECT_EQ(MathUtils::ReMap(0.0f, 10.0f, 0.0f, 100.0f, 15.0f), 150.0f);
    EXPECT_EQ(MathUtils::ReMap(0.0, 10.0, 100.0, 0.0, 2.5), 75.0);
    EXPECT_EQ(MathUtils::ReMap(3.0f, 3.0f, 7.0f, 9.0f, 5.0f), 7.0f); // no division by zero
    EXPECT_EQ(MathUtils::Normalize(15, 0, 10), 1.5f);
    EXPECT_EQ(MathUtils::ClampNormalize(15, 0, 10), 1.0f);
    EXPECT_EQ(MathUtils::ClampNormalize(-5, 0, 10), 0.0f);
    EXPECT_EQ(MathUtils::Normalize(4, 2, 2), 0.0f);

    EXPECT_EQ(Vantle::MathUtil::Clamp(std::nan(""), 1.0, 2.0), 1.0);
    EXPECT_EQ(Vantle::MathUtil::Clamp(5, 1, 3), 3);
    EXPECT_EQ(Vantle::MathUtil::Clamp(2.5, 1.0, 3.0), 2.5);
    EXPECT_EQ(Vantle::MathUtil::CompareTo(1.00005, 1, 0.0001), 0);
    EXPECT_EQ(Vantle::MathUtil::CompareTo(1.0002, 1, 0.0001), 1);
    EXPECT_EQ(Vantle::MathUtil::CompareTo(0.9998, 1, 0.0001), -1);
}

TEST(MathUtils, CatmullRomPassesThroughTheInnerPoints) {
    Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 1}, d{4, 0, 0};
    EXPECT_EQ(MathUtils::Interpolate(a, b, c, d, 0), b);
    EXPECT_EQ(MathUtils::Interpolate(a, b, c, d, 1), c);
    // Evenly spaced points on a line give the line.
    EXPECT_EQ(MathUtils::Interpolate({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.25f),
              Vector3(1.25f, 0, 0));
}

TEST(MathUtils, InterceptVector) {
    float time;
    Vector3 point;
    // A target standing 10 ahead: straight at it, meeting when the radii touch.
    Vector3 v = MathUtils::FindInterceptVector({0, 0, 0}, 5, 1, {10, 0, 0}, {}, 1, time, point);
    EXPECT_EQ(v, Vector3(5, 0, 0));
    EXPECT_FLOAT_EQ(time, 1.6f);
    EXPECT_EQ(point, Vector3(8, 0, 0));
    // Coming towards us at 5: the gap closes at 10.
    MathUtils::FindInterceptVector({0, 0, 0}, 5, 1, {10, 0, 0}, {-5, 0, 0}, 1, time, point);
    EXPECT_FLOAT_EQ(time, 0.8f);
    // Running away as fast as we go: never met, and no infinity.
    MathUtils::FindInterceptVector({0, 0, 0}, 5, 1, {10, 0, 0}, {5, 0, 0}, 1, time, point);
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(point, Vector3::Zero());
    // Crossing faster than we can go: match what we can of its sideways speed.
    v = MathUtils::FindInterceptVector({0, 0, 0}, 2, 1, {10, 0, 0}, {0, 0, 3}, 1, time, point);
    EXPECT_EQ(v, Vector3(0, 0, 3));
    EXPECT_EQ(time, 0.0f);
    // Crossing slower: lead it, with the full speed.
    v = MathUtils::FindInterceptVector({0, 0, 0}, 5, 0, {10, 0, 0}, {0, 0, 3}, 0, time, point);
    EXPECT_EQ(v, Vector3(4, 0, 3));
    EXPECT_FLOAT_EQ(time, 2.5f);
}

TEST(MathUtils, BoxesOutsideBoxes) {
    Bounds outer = Bounds::FromMinMax({0, 0, 0}, {10, 10, 10});
    EXPECT_FALSE(MathUtils::BoundsOutsideBounds(outer, outer));
    EXPECT_FALSE(MathUtils::BoundsOutsideBounds(outer, Bounds::FromMinMax({1, 1, 1}, {9, 9, 9})));
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 lo{1, 1, 1}, hi{9, 9, 9};
        hi[axis] = 10.5f;
        EXPECT_TRUE(MathUtils::BoundsOutsideBounds(outer, Bounds::FromMinMax(lo, hi))) << axis;
        lo[axis] = -1;
        hi[axis] = 9;
        EXPECT_TRUE(MathUtils::BoundsOutsideBounds(outer, Bounds::FromMinMax(lo, hi))) << axis;
    }
}

TEST(Vector3Utils, DirectionsAndComponents) {
    EXPECT_EQ(Vector3Utils::ToPitchYaw({0, 0.0005f, 0}), Vector2(0, 0));
    Vector2 up = Vector3Utils::ToPitchYaw({0, 1, 0});
    EXPECT_FLOAT_EQ(up.x, -90.0f);
    EXPECT_EQ(up.y, 0.0f);
    for (Vector3 d : {Vector3(1, 0, 0), Vector3(-1, -1, 2), Vector3(0.3f, 0.5f, -4), Vector3(0, -3, 0.1f)})
        EXPECT_EQ(Vector3Utils::FromPitchYaw(Vector3Utils::ToPitchYaw(d)), d.Normalized());
    // Positive pitch looks down, positive yaw turns right, as the engine's Euler angles do.
    EXPECT_EQ(Vector3Utils::FromPitchYaw({30, 40}), Quaternion::Euler(30, 40, 0) * Vector3::Forward());

    EXPECT_EQ(Vector3Utils::Clamp({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3Utils::Clamp({0.3f, 0.4f, 0}, 2.5f), Vector3(0.3f, 0.4f, 0));
    EXPECT_EQ(Vector3Utils::GetMaxComponent({std::nanf(""), -2, -3}), -2.0f);
    EXPECT_EQ(Vector3Utils::GetMaxComponent({1, 5, 5}), 5.0f);
    EXPECT_EQ(Vector3Utils::Divide({4, 6, 1}, {2, 3, 0}), Vector3(2, 2, 0));
    EXPECT_EQ(Vector3Utils::GetX0Z({1, 2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3Utils::Abs({-1, 2, -3}), Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3Utils::AreParallel({1, 0, 0}, {-1, 0, 0}, 0.99f));
    EXPECT_FALSE(Vector3Utils::AreSameDirection({1, 0, 0}, {-1, 0, 0}, 0.99f));
    EXPECT_EQ(Vector3Utils::ThresholdDot({1, 0, 0}, {0.05f, 1, 0}, 0.1f), 0.0f);
    EXPECT_EQ(Vector3Utils::ThresholdDot({1, 0, 0}, {0.5f, 1, 0}, 0.1f), 0.5f);
}

TEST(QuaternionUtils, IntegrationStepsTheRotation) {
    // Identity spun at 2 rad/s about y for half a second, one raw step.
    Quaternion q = QuaternionUtils::Integrate(Quaternion::Identity(), {0, 2, 0}, 0.5f);
    EXPECT_FLOAT_EQ(q.y, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    // Many small steps, normalised, follow the true rotation.
    Quaternion r = Quaternion::Identity();
    for (int i = 0; i < 1000; ++i)
        r = QuaternionUtils::Integrate(r, {0, 1, 0}, 0.001f).Normalized();
    EXPECT_LT(Quaternion::Angle(r, Quaternion::AngleAxis(Mathf::Rad2Deg, Vector3::Up())), 0.05f);
}

class FrameworkScene : public ::testing::Test {
protected:
    void TearDown() override {
        SceneManager::Reset();
        Object::FlushDestroyed();
    }
};

TEST_F(FrameworkScene, BoxesThroughTransforms) {
    Transform& t = SceneObject::Create("box").GetTransform();
    t.SetPosition({10, 0, 0});
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.SetLocalScale({2, 1, 1});
    Bounds local({1, 0, 0}, {2, 2, 4});
    Bounds world = TransformExtensionMethods::TransformBounds(t, local);
    EXPECT_EQ(world.center, Vector3(10, 0, -2));
    EXPECT_EQ(world.extents, Vector3(2, 1, 2));
    Bounds back = TransformExtensionMethods::InverseTransformBounds(t, world);
    EXPECT_EQ(back.center, local.center);
    // A quarter turn maps axes onto axes, so the box comes back unchanged; at 45 degrees it grows.
    EXPECT_EQ(back.extents, local.extents);
    t.SetRotation(Quaternion::Euler(0, 45, 0));
    t.SetLocalScale({1, 1, 1});
    Bounds turned = TransformExtensionMethods::TransformBounds(t, Bounds({}, {2, 2, 2}));
    EXPECT_EQ(turned.extents, Vector3(std::sqrt(2.0f), 1, std::sqrt(2.0f)));
}

TEST_F(FrameworkScene, VelocityConstraintImpulse) {
    auto& body = SceneObject::Create("body").AddComponent<RigidBody>();
    body.Mass = 2;
    body.InertiaTensor = {2, 4, 8};
    // At the body's origin only the mass answers.
    EXPECT_FLOAT_EQ(MathUtils::CalculateVelocityConstraintImpulseMagnitude(body, {0, 0, 0}, 3, {1, 0, 0}, 0),
                    -6);
    // One unit ahead, pushed sideways: r × axis = +y, so the y inertia adds 1/4.
    EXPECT_FLOAT_EQ(MathUtils::CalculateVelocityConstraintImpulseMagnitude(body, {0, 0, 1}, 3, {1, 0, 0}, 0),
                    -3 / 0.75f);
    // Rolled a quarter turn, world y is the body's x: the x inertia answers instead.
    body.SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_NEAR(MathUtils::CalculateVelocityConstraintImpulseMagnitude(body, {0, 0, 1}, 3, {1, 0, 0}, 0),
                -3.0f, 1e-5f);
    // Nothing can move it: no impulse, not a division by zero.
    body.Mass = 0;
    body.InertiaTensor = {0, 0, 0};
    EXPECT_EQ(MathUtils::CalculateVelocityConstraintImpulseMagnitude(body, {0, 0, 1}, 3, {1, 0, 0}, 0), 0.0f);
}

TEST(CollectionUtils, ShuffleIsAPermutationAndDrawsOnlyWhenItMust) {
    Random random(11);
    std::vector<int> none, one{7};
    CollectionUtils::Shuffle(none, random);
    CollectionUtils::Shuffle(one, random);
    EXPECT_EQ(random.GetState(), Random(11).GetState());
    EXPECT_EQ(one, std::vector<int>{7});

    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> v{1, 2, 3};
        CollectionUtils::Shuffle(v, random);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 6u);
}
