/*
 * Drives what a car shows while racing: skid marks, tyre smoke, brake and nitro effects, impact
 * bursts, grinding sparks, body roll and the tunnel lighting weight. OnRaceLoaded binds the car
 * and fills a pool of effect instances that later hits reuse. The fixed step and FrameUpdate share
 * the work, with the two update tiers deciding which of them runs skids and smoke. Collision
 * callbacks start pooled effects and set timeouts; FrameUpdate counts these down and hands the
 * instances back. Reset returns all of this to a resting state.
 */
#include "race/vehicle/effects/VehicleEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/SpeedUnit.h"
#include "physics/shapes/CollisionShape.h"
#include "race/DebugTools.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"
#include "race/vehicle/effects/ParticleLook.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/visuals/ShowObject.h"
#include "race/vehicle/visuals/VehicleVisuals.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::ParticleSystem;
using Engine::Vector3;

void VehicleEffects::SmokeEffect::Describe(Engine::FieldTable<SmokeEffect>& fields) {
    fields.Add("EmissionRateForSpeedCurve", &SmokeEffect::EmissionRateForSpeedCurve);
    fields.Add("SmokeParticleSystem", &SmokeEffect::SmokeParticleSystem);
}

void VehicleEffects::AxleEntry::Describe(Engine::FieldTable<AxleEntry>& fields) {
    fields.Add("LeftSmokeEffect", &AxleEntry::LeftSmokeEffect);
    fields.Add("RightSmokeEffect", &AxleEntry::RightSmokeEffect);
}

void VehicleEffects::Describe(Engine::FieldTable<VehicleEffects>& fields) {
    fields.Add("Axles", &VehicleEffects::Axles);
    fields.Add("BrakeLightEffects", &VehicleEffects::BrakeLightEffects);
    fields.Add("NitroEffects", &VehicleEffects::NitroEffects);
    fields.Add("WashSmokeEffect", &VehicleEffects::WashSmokeEffect);
    fields.Add("TunnelLightRig", &VehicleEffects::TunnelLightRig);
    fields.Add("CollisonBottomOut", &VehicleEffects::CollisonBottomOut);
    fields.Add("CollisonFrontLeft", &VehicleEffects::CollisonFrontLeft);
    fields.Add("CollisonFrontRight", &VehicleEffects::CollisonFrontRight);
    fields.Add("CollisonLeft", &VehicleEffects::CollisonLeft);
    fields.Add("CollisonRight", &VehicleEffects::CollisonRight);
    fields.Add("CollisionSupressTimeout", &VehicleEffects::CollisionSupressTimeout);
    fields.Add("CollisionDestroyTimeout", &VehicleEffects::CollisionDestroyTimeout);
    fields.Add("GrindLeft", &VehicleEffects::GrindLeft);
    fields.Add("GrindRight", &VehicleEffects::GrindRight);
    fields.Add("GrindMinSpeedKph", &VehicleEffects::GrindMinSpeedKph);
    fields.Add("GrindTimeout", &VehicleEffects::GrindTimeout);
    fields.Add("GrindDestroyTimeout", &VehicleEffects::GrindDestroyTimeout);
    fields.Add("ForceForSpeedCurve", &VehicleEffects::ForceForSpeedCurve);
    // The registered name differs from the member's, so the string must stay as it is if the
    // member is renamed.
    fields.Add("ChassisRollSimulator", &VehicleEffects::ChassisRoll);
    fields.Add("MinTimeInAirBumpStopChassisRoll", &VehicleEffects::MinTimeInAirBumpStopChassisRoll);
    fields.Add("BumpStopChassisRollMaxCollisionLength",
               &VehicleEffects::BumpStopChassisRollMaxCollisionLength);
}

namespace {

/// Makes room for every particle a system may hold now, so that the race never grows it.
void Reserve(ParticleSystem& system) {
    system.Emit(system.Main.MaxParticles);
    // The particles were emitted only to claim the room, so they are removed again at once.
    system.Clear(false);
}

void SetRate(const std::vector<ParticleSystem*>& systems, float rate) {
    for (ParticleSystem* s : systems)
        s->Emission.RateOverTime = rate;
}

} // namespace

