/*
 * Steps particle systems through a ParticleUpdate component and reads their Time() afterwards,
 * since the component has no other visible result here. One test compares three update phases over
 * the same number of frames; the other puts unusable entries ahead of a good one.
 */
#include "engine/scene/SceneFixture.h"

#include "framework/ParticleUpdate.h"

using namespace Engine;

namespace {
class ParticleUpdateTest : public Engine::Testing::SceneFixture {
protected:
    ParticleSystem& System(const char* name, SceneObject* parent) {
        auto& system = SceneObject::Create(name, parent).AddComponent<ParticleSystem>();
        // Not started by itself, so the time read later comes from the updater's steps.
        system.Main.PlayOnAwake = false;
        return system;
    }
};
} // namespace

TEST_F(ParticleUpdateTest, StepsSystemsAndTheirChildrenInTheChosenPhase) {
    // Five frames of 1/120 s make 5/120, about 0.0417 s, whichever phase is chosen.
    const std::pair<Vantle::ParticleUpdate::UpdateModes, float> cases[] = {
        {Vantle::ParticleUpdate::UpdateModes::EveryFrame, 5.0f / 120},
        {Vantle::ParticleUpdate::UpdateModes::LateInFrame, 5.0f / 120},
        {Vantle::ParticleUpdate::UpdateModes::EveryFixedStep, 5.0f / 120},
    };
    Frame(); // from here on every frame is one fixed step long
    for (auto [mode, expected] : cases) {
        SceneObject& root = SceneObject::Create("effects");
        ParticleSystem& smoke = System("smoke", &root);
        ParticleSystem& sparks = System("sparks", &smoke.GetSceneObject());
        auto& updater = root.AddComponent<Vantle::ParticleUpdate>();
        updater.UpdateMode = mode;
        // Lists smoke alone; sparks hangs below it and has to be reached through its parent.
        updater.ParticleSystems = {&smoke};
        Frames(5);
        EXPECT_NEAR(smoke.Time(), expected, 1e-6f) << static_cast<int>(mode);
        EXPECT_NEAR(sparks.Time(), expected, 1e-6f) << "child systems go along";
        Object::DestroyImmediate(&root);
    }
}

TEST_F(ParticleUpdateTest, ADestroyedSystemIsPassedOver) {
    SceneObject& root = SceneObject::Create("effects");
    ParticleSystem& gone = System("gone", &root);
    ParticleSystem& kept = System("kept", &root);
    auto& updater = root.AddComponent<Vantle::ParticleUpdate>();
    // The unusable entries stand before kept, so its time moves only if the loop gets past both.
    updater.ParticleSystems = {&gone, nullptr, &kept};
    Object::Destroy(&gone.GetSceneObject());
    Frames(3);
    EXPECT_GT(kept.Time(), 0.0f);
    EXPECT_TRUE(Errors().empty());
}
