/// Small camera-facing sprites that are emitted, move, fade and die: smoke, sparks, dust. A system
/// nests: every particle system on a descendant object is one of its children, and the
/// operations that take `withChildren` reach them all.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class ParticleSystem : public Component {
public:
    enum class SimulationSpaces { Local, World };
    enum class Shapes { Cone, Sphere };
    enum class StopBehaviors { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float Duration = 5.0f; ///< Seconds of one emission cycle.
        bool Looping = true;
        float StartLifetimeMin = 1.0f, StartLifetimeMax = 1.0f; ///< Seconds.
        float StartSpeedMin = 2.0f, StartSpeedMax = 2.0f;       ///< Metres per second.
        float StartSizeMin = 0.5f, StartSizeMax = 0.5f;         ///< Metres.
        Color StartColor = Color::White();
        float GravityModifier = 0.0f; ///< Times 9.81 m/s² downwards.
        int MaxParticles = 500;
        bool PlayOnAwake = true;
        SimulationSpaces SimulationSpace = SimulationSpaces::World;
    };
    struct EmissionModule {
        bool Enabled = true;
        float RateOverTime = 10.0f; ///< Particles per second.
    };
    struct ShapeModule {
        Shapes Shape = Shapes::Cone;
        float Angle = 25.0f; ///< Cone half-angle, degrees, around the object's forward.
        float Radius = 0.5f; ///< Metres.
    };
    struct ForceOverLifetimeModule {
        bool Enabled = true;
        float X = 0, Y = 0, Z = 0; ///< Acceleration, m/s².
        SimulationSpaces Space = SimulationSpaces::Local;
    };
    struct ColorOverLifetimeModule {
        bool Enabled = false;
        Color Start = Color::White();
        Color End = Color::White().WithAlpha(0);
    };
    struct SizeOverLifetimeModule {
        bool Enabled = false;
        float Start = 1.0f, End = 1.0f; ///< Multipliers of the start size.
    };

    MainModule Main;
    EmissionModule Emission;
    ShapeModule Shape;
    ForceOverLifetimeModule ForceOverLifetime;
    ColorOverLifetimeModule ColorOverLifetime;
    SizeOverLifetimeModule SizeOverLifetime;
    std::shared_ptr<Material>
        RenderMaterial; ///< Additive or transparent; soft round sprites without a texture.
    bool UseAutoRandomSeed = true;
    uint32_t RandomSeed = 1;

    struct Particle {
        Vector3 Position; ///< In the simulation space.
        Vector3 Velocity;
        float Age = 0, Lifetime = 1;
        float Size = 1;
        Color Tint = Color::White();
    };

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehaviors behavior = StopBehaviors::StopEmitting);
    void Clear(bool withChildren = true);
    /// Advances by `t` seconds now, in steps of at most 1/30 s, and leaves the system paused, so
    /// that only the caller moves it on. `restart` clears it and starts its cycle from 0 first.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    /// Emits `count` particles at once (within MaxParticles).
    void Emit(int count);

    bool IsPlaying() const { return mPlaying && !mPaused; }
    bool IsPaused() const { return mPaused; }
    bool IsStopped() const { return !mPlaying && mParticles.empty(); }
    bool IsEmitting() const { return mPlaying && mEmitting; }
    int ParticleCount() const { return int(mParticles.size()); }
    float Time() const { return mTime; }
    const std::vector<Particle>& Particles() const { return mParticles; }
    /// The particles' world positions need this when they simulate in local space.
    Matrix4x4 SimulationToWorld() const;

    /// This system and every particle system below it, depth first.
    std::vector<ParticleSystem*> SelfAndChildren() const;

    /// The camera-facing quads of the last draw, rebuilt by the renderer for each camera.
    Mesh& DrawMesh();

    /// Advances every playing, unpaused system; the renderer calls it once per frame.
    static void UpdateAll(float deltaTime);
    static const std::vector<ParticleSystem*>& All() { return ActiveList<ParticleSystem>::All(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { ActiveList<ParticleSystem>::Remove(this); }
    void OnDestroy() override { ActiveList<ParticleSystem>::Remove(this); }

private:
    template <class F>
    void ForEach(bool withChildren, F&& action);
    void Step(float dt);
    void Spawn();

    std::vector<Particle> mParticles;
    std::unique_ptr<Mesh> mDrawMesh;
    Random mRandom;
    bool mPlaying = false, mPaused = false, mEmitting = false, mSeeded = false;
    float mTime = 0;
    float mEmitCarry = 0; ///< Fraction of a particle owed by the emission rate.
};

} // namespace Engine
