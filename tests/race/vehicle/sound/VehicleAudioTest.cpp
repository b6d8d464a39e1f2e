/*
 * Checks the car's sound in two ways: by the names of the events it posts, and by listening to the
 * rendered output. A hook on the audio system collects the names in mPosted, and Take hands them
 * over and empties the list. Impacts arrive through Hit, while engine, wind, nitro and tyre loops
 * depend on Resume, Stop and the frame updates run by Frames.
 */
#include "race/vehicle/sound/VehicleAudio.h"

#include "race/vehicle/CarFixture.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Clock.h"
#include "engine/scene/FrameLoop.h"

#include <cmath>
#include <string>
#include <vector>

namespace Tandor {
namespace {

using Engine::SceneObject;

constexpr int Rate = 48000;

/// The fixture's car with the game's own race bank, heard through the loopback device.
class VehicleAudioTest : public Testing::CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        Engine::RegisterAudioTypes();
        Engine::FrameLoop::SetTargetFrameRate(60);
        // The last key sets the top speed of 200 km/h on which Hit bases its shares; change both
        // together.
        mCar_->Power.SpeedCurve = Engine::AnimationCurve::Linear(0, 0, 10, 200);
        ASSERT_TRUE(mAudio.InitialiseLoopback(Rate));
        ASSERT_TRUE(mAudio.LoadBank("In_Game")) << "the bake makes the race bank's clips";
        mAudio.OnPostEvent = [this](std::string_view name, Engine::EmitterId) { mPosted.emplace_back(name); };
        mSound = &SceneObject::Create("Body", mCar).AddComponent<VehicleAudio>();
        mSound->OnRaceLoaded(mCar_);
    }
    void TearDown() override {
        // The car goes while the audio system is still running, and the system is shut down last.
        CarFixture::TearDown();
        Engine::FrameLoop::Reset();
        mAudio.Shutdown();
    }
    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            Engine::FrameLoop::RunFrame();
            mSound->FrameUpdate();
        }
    }
    /// An impact at this share of the car's 200 km/h top speed.
    void Hit(float share) {
        CollisionInfo info;
        info.PhysicsObjectType = PhysicsObjectTypes::Wall;
        // Converts km/h to m/s: a share of 0.3 is 60 km/h, or about 16.7 m/s.
        info.CollisionSpeed = share * 200 / 3.6f;
        mSound->OnCollisionStart(info);
    }
    // Emptying the list on each call means a check sees only what was posted since the one before.
    std::vector<std::string> Take() { return std::exchange(mPosted, {}); }

    /// Upward zero crossings per second and the level of a fifth of a second of sound.
    std::pair<double, double> Listen() {
        // 19200 floats are 9600 pairs of left and right samples, which is 0.2 s at 48 kHz.
        std::vector<float> stereo(2 * Rate / 5);
        mAudio.Render(stereo); // the mixer glides to new gains over the first block
        mAudio.Render(stereo);
        int crossings = 0;
        double energy = 0;
        // Steps of two keep to the left channel. It starts at the second sample because each is
        // compared with the one before.
        for (size_t i = 2; i < stereo.size(); i += 2) {
            if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
            energy += double(stereo[i]) * stereo[i];
        }
        // A fifth of a second was counted, hence the factor 5; the level is the root mean square.
        return {crossings * 5.0, std::sqrt(energy / double(stereo.size() / 2))};
    }

    Engine::ManualClock mClock;
    Engine::ScopedClock mUseClock{mClock};
    Engine::AudioSystem mAudio;
    VehicleAudio* mSound = nullptr;
    std::vector<std::string> mPosted;
};

TEST_F(VehicleAudioTest, ImpactsAreGradedByTheShareOfTopSpeedStrictly) {
    // 0.15 and 0.45 sit on the borders and still get the lower grade, so a grade begins only above
    // its border. A share of 0 makes no sound.
    struct Case {
        float Share;
        const char* Event;
    } cases[] = {{0, nullptr},
                 {0.1f, "Play_Impact_Light"},
                 {0.15f, "Play_Impact_Light"},
                 {0.3f, "Play_Impact_Medium"},
                 {0.45f, "Play_Impact_Medium"},
                 {0.5f, "Play_Impact_Heavy"}};
    for (const Case& c : cases) {
        mSound->Stop(); // clears the cool-down
        // Throws away anything Stop itself posted, so that only the impact is compared.
        Take();
        Hit(c.Share);
        const std::vector<std::string> posted = Take();
        if (c.Event)
            EXPECT_EQ(posted, std::vector<std::string>{c.Event}) << c.Share;
        else
            EXPECT_TRUE(posted.empty()) << c.Share;
    }
}

TEST_F(VehicleAudioTest, AKnockInsideTheCoolDownIsSilentButStartsItAgain) {
    Hit(0.3f);
    EXPECT_EQ(Take().size(), 1u) << "the first impact of a race always sounds";
    Frames(12); // 0.2 s
    Hit(0.3f);
    EXPECT_TRUE(Take().empty());
    Frames(15); // 0.45 s after the first, 0.25 s after the second
    Hit(0.3f);
    EXPECT_TRUE(Take().empty()) << "the second knock started the cool-down again";
    // 22 frames are about 0.37 s and end the cool-down. The third knock came 0.45 s after the
    // first, so it would have sounded had the silent second one not started the time again.
    Frames(22);
    Hit(0.3f);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(VehicleAudioTest, LoopsFollowTheCarOnlyWhileTheRaceRuns) {
    // Both states are on before the race runs. They must not be used up by these frames, as the
    // first frame after Resume still has to report them as new.
    mCar_->Boosting = true;
    mCar_->Drifting = true;
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "nothing is posted before the race runs";
    mSound->Resume();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Play_Muscle_Engine", "Play_Wind"}));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Play_Nitro", "Play_Tire_Screech"}));
    Frames(2);
    EXPECT_TRUE(Take().empty()) << "only the edges are posted";
    mCar_->Boosting = false;
    mCar_->Drifting = false;
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Stop_Nitro", "Stop_Tire_Screech"}));
    // One reset event ends the running loops, rather than a stop event for each.
    mSound->Stop();
    EXPECT_EQ(Take(), std::vector<std::string>{"Reset_Car"});
    EXPECT_FALSE(mSound->IsPlaying());
}

TEST_F(VehicleAudioTest, TheEngineNoteRisesWithRpmAndSwellsWithThrottle) {
    mSound->Resume();
    Frames(1);
    const auto idle = Listen();
    EXPECT_GT(idle.second, 0.001) << "the engine is heard at idle";

    mCar_->Throttle = 1;
    // 240 steps of 1/120 s give the engine two seconds to rev up. The assertion after it makes
    // sure the premise holds before any sound is compared.
    for (int k = 0; k < 240; ++k)
        mCar_->Power.Simulate(50, 1, 1.0f / 120);
    ASSERT_GT(mCar_->Power.NormalisedRPM(), 0.5f);
    // The new engine speed reaches the mixer only through a frame update. The parameter runs from
    // 0 to 100, and belongs to the emitter of this car.
    Frames(1);
    EXPECT_NEAR(mAudio.GetParameter("RPM", Engine::AudioEmitter::Of(mSound->GetSceneObject()).Id()),
                mCar_->Power.NormalisedRPM() * 100, 1e-3);
    const auto revving = Listen();
    EXPECT_GT(revving.first, idle.first * 1.5) << "a higher note";
    EXPECT_GT(revving.second, idle.second) << "and a louder one";
}

} // namespace
} // namespace Tandor
