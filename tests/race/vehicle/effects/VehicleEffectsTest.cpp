/*
 * Feeds made-up collisions, trigger volumes and drift states to a car's effects and checks what
 * they spawn, light, smoke or mark. Contacts go in through Hit or a hand-built CollisionInfo. Time
 * passes in two separate ways: Frames runs rendered frames, which age impact and grind effects and
 * drive the smoke, while direct calls to PreTransformUpdateFixedUpdate stand for physics steps,
 * which move the landing window, tunnel weight and skid marks. A contact shadow test at the end of
 * the same path needs no car and builds its own objects.
 */
#include "race/vehicle/effects/VehicleEffects.h"

#include "physics/shapes/BoxShape.h"
#include "race/vehicle/CarFixture.h"
#include "race/vehicle/effects/ContactShadow.h"
#include "race/vehicle/effects/ParticleLook.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/visuals/ShowObject.h"

#include "engine/core/Clock.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"

#include <memory>

namespace Tandor {
namespace {

using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vector3;
using Regions = VehicleEffects::CollisionRegions;

/// The car of the fixture with its effects on a child, impact and grind templates, rear-wheel
/// smoke and a skid-mark mesh, on a 60 Hz manual clock.
class VehicleEffectsTest : public Testing::CarFixture {
protected:
    // The base fixture has to run first, since the body is created under its car. The effects get
    // their templates, axles and smoke before OnRaceLoaded, so that call finds them complete.
    void SetUp() override {
        CarFixture::SetUp();
        Engine::FrameLoop::SetTargetFrameRate(60);
        mSparks = std::make_unique<ParticleLook>();
        mSparks->Name = "Sparks";
        SceneObject& body = SceneObject::Create("Body", mCar);
        mEffects = &body.AddComponent<VehicleEffects>();
        // A template is an ordinary child that is switched off once it has its look. It stays
        // hidden itself; the tests look at the instances spawned from it.
        auto templ = [&](const char* name) {
            SceneObject& o = SceneObject::Create(name, &body);
            o.AddComponent<EffectTemplate>().Looks = {mSparks.get()};
            o.SetActive(false);
            return Engine::Handle<SceneObject>(&o);
        };
        mEffects->CollisonBottomOut = templ("Bottom");
        mEffects->CollisonFrontLeft = templ("FrontLeft");
        mEffects->CollisonFrontRight = templ("FrontRight");
        mEffects->CollisonLeft = templ("Left");
        mEffects->CollisonRight = templ("Right");
        mEffects->GrindLeft = templ("GrindLeft");
        mEffects->GrindRight = templ("GrindRight");

        SceneObject& smoke = SceneObject::Create("Smoke", &body);
        mSmoke = &smoke.AddComponent<ParticleSystem>();
        mSmoke->Emission.RateOverTime = 0;
        // Two axles are set up, but only the rear left wheel has a smoke system.
        mEffects->Axles.resize(2);
        mEffects->Axles[1].LeftSmokeEffect.SmokeParticleSystem = mSmoke;
        // The curve is flat at 50 from 0 to 100, so the smoke rate expected later does not depend
        // on the car's speed.
        mEffects->Axles[1].LeftSmokeEffect.EmissionRateForSpeedCurve =
            Engine::AnimationCurve::Linear(0, 50, 100, 50);

        SceneObject& marks = SceneObject::Create("Marks");
        mMarksObject = &marks;
        mMarks = &marks.AddComponent<Skidmarks>();
        mEffects->OnRaceLoaded(mCar_, nullptr, mMarks);
        Steps(0.5f); // settled on its wheels
    }
    // The marks object has no parent, so destroying the car would not take it along and it is
    // destroyed by itself. The flush comes last, when everything has been handed over for
    // destruction.
    void TearDown() override {
        Engine::Object::DestroyImmediate(mMarksObject);
        CarFixture::TearDown();
        Engine::FrameLoop::Reset();
        Engine::Object::FlushDestroyed();
    }