// Builds two lists: mSelfAndBelow has the root and is what gets simulated, while mParticleSystems
// has the systems whose rate is set. Both are cleared first so that loading again adds no
// duplicates, and both stay empty without a root, which makes UpdateSmokeEffect return early.
void VehicleEffects::CollectBelow(SmokeEffect& smoke) {
    smoke.mParticleSystems.clear();
    smoke.mSelfAndBelow.clear();
    ParticleSystem* root = smoke.SmokeParticleSystem.TryGet();
    if (!root) return;
    smoke.mSelfAndBelow = root->SelfAndChildren();
    for (ParticleSystem* s : smoke.mSelfAndBelow)
        if (s != root) smoke.mParticleSystems.push_back(s);
    // A root with no systems under it emits itself.
    if (smoke.mParticleSystems.empty()) smoke.mParticleSystems.push_back(root);
    for (ParticleSystem* s : smoke.mParticleSystems)
        Reserve(*s);
}

// Picks the skid mark mesh in order: the argument, then the one already held, then the first
// component in the scene on an object named "Skidmarks". If none is found the car lays no marks.
// Visuals of another type become null through the cast, and the nitro effects are then left alone.
void VehicleEffects::OnRaceLoaded(VehicleController& controller, VehicleVisualsPart* visuals,
                                  Skidmarks* skidmarks) {
    Skidmarks* marks = skidmarks ? skidmarks : SkidmarkMesh;
    if (!marks)
        for (Skidmarks* candidate : Engine::SceneManager::FindComponents<Skidmarks>())
            if (candidate->GetSceneObject().Name == "Skidmarks") {
                marks = candidate;
                break;
            }
    OnRaceLoaded(&controller, dynamic_cast<VehicleVisuals*>(visuals), marks);
}

void VehicleEffects::OnRaceLoaded(VehicleController* controller, VehicleVisuals* visuals,
                                  Skidmarks* skidmarks) {
    Controller = controller;
    Visuals = visuals;
    mHub = controller ? controller->GetComponent<Vehicle>() : nullptr;
    // An empty optional differs from both true and false, so the next FrameUpdate sets the lamps
    // and flames whatever state they were in.
    mShownBrakeLights.reset();
    mShownNitro.reset();
    SkidmarkMesh = skidmarks;
    for (AxleEntry& axle : Axles) {
        CollectBelow(axle.LeftSmokeEffect);
        CollectBelow(axle.RightSmokeEffect);
    }
    CollectBelow(WashSmokeEffect);
    // One entry for each collision region is enough, because a region that is still live is
    // restarted and not added twice.
    m_CollisionEffects.reserve(5);
    // The order fixes the pool slots: 0 to 4 are the collision regions, in the same order as the
    // templates in OnCollisionStart, and 5 and 6 are the left and right grinds. Other methods rely
    // on these numbers.
    const Engine::Handle<Engine::SceneObject>* sources[7] = {
        &CollisonBottomOut, &CollisonFrontLeft, &CollisonFrontRight, &CollisonLeft,
        &CollisonRight,     &GrindLeft,         &GrindRight};
    // Filling the pool here moves the cost of spawning out of the first hit.
    for (int k = 0; k < 7; ++k)
        Acquire(k, *sources[k]);
}

