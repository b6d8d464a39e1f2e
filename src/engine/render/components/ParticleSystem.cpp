/*
 * Emits, moves and retires particles on the CPU. Each frame UpdateAll hands the frame time to
 * Step, which advances the cycle clock, spawns what the emission rate owes, then integrates and
 * removes expired particles. Play, Pause, Stop and Simulate mostly just set the three state flags:
 * mPlaying means the system still needs steps, mPaused holds them back, and mEmitting allows new
 * particles. Step itself clears mPlaying once emission has ended and the last particle is gone.
 */
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// Shared by all systems: each automatic seed advances it, so effects enabled one after another get
// different random sequences.
uint32_t sAutoSeed = 0x9E3779B9u;
constexpr float kGravity = 9.81f;
// Limits the steps of Simulate only; UpdateAll passes the whole frame time as one step.
constexpr float kMaxStep = 1.0f / 30.0f;
} // namespace

void ParticleSystem::OnEnable() {
    ActiveList<ParticleSystem>::Add(this);
    // Seeded once, so disabling and enabling again continues the random sequence instead of
    // replaying it.
    if (!mSeeded) {
        mRandom.Seed(UseAutoRandomSeed ? (sAutoSeed = sAutoSeed * 1664525u + 1013904223u) : RandomSeed);
        mSeeded = true;
    }
}

