// Small helpers of the game-data tests: a server clock held still, and data objects filled from
// JSON the way the bindings fill them.
#pragma once

#include "application/VantleApplication.h"
#include "engine/core/LogCapture.h"
#include "engine/core/fields/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "gamedata/title/TitleData.h"

#include <string>

namespace Tandor::Testing {

/// Sets the application's server clock and holds it there (the application never runs a frame).
class FrozenServerClock {
public:
    explicit FrozenServerClock(Engine::DateTime now = Engine::DateTime(2026, 3, 10, 12)) {
        Engine::SceneObject& object = Engine::SceneObject::Create("server-clock");
        object.SetActive(false);
        mApplication = &object.AddComponent<Vantle::VantleApplication>();
        Set(now);
    }
    /// A test that tears its scene down first has already taken the application with it.
    ~FrozenServerClock() {
        if (Vantle::VantleApplication* application = mApplication.TryGet())
            application->InvalidateServerTime();
    }
    void Set(Engine::DateTime now) {
        Now = now;
        if (Vantle::VantleApplication* application = mApplication.TryGet())
            application->OnServerTimeSynchronised(now);
    }
    Engine::DateTime Now;

private:
    Engine::Handle<Vantle::VantleApplication> mApplication;
};

/// A campaign of one region with tiers easy (level 0) and medium (level 3), two tracks each,
/// the first of each tier free.
inline void MakeCampaign(TitleData& title) {
    Engine::FromJson(R"({"usa": {"NameStringId": "REGION_USA", "VehicleId": "car"}})", title.Regions);
    Engine::FromJson(R"({
        "usa_easy": {"RegionId": "usa", "NameStringId": "TIER_EASY", "RequiredDriverLevel": 0,
                     "RewardImageId": "easy_reward"},
        "usa_medium": {"RegionId": "usa", "NameStringId": "TIER_MEDIUM", "RequiredDriverLevel": 3,
                       "RewardImageId": "medium_reward"}})",
                     title.Tiers);
    Engine::FromJson(R"({
        "e1": {"RegionId": "usa", "TierId": "usa_easy", "UnlockCurrencyCost": 0, "QualifyingTime": 60000,
               "MedalTimes": [45000, 42000, 40000], "XPReward": [100, 200, 300]},
        "e2": {"RegionId": "usa", "TierId": "usa_easy", "UnlockCurrencyCost": 100, "QualifyingTime": 60000,
               "MedalTimes": [45000, 42000, 40000], "XPReward": [100, 200, 300]},
        "m1": {"RegionId": "usa", "TierId": "usa_medium", "UnlockCurrencyCost": 0, "QualifyingTime": 60000,
               "MedalTimes": [55000, 52000, 50000], "XPReward": [100, 200, 300]},
        "m2": {"RegionId": "usa", "TierId": "usa_medium", "UnlockCurrencyCost": 200, "QualifyingTime": 60000,
               "MedalTimes": [55000, 52000, 50000], "XPReward": [100, 200, 300]}})",
                     title.Tracks);
    title.Parameters.XPPerLevel = 1000;
    title.Parameters.BenchmarkId = "BENCH";
    title.DeriveAfterRefresh();
}

/// A rating table of 100 rising times from `first` in steps of `step` ms.
inline std::vector<int> RatingTable(int first, int step) {
    std::vector<int> table;
    for (int i = 0; i < 100; ++i)
        table.push_back(first + i * step);
    return table;
}

} // namespace Tandor::Testing