// Returns the slot's instance, spawning it if there is none yet; once it exists, the source is no
// longer looked at. Gives null when the template is unset or has no EffectTemplate, and callers
// then show no effect.
VehicleEffects::Pooled* VehicleEffects::Acquire(int slot, const Engine::Handle<Engine::SceneObject>& source) {
    Pooled& pooled = mPool[static_cast<size_t>(slot)];
    if (pooled.Object) return &pooled;
    Engine::SceneObject* templ = source.TryGet();
    if (!templ) return nullptr;
    const EffectTemplate* maker = templ->GetComponent<EffectTemplate>();
    if (!maker) {
        Engine::Log::Error("VehicleEffects: effect template '" + templ->Name + "' has no EffectTemplate");
        return nullptr;
    }
    Engine::SceneObject& instance = maker->Spawn();
    // A blank record keeps systems and rates of an earlier instance from mixing with the new ones.
    pooled = Pooled{};
    pooled.Object = &instance;
    pooled.Region = slot;
    for (ParticleSystem* system : instance.GetComponentsInChildren<ParticleSystem>(true)) {
        // Only StartPooled should set these systems going.
        system->Main.PlayOnAwake = false;
        Reserve(*system);
        pooled.Systems.push_back(system);
        // Kept because the end of a grind sets the live rate to 0; StartPooled restores it from
        // here. Rates and Systems must stay in step, index by index.
        pooled.Rates.push_back(system->Emission.RateOverTime);
    }
    // Spawn returns an activated copy, so it is stopped and emptied before it waits in the pool.
    Release(pooled);
    return &pooled;
}

void VehicleEffects::StartPooled(Pooled& pooled) {
    // Cancels a pending release. Otherwise a grind that resumes while its last sparks are fading
    // would be cut off when the old timer ran out.
    pooled.ReleaseTimer = -1;
    for (size_t k = 0; k < pooled.Systems.size(); ++k) {
        ParticleSystem* system = pooled.Systems[k];
        system->Emission.RateOverTime = pooled.Rates[k];
        // From the start of its cycle, so a burst fires again even while the last one fades.
        system->Simulate(0, false, true);
        system->Play(false);
    }
}

// Stops and empties the systems but neither destroys nor deactivates the object, so the slot is
// ready for the next StartPooled.
void VehicleEffects::Release(Pooled& pooled) {
    pooled.ReleaseTimer = -1;
    for (ParticleSystem* system : pooled.Systems)
        system->Stop(false, ParticleSystem::StopBehaviors::StopEmittingAndClear);
}

VehicleEffects::Pooled* VehicleEffects::PoolOf(const Engine::SceneObject* instance) {
    // An unused slot's handle also gives null, so without this check a null instance would match
    // an empty slot.
    if (!instance) return nullptr;
    for (Pooled& pooled : mPool)
        if (pooled.Object.TryGet() == instance) return &pooled;
    return nullptr;
}

void VehicleEffects::ApplyPerformanceTier(EffectUpdateTiers smokeTier, EffectUpdateTiers skidTier) {
    mSmokeUpdateTier = smokeTier;
    mSkidUpdateTier = skidTier;
}

// Covers the collision and grind effects that are live. Smoke is not touched here;
// UpdateSmokeEffect restarts a paused smoke root by itself.
void VehicleEffects::OnPause(bool paused) {
    auto each = [&](std::span<ParticleSystem* const> systems) {
        for (ParticleSystem* s : systems)
            if (paused)
                s->Pause(true);
            else
                s->Play(true);
    };
    for (const CollisionEffect& effect : m_CollisionEffects)
        if (effect.Instance) each(effect.ParticleSystems);
    for (const GrindEffect& effect : m_GrindEffects)
        if (effect.Instance) each(effect.ParticleSystems);
}