    /// One rendered frame, then the effects' frame update.
    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            Engine::FrameLoop::RunFrame();
            mEffects->FrameUpdate();
        }
    }

    /// A collision with one contact given in the car's own axes.
    void Hit(Vector3 localPoint, Vector3 localNormal, PhysicsObjectTypes type = PhysicsObjectTypes::Wall,
             bool persisting = false) {
        // The manifold lives on the stack and the info holds only its address, so it is valid just
        // for the length of the callback.
        CollisionManifold manifold(4);
        manifold.AddContact({mCar->GetTransform().TransformPoint(localPoint), localNormal, 0});
        CollisionInfo info;
        info.PhysicsObjectType = type;
        info.CollisionSpeed = 10;
        info.CollisionManifold = &manifold;
        if (persisting)
            mEffects->OnColliding(info);
        else
            mEffects->OnCollisionStart(info);
    }

    // The scoped clock is built from this one, so this must be declared before it and is destroyed
    // after it.
    Engine::ManualClock mClock;
    Engine::ScopedClock mUseClock{mClock};
    // The templates hold only a plain pointer to this look. As a member it is destroyed after
    // TearDown, when the objects that point to it are gone.
    std::unique_ptr<ParticleLook> mSparks;
    VehicleEffects* mEffects = nullptr;
    ParticleSystem* mSmoke = nullptr;
    Skidmarks* mMarks = nullptr;
    SceneObject* mMarksObject = nullptr;
};

TEST_F(VehicleEffectsTest, ContactsAreSortedIntoRegionsOfTheCar) {
    // The first two cases share one point and differ only in the normal, so it is the upward push
    // that makes a bottom-out. For the others the sign of x picks the side, with negative x on the
    // left, and z must be greater than 0.1 to count as front.
    struct Case {
        Vector3 Point, Normal;
        Regions Expected;
    } cases[] = {
        {{0.3f, 0.2f, 0}, {0, 1, 0}, Regions::BottomOut},
        {{0.3f, 0.2f, 0}, {-1, 0, 0}, Regions::Right}, // low, but pushed sideways
        {{-0.9f, 0.6f, 1.5f}, {1, 0, 0}, Regions::FrontLeft},
        {{0.9f, 0.6f, 1.5f}, {-1, 0, 0}, Regions::FrontRight},
        {{-0.9f, 0.6f, -1}, {1, 0, 0}, Regions::Left},
        {{0.9f, 0.6f, 0.1f}, {-1, 0, 0}, Regions::Right}, // z of exactly 0.1 is not the front
    };
    for (const Case& c : cases) {
        CollisionManifold manifold(1);
        // Points are written in the car's axes and moved to world space here, so the cases hold
        // wherever the car came to rest in SetUp.
        manifold.AddContact({mCar->GetTransform().TransformPoint(c.Point), c.Normal, 0});
        CollisionInfo info;
        info.CollisionManifold = &manifold;
        EXPECT_EQ(mEffects->ClassifyCollisionRegion(info), c.Expected) << c.Point.x << " " << c.Point.z;
    }
    // Without a manifold there is no contact to sort, and the answer is Unknown.
    EXPECT_EQ(mEffects->ClassifyCollisionRegion(CollisionInfo{}), Regions::Unknown);
}

