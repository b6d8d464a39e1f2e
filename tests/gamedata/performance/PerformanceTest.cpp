/*
 * Covers the choice of a graphics tier, from applying one to measuring the device and showing the
 * result. PerformanceSettings holds the tiers and announces a change through a static event.
 * TierCalculator is stepped frame by frame and climbs while the frame rate is good enough.
 * ChoosePerformanceTier decides whether the device table settles the matter or a benchmark is
 * needed, and TieringBenchmark runs that benchmark with its texts, callbacks and exit. The
 * device's graphics tier is static too, so tests that change it set it back to 0.
 */
#include "gamedata/GamedataTypes.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/performance/TierCalculator.h"
#include "gamedata/performance/TieringBenchmark.h"
#include "gamedata/performance/TieringDB.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/title/TitleData.h"

#include "engine/core/LogCapture.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Tandor;

namespace {

// Settings only points to the tier objects, while Objects owns them. Objects is declared first and
// so is destroyed last.
struct Tiers {
    std::vector<std::unique_ptr<PerformanceTierObject>> Objects;
    PerformanceSettings Settings;
    Tiers() {
        const char* names[] = {"Low", "Medium", "High"};
        for (int i = 0; i < 3; ++i) {
            auto object = std::make_unique<PerformanceTierObject>();
            object->Tier.DisplayName = names[i];
            object->Tier.QualityLevel = PerformanceTier::QualityLevels(i);
            object->Tier.AutoDetectGraphicsTier = i;
            // The pointer is taken before the move below empties the local one. The object itself
            // stays where it is on the heap.
            Settings._tiers.emplace_back(object.get());
            Objects.push_back(std::move(object));
        }
    }
};

/// Runs the benchmark with a frame time per tier until it decides.
int Benchmark(PerformanceSettings& settings, std::vector<float> fpsPerTier, int* frames = nullptr) {
    Engine::SceneObject& object = Engine::SceneObject::Create("benchmark");
    TierCalculator& calculator = object.AddComponent<TierCalculator>();
    calculator.Begin(&settings);
    int count = 0;
    // The limit ends the loop if the calculator does not decide, so the test fails instead of
    // hanging.
    while (calculator.State == TierCalculator::States::Running && count < 10000) {
        // The tier is looked up anew for every frame because a step may move on to the next one.
        // There must be a rate for each tier tested.
        calculator.Step(1.0f / fpsPerTier[size_t(calculator.CurrentTestTierIndex)]);
        ++count;
    }
    if (frames) *frames = count;
    // Read before the object is destroyed, since the calculator is a component of it.
    int tier = calculator.CalculatedTierIndex;
    Engine::Object::DestroyImmediate(&object);
    return tier;
}

} // namespace

TEST(PerformanceSettings, ApplyingATierSetsTheQualityAndTellsTheRace) {
    Tiers tiers;
    std::vector<std::string> applied;
    // The handler refers to a local list and the event outlives this test, so it has to be removed
    // at the end.
    auto id = PerformanceSettings::ApplyTieringEvent().Add(
        [&](const PerformanceTier& tier) { applied.push_back(tier.DisplayName); });
    tiers.Settings.ApplyTier(1);
    EXPECT_EQ(tiers.Settings.CurrentTierIndex(), 1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Engine::QualitySettings::PixelLightCount, 1);
    tiers.Settings.ApplyTier(7);
    Engine::LogCapture capture;
    tiers.Settings.ApplyTier(nullptr);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Attempted to assign a null performance tier."), 1);
    PerformanceSettings::DeviceGraphicsTier = 2;
    tiers.Settings.AutoDetectDeviceTier();
    PerformanceSettings::DeviceGraphicsTier = 9;
    tiers.Settings.AutoDetectDeviceTier();
    // Five requests leave three events. The null one adds none, and High appears only once between
    // the call for tier 7 and the detection of device tier 2. Device tier 9 belongs to no entry
    // and ends on Low.
    EXPECT_EQ(applied, (std::vector<std::string>{"Medium", "High", "Low"}));
    PerformanceSettings::ApplyTieringEvent().Remove(id);
    PerformanceSettings::DeviceGraphicsTier = 0;
}