void ParticleSystem::Start() {
    // At Start rather than at creation, so settings made right after adding the component count.
    if (Main.PlayOnAwake && !mPlaying) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::SelfAndChildren() const {
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Walked in place rather than collected: effects call this every frame.
    GetSceneObject().Visit([&](SceneObject& object) {
        // An object may carry several systems, so every component is checked, and destroyed ones
        // are skipped.
        for (size_t k = 0; k < object.ComponentCount(); ++k)
            if (auto* system = dynamic_cast<ParticleSystem*>(object.GetComponentAt(k)))
                if (!system->IsDestroyed()) action(*system);
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [&](ParticleSystem& s) {
        // A system already playing keeps its clock and carry, so Play after Pause resumes
        // mid-cycle; one that has finished starts from 0.
        if (!s.mPlaying) {
            s.mTime = 0;
            s.mEmitCarry = 0;
        }
        s.mPlaying = true;
        s.mPaused = false;
        s.mEmitting = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [&](ParticleSystem& s) {
        if (s.mPlaying) s.mPaused = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehaviors behavior) {
    ForEach(withChildren, [&](ParticleSystem& s) {
        // mPlaying stays set here, so particles already in the air keep moving and age out; Step
        // ends the system after the last one.
        s.mEmitting = false;
        if (behavior == StopBehaviors::StopEmittingAndClear) {
            s.mParticles.clear();
            s.mPlaying = false;
            s.mPaused = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [&](ParticleSystem& s) { s.mParticles.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEach(withChildren, [&](ParticleSystem& s) {
        if (restart) {
            s.mParticles.clear();
            s.mTime = 0;
            s.mEmitCarry = 0;
            s.mPlaying = true;
            s.mEmitting = true;
        }
        if (!s.mPlaying) {
            s.mPlaying = true;
            s.mEmitting = true;
        }
        // Negative or non-finite times count as 0; an infinite time would never run down in the
        // loop below.
        float remaining = std::isfinite(t) ? std::max(t, 0.0f) : 0.0f;
        if (fixedTimeStep)
            while (remaining > 0) {
                // For example, t = 0.05 runs one step of 0.0333 s and one of 0.0167 s.
                float dt = std::min(remaining, kMaxStep);
                s.Step(dt);
                remaining -= dt;
            }
        else if (remaining > 0)
            s.Step(remaining);
        // Being paused makes IsPlaying false, so UpdateAll passes this system over until Play
        // clears the flag.
        s.mPaused = true;
    });
}

void ParticleSystem::Emit(int count) {
    for (int k = 0; k < count && int(mParticles.size()) < Main.MaxParticles; ++k)
        Spawn();
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    // World-space particles are stored in world coordinates already, so they need no transform.
    return Main.SimulationSpace == SimulationSpaces::Local ? GetTransform().LocalToWorldMatrix()
                                                           : Matrix4x4::Identity();
}

void ParticleSystem::Spawn() {
    const Transform& t = GetTransform();
    bool local = Main.SimulationSpace == SimulationSpaces::Local;
    Vector3 direction, offset;
    if (Shape.Shape == Shapes::Sphere) {
        direction = mRandom.OnUnitSphere();
        // The offset lies along the direction, so particles fly straight out from the centre.
        offset = direction * (Shape.Radius * mRandom.Value());
    } else {
        // A direction inside the cone around local +z, from a point on the base disc.
        float angle = Shape.Angle * Mathf::Deg2Rad * std::sqrt(mRandom.Value());
        float around = mRandom.Range(0.0f, 2.0f * Mathf::PI);
        // An angle of 0 gives (0, 0, 1). The square root above keeps directions from crowding the
        // axis: a random 0.25 in a 25° cone gives 12.5°, not 6.25°.
        direction =
            Vector3(std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around), std::cos(angle));
        Vector2 disc = mRandom.InsideUnitCircle() * Shape.Radius;
        offset = Vector3(disc.x, disc.y, 0);
    }
    Particle p;
    p.Lifetime = std::max(mRandom.Range(Main.StartLifetimeMin, Main.StartLifetimeMax), 1e-3f);
    float speed = mRandom.Range(Main.StartSpeedMin, Main.StartSpeedMax);
    p.Size = mRandom.Range(Main.StartSizeMin, Main.StartSizeMax);
    p.Tint = Main.StartColor;
    // World-space particles are converted once, at birth, so they stay behind when the object
    // moves; local ones move with it.
    if (local) {
        p.Position = offset;
        p.Velocity = direction * speed;
    } else {
        p.Position = t.TransformPoint(offset);
        p.Velocity = t.TransformDirection(direction) * speed;
    }
    mParticles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    mTime += dt;
    if (mTime >= Main.Duration) {
        // Wrapping keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02. A
        // duration of 0 must not reach fmod, which would give NaN, so it ends emission instead.
        if (Main.Looping && Main.Duration > 0)
            mTime = std::fmod(mTime, Main.Duration);
        else
            mEmitting = false;
    }
    if (mEmitting && Emission.Enabled && Emission.RateOverTime > 0) {
        // The fraction carries over between steps: a rate of 10 over 0.25 s owes 2.5, so two spawn
        // and 0.5 waits.
        mEmitCarry += Emission.RateOverTime * dt;
        while (mEmitCarry >= 1.0f) {
            mEmitCarry -= 1.0f;
            // A particle owed while the system is full is dropped, not saved, so no burst follows
            // when room appears.
            if (int(mParticles.size()) < Main.MaxParticles) Spawn();
        }
    }
    // An idle system (a car's smoke on a straight) has nothing to move: the forces below need
    // the transform's matrices, which are stale after every step of a moving car.
    if (mParticles.empty()) {
        if (!mEmitting) mPlaying = false;
        return;
    }

    // Gravity always pulls world-down; the force module's axes follow its own space.
    bool local = Main.SimulationSpace == SimulationSpaces::Local;
    const Transform& t = GetTransform();
    Vector3 gravity(0, -kGravity * Main.GravityModifier, 0);
    // Velocities are in simulation space, so world-down has to be turned into the object's axes.
    if (local) gravity = t.InverseTransformDirection(gravity);
    Vector3 force;
    if (ForceOverLifetime.Enabled) {
        force = {ForceOverLifetime.X, ForceOverLifetime.Y, ForceOverLifetime.Z};
        bool forceLocal = ForceOverLifetime.Space == SimulationSpaces::Local;
        if (forceLocal && !local)
            force = t.TransformDirection(force);
        else if (!forceLocal && local)
            force = t.InverseTransformDirection(force);
    }
    Vector3 acceleration = gravity + force;
    for (Particle& p : mParticles) {
        p.Age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        // Particles spawned above also move and age by the full dt.
        p.Velocity += acceleration * dt;
        p.Position += p.Velocity * dt;
    }
    std::erase_if(mParticles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (!mEmitting && mParticles.empty()) mPlaying = false;
}

Mesh& ParticleSystem::DrawMesh() {
    // Made on first request and then reused for later draws.
    if (!mDrawMesh) {
        mDrawMesh = std::make_unique<Mesh>();
        mDrawMesh->MarkDynamic();
        mDrawMesh->Name = GetSceneObject().Name;
    }
    return *mDrawMesh;
}

void ParticleSystem::UpdateAll(float deltaTime) {
    // By index: a step never adds or removes systems, and copying the list would allocate.
    const auto& all = All();
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k]->IsPlaying()) all[k]->Step(deltaTime);
}

} // namespace Engine