TEST_F(VehicleEffectsTest, ImpactsAreHeldBackPerRegionAndDestroyedByTheirTimer) {
    Hit({-0.9f, 0.6f, 1.5f}, {1, 0, 0});
    Hit({-0.9f, 0.6f, 1.4f}, {1, 0, 0});
    EXPECT_EQ(mEffects->CollisionEffects().size(), 1u) << "same region within 2 s: one effect";
    Hit({0.9f, 0.6f, -1}, {-1, 0, 0});
    EXPECT_EQ(mEffects->CollisionEffects().size(), 2u) << "another region has its own";
    const SceneObject* first = mEffects->CollisionEffects()[0].Instance.TryGet();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(mEffects->CollisionEffects()[0].ParticleSystems.size(), 1u);

    // 125 frames at 60 Hz are about 2.08 s: past the 2 s hold of the region, but short of the 5 s
    // life of an effect, so both are still in the list.
    Frames(125); // just over 2 s
    Hit({-0.9f, 0.6f, 1.5f}, {1, 0, 0});
    ASSERT_EQ(mEffects->CollisionEffects().size(), 2u) << "the region's effect fires again in its place";
    EXPECT_FLOAT_EQ(mEffects->CollisionEffects()[0].Timeout, 5);
    // Another 185 frames are about 3.08 s. The right-hand effect is then some 5.17 s old and goes,
    // while the renewed front-left one has used only 3.08 of its 5 s.
    Frames(3 * 60 + 5); // the right-hand one is now over 5 s old
    EXPECT_EQ(mEffects->CollisionEffects().size(), 1u);

    mEffects->Reset();
    EXPECT_TRUE(mEffects->CollisionEffects().empty());
    // Reset clears the hold of the region as well as the effects, so the next impact there is not
    // held back by one from before.
    EXPECT_EQ(mEffects->CollisionTimeout(Regions::FrontLeft), 0);
}

TEST_F(VehicleEffectsTest, BumpStopsNeverSparkAndRollTheChassisOnlyJustAfterALongFlight) {
    SceneObject& chassis = SceneObject::Create("Chassis", mCar);
    mEffects->ChassisRoll.ChassisTransform = &chassis.GetTransform();
    mEffects->ChassisRoll.ImpulseScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1000, 1000);
    // One contact pushing up near the front right wheel, with one solved impulse of 500. The scale
    // curve is the identity up to 1000, so the impulse is not scaled to nothing.
    auto bump = [&] {
        CollisionManifold manifold(1);
        manifold.AddContact({mCar->GetTransform().TransformPoint({0.8f, 0.1f, 1.3f}), {0, 1, 0}, 0});
        std::array<SequentialImpulseConstraintSolver::ConstraintValueCache, 1> solved{};
        solved[0].TotalVelocityCorrectionImpulse = 500;
        CollisionInfo info;
        info.PhysicsObjectType = PhysicsObjectTypes::BumpStop;
        info.CollisionManifold = &manifold;
        info.SolverInfo = solved;
        mEffects->OnCollisionStart(info);
    };
    bump();
    EXPECT_TRUE(mEffects->CollisionEffects().empty());
    EXPECT_EQ(mEffects->ChassisRoll.AngularVelocity().SqrMagnitude(), 0) << "grounded: the window is shut";

    // A landing is seen as a change between two steps: one step with time in the air, then one
    // with none. Setting TimeInAir without a step in between would show no flight at all.
    mCar_->TimeInAir = 0.3f;
    mEffects->PreTransformUpdateFixedUpdate();
    mCar_->TimeInAir = 0;
    for (int k = 0; k < 13; ++k) // 0.108 s after landing: past the 0.1 s window
        mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_FALSE(mEffects->BumpStopChassisRollEnabled());
    // The flight is repeated because the first window has run out. This time the bump follows a
    // single step after landing, well inside 0.1 s.
    mCar_->TimeInAir = 0.3f;
    mEffects->PreTransformUpdateFixedUpdate();
    mCar_->TimeInAir = 0;
    mEffects->PreTransformUpdateFixedUpdate();
    bump();
    EXPECT_GT(mEffects->ChassisRoll.AngularVelocity().SqrMagnitude(), 0);
    EXPECT_TRUE(mEffects->CollisionEffects().empty());
}

