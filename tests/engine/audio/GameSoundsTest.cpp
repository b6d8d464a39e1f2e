#include "AudioTestSupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBaker.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

/// A mix's level, its peak, and the level of its difference signal ("Edge"), which leans on the
/// upper frequencies: the engine's low note barely moves it, and a hiss, a squeal or a crack does.
struct Level {
    double Rms = 0, Peak = 0, Edge = 0;
};

/// The mix's level over a stretch (a quarter of a second by default), after a moment for the new
/// settings to settle. The wind gusts every two seconds, so a layer heard over it needs longer.
Level Measure(AudioSystem& audio, double seconds = 0.25) {
    std::vector<float> stereo(2 * static_cast<size_t>(48000 * seconds));
    audio.Render(std::span(stereo).first(2 * 2048));
    audio.Render(stereo);
    Level level;
    for (size_t i = 0; i < stereo.size(); ++i) {
        const double x = stereo[i];
        level.Rms += x * x;
        level.Peak = std::max(level.Peak, std::abs(x));
        if (i >= 2) level.Edge += (x - stereo[i - 2]) * (x - stereo[i - 2]);
    }
    level.Rms = std::sqrt(level.Rms / double(stereo.size()));
    level.Edge = std::sqrt(level.Edge / double(stereo.size()));
    return level;
}

double Decibels(double ratio) {
    return 20 * std::log10(ratio);
}

/// The race bank from the game's own content, baked into a scratch folder.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("TANDOR_SOURCE_DIR");
        ASSERT_NE(root, nullptr);
        const std::vector<std::filesystem::path> roots{std::filesystem::path(root) / "content", mBaked.Path};
        Resources::SetRoots(roots);
        SoundBaker::Bake(mBaked.Path);
        Resources::SetRoots(roots);
        ASSERT_TRUE(mAudio.InitialiseLoopback(48000));
        ASSERT_TRUE(mAudio.LoadBank("In_Game"));
    }
    void TearDown() override {
        mAudio.Shutdown();
        Resources::SetRoots(Resources::DefaultRoots());
    }
    AudioTest::ScratchFolder mBaked;
    AudioSystem mAudio;
};

} // namespace

TEST_F(GameSoundsTest, TheEngineGrowsLouderWithThrottleAndRevsAndTheWindWithSpeed) {
    const EmitterId car = mAudio.CreateEmitter();
    ASSERT_TRUE(mAudio.PostEvent("Play_Muscle_Engine", car));
    auto engineAt = [&](float throttle, float rpm) {
        mAudio.SetParameter("Throttle", throttle, car);
        mAudio.SetParameter("RPM", rpm, car);
        return Measure(mAudio).Rms;
    };
    const double idle = engineAt(0, 0);
    EXPECT_GT(Decibels(engineAt(100, 0) / idle), 1.5) << "opening the throttle";
    EXPECT_GT(Decibels(engineAt(0, 100) / idle), 2.0) << "revving";
    EXPECT_GT(Decibels(engineAt(100, 100) / idle), 4.0) << "flat out";

    // Over the engine at half revs, the wind adds nothing standing and plainly more at speed.
    engineAt(50, 50);
    mAudio.SetParameter("Speed", 0, car);
    const Level engine = Measure(mAudio, 2);
    ASSERT_TRUE(mAudio.PostEvent("Play_Wind", car));
    EXPECT_NEAR(Measure(mAudio).Rms, engine.Rms, engine.Rms * 0.01);
    mAudio.SetParameter("Speed", 60, car);
    const Level cruising = Measure(mAudio, 2);
    EXPECT_GT(Decibels(cruising.Edge / engine.Edge), 6.0);
    // A boost or a drift on top of that is heard too.
    for (const auto& [start, stop] :
         {std::pair{"Play_Nitro", "Stop_Nitro"}, {"Play_Tire_Screech", "Stop_Tire_Screech"}}) {
        ASSERT_TRUE(mAudio.PostEvent(start, car));
        const Level with = Measure(mAudio, 2);
        EXPECT_GT(std::max(Decibels(with.Rms / cruising.Rms), Decibels(with.Edge / cruising.Edge)), 3.0)
            << start;
        mAudio.PostEvent(stop, car);
    }
}

TEST_F(GameSoundsTest, EachImpactStandsOutOverACruisingCar) {
    const EmitterId car = mAudio.CreateEmitter();
    for (const auto& [name, value] : {std::pair{"Throttle", 100.0f}, {"RPM", 60.0f}, {"Speed", 60.0f}})
        mAudio.SetParameter(name, value, car);
    for (const char* start : {"Play_Muscle_Engine", "Play_Wind"})
        ASSERT_TRUE(mAudio.PostEvent(start, car));
    // The first 40 ms of each knock against as long a stretch without one: its level, and the
    // level of its difference signal, which the engine's low note barely moves and a crack does.
    auto knock = [&](const char* event) {
        std::vector<float> stereo(2 * 1920);
        if (event) {
            EXPECT_TRUE(mAudio.PostEvent(event, car));
        }
        mAudio.Render(stereo);
        double level = 0, edge = 0;
        for (size_t i = 2; i < stereo.size(); i += 2) {
            level += double(stereo[i]) * stereo[i];
            edge += double(stereo[i] - stereo[i - 2]) * (stereo[i] - stereo[i - 2]);
        }
        std::vector<float> rest(2 * 24000);
        mAudio.Render(rest); // lets the knock die away
        return std::pair{std::sqrt(level), std::sqrt(edge)};
    };
    Measure(mAudio);
    const auto [level, edge] = knock(nullptr);
    for (const char* impact : {"Play_Impact_Light", "Play_Impact_Medium", "Play_Impact_Heavy"}) {
        const auto [withLevel, withEdge] = knock(impact);
        EXPECT_GT(std::max(Decibels(withLevel / level), Decibels(withEdge / edge)), 6.0) << impact;
    }
}

TEST_F(GameSoundsTest, EverythingAtOnceStaysBelowFullScale) {
    const EmitterId car = mAudio.CreateEmitter();
    for (const auto& [name, value] : {std::pair{"Throttle", 100.0f}, {"RPM", 100.0f}, {"Speed", 100.0f}})
        mAudio.SetParameter(name, value, car);
    for (const char* start : {"Play_Muscle_Engine", "Play_Wind", "Play_Nitro", "Play_Tire_Screech"})
        ASSERT_TRUE(mAudio.PostEvent(start, car));
    std::vector<float> stereo(2 * 24000);
    double peak = 0;
    for (int block = 0; block < 4; ++block) {
        if (block == 1) {
            ASSERT_TRUE(mAudio.PostEvent("Play_Impact_Heavy", car));
        }
        mAudio.Render(stereo);
        for (float x : stereo)
            peak = std::max(peak, double(std::abs(x)));
    }
    EXPECT_LT(peak, 1.0);
    EXPECT_GT(peak, 0.3) << "and is heard";
}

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