// The result is the last tier that held its rate: 31 is enough at Medium, 22 is not at High, so
// the first run gives 1. The lowest tier is the answer even when it is too slow itself, as with 20
// throughout.
TEST(TierCalculator, ClimbsWhileTheFrameRateHolds) {
    Tiers tiers;
    EXPECT_EQ(Benchmark(tiers.Settings, {45, 31, 22}), 1);
    EXPECT_EQ(Benchmark(tiers.Settings, {60, 40, 30}), 2);
    EXPECT_EQ(Benchmark(tiers.Settings, {20, 20, 20}), 0);
    // Each tier skips 11 frames, then measures one second (frame times exact in binary).
    int frames = 0;
    EXPECT_EQ(Benchmark(tiers.Settings, {64, 16, 16}, &frames), 0);
    // At 64 frames a second the measured second takes 64 frames, at 16 it takes 16: 75 + 27 = 102.
    // Medium fails, so High is not tried and adds no frames.
    EXPECT_EQ(frames, (11 + 64) + (11 + 16));
}

TEST(TierCalculator, RefusesToStartWithoutSettingsOrTwice) {
    Tiers tiers;
    Engine::SceneObject& object = Engine::SceneObject::Create("benchmark");
    TierCalculator& calculator = object.AddComponent<TierCalculator>();
    // The refused call leaves the calculator unstarted, so the valid Begin after it still works.
    EXPECT_THROW(calculator.Begin(nullptr), std::invalid_argument);
    calculator.Begin(&tiers.Settings);
    EXPECT_THROW(calculator.Begin(&tiers.Settings), std::logic_error);
    Engine::Object::DestroyImmediate(&object);
}

// The answer of ChoosePerformanceTier is whether a benchmark is still needed. The state keeps the
// default tier, the automatic one and the table version it was chosen with.
TEST(ApplicationState, TheTierIsChosenOnceAndAgainForANewerDeviceTable) {
    Tiers tiers;
    Engine::LogCapture capture; // the states have no file to be saved to here
    TitleData title;
    title.Parameters.TierDatabaseVersion = 1;
    title.DeviceTiering["Phone X"] = 2;
    title.DeviceTiering["Phone Y"] = 9; // outside the list: detected and benchmarked

    ApplicationState fresh;
    EXPECT_FALSE(ChoosePerformanceTier(fresh, tiers.Settings, title, "Phone X")) << "listed: no benchmark";
    EXPECT_EQ(fresh.DefaultPerformanceTierIndex, 2);
    EXPECT_EQ(fresh.AutoTierDatabaseVersion, 1);

    ApplicationState unknown;
    // Stands in for what detection finds: the table's 9 is unusable, so tier 1 is taken until the
    // benchmark decides.
    PerformanceSettings::DeviceGraphicsTier = 1;
    EXPECT_TRUE(ChoosePerformanceTier(unknown, tiers.Settings, title, "Phone Y"));
    EXPECT_EQ(unknown.AutoPerformanceTierIndex, 1);
    PerformanceSettings::DeviceGraphicsTier = 0;

    // Kept the automatic tier: a newer table chooses again.
    title.Parameters.TierDatabaseVersion = 2;
    title.DeviceTiering["Phone Y"] = 0;
    EXPECT_FALSE(ChoosePerformanceTier(unknown, tiers.Settings, title, "Phone Y"));
    EXPECT_EQ(unknown.DefaultPerformanceTierIndex, 0);
    EXPECT_EQ(unknown.AutoTierDatabaseVersion, 2);

    // Chose another tier: it stays, only the version moves on.
    ApplicationState chosen;
    // Default 2 differs from automatic 0, which marks the tier as the player's own choice. The
    // table's 0 for this phone must not replace it.
    chosen.DefaultPerformanceTierIndex = 2;
    chosen.AutoPerformanceTierIndex = 0;
    chosen.AutoTierDatabaseVersion = 1;
    EXPECT_FALSE(ChoosePerformanceTier(chosen, tiers.Settings, title, "Phone Y"));
    EXPECT_EQ(chosen.DefaultPerformanceTierIndex, 2);
    EXPECT_EQ(chosen.AutoTierDatabaseVersion, 2);
    // The kept choice is also applied, not just left in the state.
    EXPECT_EQ(tiers.Settings.CurrentTierIndex(), 2);
}