TEST_F(VehicleEffectsTest, GrindingSparksLastPastTheLastContactAndNeedSpeed) {
    // Entry 1 of the grind effects is the right side and entry 0 the left; a contact at x = 0.9
    // may only touch entry 1.
    Hit({0.9f, 0.5f, 0}, {-1, 0, 0}, PhysicsObjectTypes::Wall, true);
    EXPECT_FALSE(mEffects->GrindEffects()[1].Instance) << "standing still: no sparks";
    mBody->Velocity = Vector3(0, 0, 20);
    Hit({0.9f, 0.5f, 0}, {-1, 0, 0}, PhysicsObjectTypes::Wall, true);
    ASSERT_TRUE(mEffects->GrindEffects()[1].Instance);
    EXPECT_FALSE(mEffects->GrindEffects()[0].Instance);
    Frames(30);
    EXPECT_TRUE(mEffects->GrindEffects()[1].Instance) << "0.5 s after the contact";
    // 30 and 20 frames make about 0.83 s since the last contact, past the 0.75 s for which sparks
    // are kept alive.
    Frames(20);
    EXPECT_FALSE(mEffects->GrindEffects()[1].Instance) << "past 0.75 s it is let go";
}

TEST_F(VehicleEffectsTest, BelowTheTunnelDepthTheCarIsInATunnelWithoutAnyVolume) {
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mEffects->TunnelLightingWeight(), 0);
    mCar->GetTransform().SetPosition({0, -20, 0});
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mEffects->TunnelLightingWeight(), 1);
}

TEST_F(VehicleEffectsTest, TunnelVolumesSetTheWeightUntilTheNextStep) {
    SceneObject& blendObject = SceneObject::Create("Blend");
    blendObject.Tag = "TunnelLightingBlendVolume";
    blendObject.GetTransform().SetPosition({0, 0, -0.2f}); // the car is 0.2 m in: weight 0.7
    auto& blend = blendObject.AddComponent<BoxShape>();
    SceneObject& fullObject = SceneObject::Create("Full");
    fullObject.Tag = "TunnelLightingVolume";
    auto& full = fullObject.AddComponent<BoxShape>();

    mEffects->OnTriggering(blend);
    // Order matters here: had the full volume come first, this would not show that a blend volume
    // takes precedence over a later full one.
    mEffects->OnTriggering(full); // ignored: a blend volume came first this step
    EXPECT_NEAR(mEffects->TunnelLightingWeight(), 0.7f, 1e-4f);
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_NEAR(mEffects->TunnelLightingWeight(), 0.7f, 1e-4f) << "a blend volume's weight stands";
    // The step above ended the blend volume's claim, so the full volume counts again and raises
    // the weight to 1.
    mEffects->OnTriggering(full);
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mEffects->TunnelLightingWeight(), 1);
    // No volume was reported since the last step, so the weight falls back to 0. Volumes must
    // therefore report in every step to keep it.
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mEffects->TunnelLightingWeight(), 0) << "out of every volume, above the tunnel depth";
    // These volumes are not children of the car, so TearDown would not remove them.
    Engine::Object::DestroyImmediate(&blendObject);
    Engine::Object::DestroyImmediate(&fullObject);
}