void VehicleEffects::Reset() {
    ChassisRoll.Reset();
    mBumpStopChassisRollEnabled = false;
    mBumpStopCollisionTimer = -1;
    auto stop = [](SmokeEffect& smoke) {
        if (ParticleSystem* root = smoke.SmokeParticleSystem.TryGet())
            root->Stop(true, ParticleSystem::StopBehaviors::StopEmittingAndClear);
    };
    stop(WashSmokeEffect);
    for (AxleEntry& axle : Axles) {
        stop(axle.LeftSmokeEffect);
        stop(axle.RightSmokeEffect);
        // Starts a new strip, so no mark is drawn from where the car was to where it is put next.
        axle.LeftSkidmarkId = axle.RightSkidmarkId = -1;
    }
    for (auto it = m_CollisionEffects.rbegin(); it != m_CollisionEffects.rend(); ++it)
        if (Pooled* pooled = PoolOf(it->Instance.TryGet())) Release(*pooled);
    m_CollisionEffects.clear();
    // Lets the first hit after a reset show its effect at once.
    m_CollisionTimeouts.fill(0);
    for (GrindEffect& grind : m_GrindEffects)
        grind = GrindEffect{};
    // Goes through the grind slots themselves, because a grind that is fading out has already left
    // m_GrindEffects and lives on only through its ReleaseTimer.
    for (size_t k = 5; k < mPool.size(); ++k)
        if (mPool[k].Object) Release(mPool[k]);
}

void VehicleEffects::PreTransformUpdateFixedUpdate() {
    ++m_Tick;
    if (!Controller) return;
    const VehicleController& car = *Controller;
    const float step = Engine::Time::FixedDeltaTime();

    // The countdown comes before the air check, so a car in the air for long enough renews the
    // window every step. After landing, bump stop contacts can roll the body for
    // BumpStopChassisRollMaxCollisionLength more.
    if (mBumpStopChassisRollEnabled) {
        mBumpStopCollisionTimer -= step;
        if (mBumpStopCollisionTimer < 0) mBumpStopChassisRollEnabled = false;
    }
    if (car.TimeInAir >= MinTimeInAirBumpStopChassisRoll) {
        mBumpStopChassisRollEnabled = true;
        mBumpStopCollisionTimer = BumpStopChassisRollMaxCollisionLength;
    }

    // Uses the volume noted by OnTriggering since the last step. Without one the car's height
    // decides: y = -17 gives 1 and y = 0 gives 0. In a blend volume neither branch applies, and
    // the weight OnTriggering computed stands.
    if (!mTunnelLightingVolume)
        mTunnelLightingWeight = car.GetTransform().Position().y < -16.1f ? 1.0f : 0.0f;
    else if (*mTunnelLightingVolume == TunnelLightingVolumeTypes::Volume)
        mTunnelLightingWeight = 1;
    // Forgotten each step, so a volume counts only as long as it keeps triggering.
    mTunnelLightingVolume.reset();

    // At the half tier, work is done on even ticks only. Smoke then gets twice the step, for
    // example 0.04 s for two steps of 0.02 s, so that it ages at the normal speed; skids depend on
    // distance and need no such correction.
    const bool even = m_Tick % 2 == 0;
    if (mSkidUpdateTier == EffectUpdateTiers::UpdatePhysicsFull ||
        (mSkidUpdateTier == EffectUpdateTiers::UpdatePhysicsHalf && even))
        UpdateSkids();
    if (mSmokeUpdateTier == EffectUpdateTiers::UpdatePhysicsFull)
        UpdateSmoke(step);
    else if (mSmokeUpdateTier == EffectUpdateTiers::UpdatePhysicsHalf && even)
        UpdateSmoke(step * 2);
}

float VehicleEffects::FrameSeconds() const {
    return mHub ? mHub->FrameTime : Engine::Time::DeltaTime();
}