TEST(TieringDB, TheShippedTableIsLoadedOnceWithEveryGroupingEnabled) {
    // Done before the first Instance(), the call that loads the table.
    RegisterGamedataTypes();
    TieringDB* db = TieringDB::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(TieringDB::Instance(), db);
    const TieringDB::Grouping* props = db->GetGrouping("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->Enabled);
    // The square lets a distance check compare squared lengths without taking a root.
    EXPECT_FLOAT_EQ(props->CullDistanceSq(), props->CullDistance * props->CullDistance);
    EXPECT_EQ(db->GetGrouping("Nothing"), nullptr);
}

namespace {

// Notes the calls in order, so a view begun twice or not ended would show. The offset is cut to a
// whole number.
struct FakeRace final : IBenchmarkRace {
    std::vector<std::string> Calls;
    void BeginBenchmarkView(float offset) override { Calls.push_back("begin " + std::to_string(int(offset))); }
    void EndBenchmarkView() override { Calls.push_back("end"); }
};

} // namespace

// The rates are those of the first climbing test, so Medium is again the outcome, but here it must
// also reach the state, the report and the text.
TEST(TieringBenchmark, WaitsTestsSavesReportsAndShowsTheResultBeforeGoingOn) {
    Tiers tiers;
    Engine::LogCapture capture; // the state has no file to be saved to here
    Engine::SceneObject& object = Engine::SceneObject::Create("benchmark");
    TierCalculator& calculator = object.AddComponent<TierCalculator>();
    ApplicationState state;
    state.Volume = 70;
    LocalisationData strings;
    strings.AddLocalisationStrings({{"QUALITY_LEVEL_SETTING_0", "Low"},
                                    {"QUALITY_LEVEL_SETTING_1", "Medium"},
                                    {"QUALITY_LEVEL_SETTING_2", "High"},
                                    {"TIERING_SETTING_UP_TESTS", "Setting up"},
                                    {"TIERING_TESTING_TIER", "Testing {0}"},
                                    {"TIERING_SELECTED_TIER", "Chose {0}"}});
    FakeRace race;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> reports;
    float volume = -1;
    TieringBenchmark benchmark;
    // Filled by position, so a field added or moved in the struct shifts the values here. The 4 is
    // the table version, which comes back in the report and in the state.
    benchmark.Begin({&calculator, &tiers.Settings, &state, &strings, &race, 4, false, 0,
                     [&](int tier, int version) { reports.emplace_back(tier, version); },
                     [&](float v) { volume = v; },
                     [&](const std::string& text) {
                         // Repeats of the current text are dropped, so the list holds changes
                         // only, however many frames a text stays.
                         if (texts.empty() || texts.back() != text) texts.push_back(text);
                     }});
    const float fps[] = {45, 31, 22};
    TieringBenchmark::Exits exit = TieringBenchmark::Exits::None;
    for (int frame = 0; frame < 2000 && exit == TieringBenchmark::Exits::None; ++frame) {
        // The index may lie outside the tiers when no test is running; the clamp keeps the lookup
        // within the three rates.
        float dt = 1.0f / fps[size_t(std::clamp(calculator.CurrentTestTierIndex, 0, 2))];
        exit = benchmark.Step(dt, dt);
    }
    EXPECT_EQ(exit, TieringBenchmark::Exits::FtueIntro);
    EXPECT_EQ(texts, (std::vector<std::string>{"Setting up", "Testing Low", "Testing Medium", "Testing High",
                                                "Chose Medium"}));
    EXPECT_EQ(race.Calls, (std::vector<std::string>{"begin 2", "end"}));
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{1, 4}}));
    EXPECT_EQ(state.DefaultPerformanceTierIndex, 1);
    EXPECT_EQ(state.AutoTierDatabaseVersion, 4);
    EXPECT_EQ(tiers.Settings.CurrentTierIndex(), 1);
    // It started at -1, so 70 shows that the callback was last given the volume from the state.
    EXPECT_FLOAT_EQ(volume, 70);
    Engine::Object::DestroyImmediate(&object);
}

// Calculator, strings, race and two of the callbacks are left empty, and the benchmark must get
// through without them. The saved tier 2 is still applied.
TEST(TieringBenchmark, WithoutATestTheSavedTierIsShownAndNothingIsReported) {
    Tiers tiers;
    ApplicationState state;
    state.DefaultPerformanceTierIndex = 2;
    int reports = 0;
    TieringBenchmark benchmark;
    benchmark.Begin({nullptr, &tiers.Settings, &state, nullptr, nullptr, 1, true, 3,
                     [&](int, int) { ++reports; }, {}, {}});
    TieringBenchmark::Exits exit = TieringBenchmark::Exits::None;
    // At most 600 frames of 1/60 second, so the result has ten seconds to be shown before the test
    // gives up.
    for (int frame = 0; frame < 600 && exit == TieringBenchmark::Exits::None; ++frame)
        exit = benchmark.Step(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(exit, TieringBenchmark::Exits::PostAuthentication);
    EXPECT_EQ(tiers.Settings.CurrentTierIndex(), 2);
    EXPECT_EQ(reports, 0);
}