TEST(ContactShadowTest, LiesOnTheGroundFacingTheCarUnlessTheCarPointsAlongTheNormal) {
    SceneObject& object = SceneObject::Create("Shadow");
    SceneObject& blob = SceneObject::Create("Blob", &object);
    blob.AddComponent<Engine::MeshRenderer>();
    auto& shadow = object.AddComponent<ContactShadow>();
    shadow.Shadow = &blob;
    shadow.GroundOffset = 0.05f;
    const Vector3 slope = Vector3(0, 1, -1).Normalized();
    // The ground slopes at 45 degrees. Taking the part along the normal out of the heading (0, 0,
    // 1) leaves (0, 0.5, 0.5), so the blob points uphill along the surface.
    ASSERT_TRUE(shadow.TryAlign({1, 2, 3}, slope, Vector3(0, 0, 1)));
    const Engine::Transform& t = blob.GetTransform();
    EXPECT_NEAR((t.Position() - (Vector3(1, 2, 3) + slope * 0.05f)).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(t.Up(), slope), 1, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(t.Forward(), slope), 0, 1e-5f) << "heading projected onto the ground";
    // This heading is about 8 degrees from the normal, with a dot product of 0.99. Too little of
    // it lies along the ground to give a direction, so the call refuses and moves nothing.
    EXPECT_FALSE(shadow.TryAlign({0, 0, 0}, Vector3::Up(), Vector3(0, 0.99f, 0.14f).Normalized()));
    EXPECT_NEAR((t.Position() - (Vector3(1, 2, 3) + slope * 0.05f)).Magnitude(), 0, 1e-5f)
        << "left where it was";
    shadow.Hide();
    EXPECT_FALSE(IsShown(blob));
    shadow.Show();
    EXPECT_TRUE(IsShown(blob));
    // Asked every frame, it flags only on a change, but a new blob is always flagged.
    shadow.Show();
    EXPECT_TRUE(IsShown(blob));
    SceneObject& other = SceneObject::Create("Other", &object);
    // The new blob starts hidden while the shadow already counts as shown. A check for a changed
    // state alone would skip it, so the change of blob has to count too.
    other.AddComponent<Engine::MeshRenderer>().SetLodHidden(true);
    shadow.Shadow = &other;
    shadow.Show();
    EXPECT_TRUE(IsShown(other));
    shadow.Hide();
    shadow.Hide();
    EXPECT_FALSE(IsShown(other));
    EXPECT_TRUE(IsShown(blob)) << "the old blob is left alone";
    EXPECT_NE(shadow.Lighting().MaxShadowDistance(), 0);
    Engine::Object::DestroyImmediate(&object);
}

TEST_F(VehicleEffectsTest, SmokeFollowsTheDriftAndStillMovesWhenDisabled) {
    mCar_->Drifting = true;
    Frames(30);
    EXPECT_GT(mSmoke->ParticleCount(), 0);
    EXPECT_NEAR(mSmoke->Emission.RateOverTime, 50, 1e-3f);

    // Reset empties the system but the car is still drifting, so the lack of new particles below
    // is due to the tier and not to the end of the drift.
    mEffects->Reset();
    EXPECT_EQ(mSmoke->ParticleCount(), 0);
    mEffects->ApplyPerformanceTier(EffectUpdateTiers::Disabled, EffectUpdateTiers::Disabled);
    const float before = mSmoke->Time();
    Frames(30);
    EXPECT_EQ(mSmoke->ParticleCount(), 0) << "no emission while disabled";
    EXPECT_GT(mSmoke->Time(), before) << "but the system is still simulated";
}

TEST_F(VehicleEffectsTest, DriftingWheelsLayMarksUnlessSkidsAreDisabled) {
    mCar_->Drifting = true;
    mEffects->ApplyPerformanceTier(EffectUpdateTiers::Disabled, EffectUpdateTiers::Disabled);
    // Start from an empty ring, so that MarkIndex counts only what the frames below lay.
    mMarks->Clear();
    Frames(5);
    EXPECT_EQ(mMarks->MarkIndex(), 0);
    EXPECT_EQ(mEffects->Axles[0].LeftSkidmarkId, -1);

    mEffects->ApplyPerformanceTier(EffectUpdateTiers::UpdatePhysicsHalf,
                                   EffectUpdateTiers::UpdatePhysicsFull);
    // One step is enough for two axles with two wheels each to lay their first sections, which
    // takes MarkIndex from 0 to 4.
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mMarks->MarkIndex(), 4) << "one section under each of the four grounded wheels";
    EXPECT_NE(mEffects->Axles[1].RightSkidmarkId, -1);
    mCar_->Drifting = false;
    // With the id back at -1 the next drift starts a strip of its own instead of being joined to
    // this one across the gap.
    mEffects->PreTransformUpdateFixedUpdate();
    EXPECT_EQ(mEffects->Axles[1].RightSkidmarkId, -1) << "the strip ends with the drift";
}

} // namespace
} // namespace Tandor