void VehicleEffects::FrameUpdate() {
    const float dt = FrameSeconds();
    // Disabled is included on purpose: the update still has to run to end open strips and, for
    // smoke, to bring the rate to 0 while existing puffs live out their time.
    const bool frameSkids =
        mSkidUpdateTier == EffectUpdateTiers::Disabled || mSkidUpdateTier == EffectUpdateTiers::UpdateNormal;
    const bool frameSmoke = mSmokeUpdateTier == EffectUpdateTiers::Disabled ||
                            mSmokeUpdateTier == EffectUpdateTiers::UpdateNormal;
    if (frameSkids) UpdateSkids();
    if (frameSmoke) UpdateSmoke(dt);

    // Lamps and flames are switched only when their state changes.
    if (Controller) {
        const bool braking = Controller->Brake > 0;
        if (mShownBrakeLights != braking) {
            mShownBrakeLights = braking;
            for (const auto& handle : BrakeLightEffects)
                if (Engine::SceneObject* o = handle.TryGet()) ShowObject(*o, braking);
        }
    }
    if (Visuals) {
        const bool hot = Visuals->BoostHeat() > 0.5f;
        if (mShownNitro != hot) {
            mShownNitro = hot;
            for (const auto& handle : NitroEffects)
                if (Engine::SceneObject* o = handle.TryGet()) ShowObject(*o, hot);
        }
    }

    // Erasing moves the next effect into position k, so k advances only when nothing was removed.
    for (size_t k = 0; k < m_CollisionEffects.size();) {
        CollisionEffect& effect = m_CollisionEffects[k];
        effect.Timeout -= dt;
        if (effect.Timeout <= 0) {
            if (Pooled* pooled = PoolOf(effect.Instance.TryGet())) Release(*pooled);
            m_CollisionEffects.erase(m_CollisionEffects.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
    }
    for (float& timeout : m_CollisionTimeouts)
        timeout = std::max(0.0f, timeout - dt);
    for (GrindEffect& grind : m_GrindEffects) {
        // Idle entries have no time left and are skipped. Of the running ones, only those that
        // reach zero in this frame go on to the shutdown below.
        if (!(grind.Timeout > 0)) continue;
        grind.Timeout = std::max(0.0f, grind.Timeout - dt);
        if (grind.Timeout > 0) continue;
        for (ParticleSystem* system : grind.ParticleSystems)
            system->Emission.RateOverTime = 0;
        // From here the pool slot alone tracks the instance. The grind entry is blanked so that
        // the next contact acquires and starts the effect afresh.
        if (Pooled* pooled = PoolOf(grind.Instance.TryGet())) pooled->ReleaseTimer = GrindDestroyTimeout;
        grind = GrindEffect{};
    }
    // A finished grind's last sparks fly out before its instance is handed back.
    for (size_t k = 5; k < mPool.size(); ++k) {
        Pooled& pooled = mPool[k];
        // A negative timer means no release is pending, which is the state StartPooled and Release
        // leave behind.
        if (pooled.ReleaseTimer < 0) continue;
        pooled.ReleaseTimer -= dt;
        if (pooled.ReleaseTimer <= 0) Release(pooled);
    }
}

// Continues one strip per wheel while the car drifts. The stored ids carry the strip from call to
// call, and -1 ends it when the drift stops or the wheel leaves the ground.
void VehicleEffects::UpdateSkids() {
    if (!Controller) return;
    const VehicleController& car = *Controller;
    const bool drifting = SkidmarkMesh && car.Drifting && mSkidUpdateTier != EffectUpdateTiers::Disabled;
    // The effect's axles and the car's axles are separate lists, so only indices present in both
    // are used.
    for (size_t k = 0; k < Axles.size() && k < car.Axles.size(); ++k) {
        AxleEntry& entry = Axles[k];
        if (!drifting) {
            entry.LeftSkidmarkId = entry.RightSkidmarkId = -1;
            continue;
        }
        auto mark = [&](WheelController* wheel, int& id) {
            if (!wheel || !wheel->IsGrounded()) {
                id = -1;
                return;
            }
            const Engine::SceneObject* visual = wheel->Visual();
            const Vector3 centre = visual ? visual->GetTransform().Position() : wheel->WorldPosition();
            const Vector3 up = visual ? visual->GetTransform().Up() : wheel->Up();
            const ICollisionShape* shape = wheel->wheelHit.result.Shape;
            // The mark goes at the foot of the tyre: a centre at height 0.33 with a radius of 0.33
            // gives height 0. The id is both passed in and replaced by the result, which joins
            // this mark to the last.
            id = SkidmarkMesh->AddSkidMark(centre - up * wheel->TireRadius(), wheel->HitNormal(),
                                           car.NormalizedSpeed(), car.Acceleration,
                                           shape ? shape->SurfaceType() : SurfaceTypes::Asphalt, id);
        };
        mark(car.Axles[k].LeftWheel.TryGet(), entry.LeftSkidmarkId);
        mark(car.Axles[k].RightWheel.TryGet(), entry.RightSkidmarkId);
    }
}

// Runs even when no smoke should be emitted, since these calls also move the puffs already in the
// air. Tyre smoke needs the drift and a grounded wheel, while the wash smoke needs only the drift.
void VehicleEffects::UpdateSmoke(float dt) {
    if (!Controller) return;
    const VehicleController& car = *Controller;
    const bool on = car.Drifting && mSmokeUpdateTier != EffectUpdateTiers::Disabled;
    for (size_t k = 0; k < Axles.size(); ++k) {
        const Axle* axle = k < car.Axles.size() ? &car.Axles[k] : nullptr;
        const bool left = axle && axle->LeftWheel && axle->LeftWheel->IsGrounded();
        const bool right = axle && axle->RightWheel && axle->RightWheel->IsGrounded();
        UpdateSmokeEffect(Axles[k].LeftSmokeEffect, on && left, dt);
        UpdateSmokeEffect(Axles[k].RightSmokeEffect, on && right, dt);
    }
    UpdateSmokeEffect(WashSmokeEffect, on, dt);
}

void VehicleEffects::UpdateSmokeEffect(SmokeEffect& smoke, bool on, float dt) {
    if (smoke.mParticleSystems.empty()) return;
    ParticleSystem* root = smoke.SmokeParticleSystem.TryGet();
    if (!root) return;
    // The curve is read in km/h, so 20 m/s looks up 72. Controller must be set, which UpdateSmoke
    // checks first.
    const float rate =
        on ? smoke.EmissionRateForSpeedCurve.Evaluate(SpeedUnit::MPStoKPH(Controller->Speed)) : 0.0f;
    SetRate(smoke.mParticleSystems, rate);
    // As root->Play(true) and root->Simulate(dt, true, false) would, system by system: only
    // the systems on active objects take part.
    if (!root->GetSceneObject().ActiveInHierarchy()) return;
    // Read once before the loop, because playing the root inside it could change the answer for
    // the systems after it.
    const bool play = root->IsPaused();
    for (ParticleSystem* s : smoke.mSelfAndBelow) {
        if (s->IsDestroyed() || !s->GetSceneObject().ActiveInHierarchy()) continue;
        if (play) s->Play(false);
        // Neither restarts the system nor includes its children: the list already holds those, and
        // they would otherwise advance twice.
        s->Simulate(dt, false, false);
    }
}

// A region outside 0 to 4 has no timer and reports 0.
float VehicleEffects::CollisionTimeout(CollisionRegions region) const {
    const int k = static_cast<int>(region);
    return k >= 0 && k < 5 ? m_CollisionTimeouts[static_cast<size_t>(k)] : 0.0f;
}

// Judges a hit by its first contact point, in the car's own axes. A hit at (0.6, 0.5, 1.8) is
// front right; one at (-0.8, 0.5, -0.5) is left. There is no rear region, so hits behind count as
// left or right, and x = 0 counts as left.
VehicleEffects::CollisionRegions VehicleEffects::ClassifyCollisionRegion(const CollisionInfo& info) const {
    if (!info.CollisionManifold || info.CollisionManifold->ContactCount() == 0 || !Controller)
        return CollisionRegions::Unknown;
    const Contact& contact = info.CollisionManifold->GetContact(0);
    const Engine::Transform& car = Controller->GetTransform();
    const Vector3 p = car.InverseTransformPoint(contact.Point);
    const Vector3 n = car.InverseTransformDirection(contact.Normal);
    // Tested first, since a low contact with an upward normal would otherwise be sorted by its x
    // and z.
    if (p.y < 0.4f && n.y > 0.8f) return CollisionRegions::BottomOut;
    if (p.z > 0.1f) return p.x > 0 ? CollisionRegions::FrontRight : CollisionRegions::FrontLeft;
    return p.x > 0 ? CollisionRegions::Right : CollisionRegions::Left;
}

// Speed sets the size of the force, side and driving direction its sign. A curve value of 3
// becomes -3 with negate, and 3 again if the car is also moving backwards.
float VehicleEffects::SidewaysForce(bool negate) const {
    const Vector3 velocity = Controller->Velocity();
    float f = ForceForSpeedCurve.Evaluate(SpeedUnit::MPStoKPH(velocity.Magnitude()));
    if (negate) f = -f;
    if (Vector3::Dot(Controller->GetTransform().Forward(), velocity) < 0) f = -f;
    return f;
}

void VehicleEffects::SetForce(std::span<ParticleSystem* const> systems, float force) {
    for (ParticleSystem* s : systems)
        s->ForceOverLifetime.X = force;
}

// Chassis roll is told of the contact before any early return, so it also reacts to hits that show
// no effect.
void VehicleEffects::OnCollisionStart(CollisionInfo info) {
    AddCollisionToChassisRollSimulator(info);
    if (info.PhysicsObjectType == PhysicsObjectTypes::BumpStop || !Controller) return;
    const CollisionRegions region = ClassifyCollisionRegion(info);
    // Must come before the cast below, which is used to index arrays of five.
    if (region == CollisionRegions::Unknown) return;
    const size_t slot = static_cast<size_t>(region);
    if (DebugTools::s_DebugCarEffects) {
        // Bottom-out, front left, front right, left, right.
        static constexpr Engine::Color kRegionColours[5] = {{1, 1, 1, 1},
                                                            {1, 0.4f, 0.2f, 1},
                                                            {0.2f, 0.8f, 1, 1},
                                                            {1, 0.85f, 0.2f, 1},
                                                            {0.25f, 0.85f, 0.6f, 1}};
        Engine::DebugDraw::Cross(Controller->GetTransform().Position(), 0.8f, kRegionColours[slot], 1.0f);
    }
    // A region that fired a moment ago stays quiet, so a string of contacts does not restart its
    // burst each time.
    if (m_CollisionTimeouts[slot] > 0) return;
    const Engine::Handle<Engine::SceneObject>* templates[5] = {
        &CollisonBottomOut, &CollisonFrontLeft, &CollisonFrontRight, &CollisonLeft, &CollisonRight};
    Pooled* pooled = Acquire(static_cast<int>(slot), *templates[slot]);
    if (!pooled) return;
    StartPooled(*pooled);
    // Set only after an instance was found, so a region without a usable template is never held
    // back.
    m_CollisionTimeouts[slot] = CollisionSupressTimeout;
    SetForce(pooled->Systems,
             SidewaysForce(region == CollisionRegions::FrontRight || region == CollisionRegions::Right));
    // A region still showing its last hit restarts that effect rather than adding another.
    for (CollisionEffect& live : m_CollisionEffects)
        if (live.Instance.TryGet() == pooled->Object.TryGet()) {
            live.Timeout = CollisionDestroyTimeout;
            return;
        }
    CollisionEffect effect;
    effect.Instance = pooled->Object;
    effect.Timeout = CollisionDestroyTimeout;
    effect.ParticleSystems = pooled->Systems;
    m_CollisionEffects.push_back(std::move(effect));
}

// Keeps sparks alive for as long as contact goes on. Each call renews the timeout, and once the
// calls stop, FrameUpdate lets it run out and ends the grind.
void VehicleEffects::OnColliding(CollisionInfo info) {
    AddCollisionToChassisRollSimulator(info);
    if (info.PhysicsObjectType == PhysicsObjectTypes::BumpStop || !Controller) return;
    GrindRegions side = GrindRegions::Unknown;
    switch (ClassifyCollisionRegion(info)) {
    case CollisionRegions::FrontLeft:
    case CollisionRegions::Left:
        side = GrindRegions::Left;
        break;
    case CollisionRegions::FrontRight:
    case CollisionRegions::Right:
        side = GrindRegions::Right;
        break;
    // Bottom-out and unknown contacts make no grinding sparks.
    default:
        return;
    }
    if (SpeedUnit::MPStoKPH(Controller->Velocity().Magnitude()) < GrindMinSpeedKph) return;
    GrindEffect& grind = m_GrindEffects[static_cast<size_t>(side)];
    // Only the first contact of a grind starts the effect; restarting it on every call would keep
    // throwing away the sparks in flight.
    if (!grind.Instance) {
        const int slot = side == GrindRegions::Left ? 5 : 6;
        Pooled* pooled = Acquire(slot, side == GrindRegions::Left ? GrindLeft : GrindRight);
        if (!pooled) return;
        StartPooled(*pooled);
        grind.Instance = pooled->Object;
        grind.ParticleSystems = pooled->Systems;
    }
    grind.Timeout = GrindTimeout;
    // Refreshed on every call, so the sparks follow changes in speed and direction.
    SetForce(grind.ParticleSystems, SidewaysForce(side == GrindRegions::Right));
}

void VehicleEffects::AddCollisionToChassisRollSimulator(const CollisionInfo& info) {
    // Bump stop contacts roll the body only in the window that PreTransformUpdateFixedUpdate opens
    // after enough time in the air.
    if (info.PhysicsObjectType == PhysicsObjectTypes::BumpStop && !mBumpStopChassisRollEnabled) return;
    if (!info.CollisionManifold) return;
    const int count = info.CollisionManifold->ContactCount();
    for (int k = 0; k < count; ++k) {
        // The solver's record may hold fewer entries than there are contacts: those give nothing.
        if (static_cast<size_t>(k) >= info.SolverInfo.size()) break;
        const Contact& contact = info.CollisionManifold->GetContact(k);
        // The solver gives a plain number for each contact, and the normal turns it into a
        // direction. Entry k must belong to contact k.
        ChassisRoll.ApplyImpulse(contact.Normal *
                                     info.SolverInfo[static_cast<size_t>(k)].TotalVelocityCorrectionImpulse,
                                 contact.Point);
    }
}

void VehicleEffects::OnTriggering(CollisionShape& shape) {
    if (shape.Kind() != CollisionShape::Kinds::Box) return;
    // A blend volume outranks a plain one whichever is reported first: it replaces a plain volume
    // already noted and blocks later ones until the next step. Among several blend volumes the
    // first counts.
    if (mTunnelLightingVolume == TunnelLightingVolumeTypes::BlendVolume) return;
    const Engine::SceneObject& object = shape.GetSceneObject();
    if (object.CompareTag("TunnelLightingBlendVolume")) {
        mTunnelLightingVolume = TunnelLightingVolumeTypes::BlendVolume;
        const Engine::Transform& t = shape.GetTransform();
        // Local z from -0.5 to 0.5 maps to a weight from 0 to 1, so z = -0.25 gives 0.25. Without
        // a positive z scale or a car to measure, the weight is 1.
        if (t.LocalScale().z > 0 && Controller)
            mTunnelLightingWeight = Engine::Mathf::Clamp01(
                t.InverseTransformPoint(Controller->GetTransform().Position()).z + 0.5f);
        else
            mTunnelLightingWeight = 1;
    } else if (object.CompareTag("TunnelLightingVolume")) {
        mTunnelLightingVolume = TunnelLightingVolumeTypes::Volume;
    }
}

// Reads the rig's own flag, not that of its parents, and a missing rig counts as off.
bool VehicleEffects::TunnelLightsEnabled() const {
    const Engine::SceneObject* rig = TunnelLightRig.TryGet();
    return rig && rig->ActiveSelf();
}

// Does nothing when no rig is set.
void VehicleEffects::SetTunnelLightsEnabled(bool enabled) {
    if (Engine::SceneObject* rig = TunnelLightRig.TryGet()) rig->SetActive(enabled);
}

} // namespace Tandor
