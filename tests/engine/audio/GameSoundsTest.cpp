#include "AudioTestSupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBaker.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

/// Rising zero crossings per second: for a resampled periodic sound it scales exactly with the pitch,
/// however rich the sound's harmonics.
double CrossingRate(AudioSystem& audio) {
    std::vector<float> stereo(2 * 24000);
    audio.Render(std::span(stereo).first(2 * 2048));
    audio.Render(stereo);
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        crossings += stereo[i - 2] < 0 && stereo[i] >= 0;
    return crossings / 0.5;
}

} // namespace

TEST(GameSounds, TheCarsEngineNoteFollowsRpmAndItsLoopsStartAndStop) {
    const char* root = std::getenv("TANDOR_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    AudioTest::ScratchFolder baked;
    const std::vector<std::filesystem::path> roots{std::filesystem::path(root) / "content", baked.Path};
    Resources::SetRoots(roots);
    SoundBaker::Bake(baked.Path);
    Resources::SetRoots(roots);
    AudioSystem audio;
    ASSERT_TRUE(audio.InitialiseLoopback(48000));
    ASSERT_TRUE(audio.LoadBank("In_Game"));
    ASSERT_TRUE(audio.LoadBank("UI"));

    const EmitterId car = audio.CreateEmitter();
    audio.SetParameter("Throttle", 100, car);
    EXPECT_TRUE(audio.PostEvent("Play_Muscle_Engine", car));
    EXPECT_EQ(audio.PlayingCount(), 2);
    const double idle = CrossingRate(audio);
    audio.SetParameter("RPM", 100, car);
    const double redline = CrossingRate(audio);
    EXPECT_NEAR(redline / idle, 3.2 / 0.8, 0.25);

    for (const char* start : {"Play_Wind", "Play_Nitro", "Play_Tire_Screech"})
        EXPECT_TRUE(audio.PostEvent(start, car));
    EXPECT_EQ(audio.PlayingCount(), 5);
    audio.PostEvent("Stop_Nitro", car);
    audio.PostEvent("Stop_Tire_Screech", car);
    EXPECT_FALSE(audio.IsPlaying("boost", car));
    EXPECT_FALSE(audio.IsPlaying("tire_squeal", car));
    EXPECT_TRUE(audio.PostEvent("Play_Impact_Heavy", car));
    EXPECT_TRUE(audio.PostEvent("Play_UI_Confirm"));

    audio.PostEvent("Reset_Car", car);
    EXPECT_FALSE(audio.IsPlaying("engine_idle", car));
    EXPECT_TRUE(audio.IsPlaying("ui_confirm", 0)); // the car's reset leaves the interface alone
    EXPECT_FLOAT_EQ(audio.GetParameter("RPM", car), 0);
    audio.Shutdown();
    Resources::SetRoots(Resources::DefaultRoots());
}
