// The game data's work on the shipped content: rating a display name against the whole profanity
// list, choosing a day's missions, and linking the title data after a refresh.
#include "engine/core/fields/JsonFields.h"
#include "engine/scene/Resources.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace Tandor;

/// The title data the server serves, read field by field as the title-data binding reads it.
void LoadShippedTitle(TitleData& title) {
    std::ifstream file(std::string(TANDOR_SOURCE_DIR) + "/content/server/title-data.json");
    nlohmann::ordered_json data = nlohmann::ordered_json::parse(file);
    const Engine::FieldTableBase& table = Engine::FieldTable<TitleData>::Instance();
    for (const auto& [key, value] : data.items())
        if (const Engine::FieldInfo* field = table.Find(key))
            Engine::FromJson(value.dump(), field->Get(&title), field->Type());
}

void ProfanityTest(benchmark::State& state) {
    RegisterGamedataTypes();
    ProfanityData* list = Engine::Resources::Load<ProfanityData>("gamedata/Profanity");
    ProfanityData data;
    data.Profanity = list->Profanity;
    data.Replacements = list->Replacements;
    data.Compile();
    for (auto _ : state)
        benchmark::DoNotOptimize(data.Test("SpeedyRacer_2026"));
}
BENCHMARK(ProfanityTest);

void ChooseDailyMissions(benchmark::State& state) {
    TitleData title;
    LoadShippedTitle(title);
    title.DeriveAfterRefresh();
    PlayerData player;
    for (const auto& [id, track] : title.Tracks)
        if (track.UnlockCurrencyCost == 0) {
            player.TrackResults[id].TrackId = id;
            player.TrackResults[id].TierId = track.TierId;
            player.TrackResults[id].Unlocked = true;
        }
    MissionFactory factory;
    if (!factory.SelectMissions(title, player)) state.SkipWithError("no mission list for a new player");
    for (auto _ : state)
        benchmark::DoNotOptimize(factory.SelectMissions(title, player));
}
BENCHMARK(ChooseDailyMissions);

void LinkTitleData(benchmark::State& state) {
    TitleData title;
    LoadShippedTitle(title);
    for (auto _ : state) {
        title.DeriveAfterRefresh();
        benchmark::DoNotOptimize(title.Tracks.size());
    }
}
BENCHMARK(LinkTitleData);

} // namespace
