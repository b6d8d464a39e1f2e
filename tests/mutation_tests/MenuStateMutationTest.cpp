/*
 * Saves a filled-in menu state to a temporary folder, then overwrites the saved file with damaged
 * text again and again. Each damaged file goes through load, use, save and a second load. At the
 * end the original text is put back and must still give the values that were set.
 */
#include "Mutation.h"

#include "gamedata/GameDataSupport.h"

#include "engine/core/Files.h"
#include "engine/platform/DataFolder.h"
#include "framework/data/DataTypes.h"
#include "framework/data/PlayFabJsonSerializer.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/menu/MenuState.h"

#include <filesystem>
#include <unistd.h>

using namespace MutationTests;
using Engine::DateTime;
using Tandor::MenuState;

namespace {

// Makes a fresh state through the serializer from a named source. release hands the object over to
// the returned pointer, so there is one owner throughout; the static cast relies on Instantiate
// giving back the type of its source.
std::unique_ptr<MenuState> Copy(Vantle::Serializer& serializer) {
    MenuState source;
    source.Name = "MenuState";
    std::unique_ptr<Vantle::Serializable> copy = Vantle::Serializable::Instantiate(&serializer, source);
    return std::unique_ptr<MenuState>(static_cast<MenuState*>(copy.release()));
}

} // namespace

// The player's own state as the game keeps it between launches: days, a race session under way,
// missions seen and a touch layout. Whatever a damaged file holds, the menu must open with it, use
// it and save it again.
TEST(MenuStateMutation, ADamagedMenuStateLoadsAndIsUsableAndSavable) {
    // Dates below are fixed, so the clock is frozen on the same day; with the real clock the
    // outcome would depend on when the test runs.
    Tandor::Testing::FrozenServerClock clock(DateTime(2026, 3, 10, 12));
    Vantle::RegisterDataTypes();
    Tandor::RegisterGamedataTypes();
    // The process id keeps two runs at the same time out of each other's files. Whatever an
    // earlier process with the same id left behind is removed before the folder is used.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tandor-mutation-menustate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Engine::DataFolder::Set(folder);
    Vantle::PlayFabJsonSerializer serializer;
    const std::string name = MenuState::FileNameFor("P1");

    auto state = Copy(serializer);
    state->Deserialize(name);
    state->GetOrCreateDailySummary(DateTime(2026, 3, 11)).Finishes = 4;
    state->GetOrCreateDailySummary(DateTime(2026, 3, 10)).GetOrCreateEventSummaryForTrack("e1").BestTime =
        41000;
    state->StartRaceSession("e1", 41000, DateTime(2026, 3, 10, 20));
    state->ActiveRaceSession->RaceTimings.Step(1.0f / 40);
    state->DailyMissions["M7"].UniqueId = "M7";
    state->DailyMissions["M7"].SeenValue = 2;
    Tandor::UserTouchInputControlScheme layout;
    layout.Brake = {0.1f, 0.2f, 0.3f, 0.4f};
    state->CustomControlScheme = layout;
    state->ActiveControlSchemeIndex = -1;
    state->Serialize();
    std::filesystem::path file;
    // The file is searched for by part of its name, so the test does not depend on where below the
    // folder the state is stored.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() &&
            entry.path().filename().string().find("MenuState") != std::string::npos)
            file = entry.path();
    ASSERT_FALSE(file.empty()) << "the menu state was saved somewhere in " << folder;
    const std::string original = Engine::Files::ReadText(file).value();

    RunCases("menu state", Iterations(300), [&](Mutator& m) {
        // Each case damages the original text held in memory, not what the case before it saved,
        // so a seed gives the same input when it is run alone.
        ASSERT_TRUE(Engine::Files::WriteText(file, m.MutateText(original)));
        auto loaded = Copy(serializer);
        loaded->Deserialize(name);
        // What the menu does with it on the way in.
        (void)loaded->ActiveControlScheme();
        (void)loaded->GetDailySummary(DateTime(2026, 3, 11));
        if (loaded->ActiveRaceSession) (void)loaded->ActiveRaceSession->RaceTimings.ToString();
        // This replaces the damaged file with what was made of it, and the next line loads that: a
        // state that came from damage must not save something unreadable.
        loaded->Serialize();
        Copy(serializer)->Deserialize(name);
    });

    // The last case left its own save in the file, so the original has to be written back before
    // its values can be checked.
    ASSERT_TRUE(Engine::Files::WriteText(file, original));
    auto back = Copy(serializer);
    back->Deserialize(name);
    ASSERT_TRUE(back->ActiveRaceSession);
    EXPECT_EQ(back->ActiveRaceSession->PersonalBest, 41000);
    ASSERT_TRUE(back->CustomControlScheme);
    EXPECT_FLOAT_EQ(back->CustomControlScheme->Brake.Height, 0.4f);
    std::filesystem::remove_all(folder);
}
