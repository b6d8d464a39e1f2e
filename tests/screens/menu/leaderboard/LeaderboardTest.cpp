// The leaderboard as content writes it: which rows an answer makes, how they read, and that an
// answer for a list the player has since left is never shown as the new one.
#include "../selection/MenuDataFixture.h"

#include "backend/client/PlayFabRecords.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/leaderboard/LeaderboardController.h"
#include "screens/menu/leaderboard/LeaderboardEntryWidget.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;
using Row = PlayFab::PlayerLeaderboardEntry;

Row Entry(std::string id, std::string name, int position, int xp, std::vector<std::string> tags = {}) {
    Row row;
    row.PlayFabId = std::move(id);
    row.DisplayName = std::move(name);
    row.Position = position;
    row.StatValue = xp;
    row.Profile.emplace();
    for (auto& tag : tags)
        row.Profile->Tags.push_back({std::move(tag)});
    return row;
}

class LeaderboardScreen : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        App_.Title.Parameters.BenchmarkId = "BENCH";
        Screen = &Asset<LeaderboardController>("screens/Leaderboard");
        Start(&ScreenWorld::Screen("Menu"));
        Manager.Application = &App_;
        Frame();
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, Screen, "leaderboard"));
        Frame(30);
    }
    std::vector<LeaderboardEntryWidget*> Cells() {
        std::vector<LeaderboardEntryWidget*> shown;
        for (auto* cell : Screen->TypedView()
                              ->ScrollRect->Content->GetSceneObject()
                              .GetComponentsInChildren<LeaderboardEntryWidget>())
            shown.push_back(cell);
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->mCellIndex < b->mCellIndex; });
        return shown;
    }
    std::string Window() { return Screen->TypedView()->_primaryWindowPlayable->ActiveClipName(); }

    LeaderboardController* Screen = nullptr;
    const std::vector<Row> World{
        Entry("AAAAAAA1", "<b>Ace</b>", 0, 9000), Entry("BENCH", "Gridmark", 1, 8000),
        Entry("CCCCCCC3", "Newname", 2, 7000, {"DisplayNameReviewTag"}), Entry("DDDDDDD4", "Dana", 3, 6000)};
};

TEST_F(LeaderboardScreen, RowsLeaveOutTheBenchmarkAndShowNamesLiterallyAndMaskedUnderReview) {
    ASSERT_EQ(TopScreen(), Screen);
    Screen->OnLeaderboardFetchComplete(&World, false, true);
    Frame(3);
    ASSERT_EQ(Screen->CellCount(), 3);
    EXPECT_EQ(Window(), "State_Default");
    std::vector<LeaderboardEntryWidget*> cells = Cells();
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(Shown(*cells[0]->_displayNameText), "<b>Ace</b>");
    EXPECT_FALSE(cells[0]->_displayNameText->RichText);
    EXPECT_EQ(Shown(*cells[0]->_rankText), "1");
    EXPECT_EQ(cells[0]->_button->ActiveState(), "Leader");
    EXPECT_TRUE(cells[0]->mIsExpanded);
    EXPECT_EQ(Shown(*cells[1]->_displayNameText), "Player-CCCCC");
    EXPECT_EQ(Shown(*cells[1]->_rankText), "3"); // the benchmark's place is skipped, not renumbered
    EXPECT_EQ(cells[1]->_button->ActiveState(), "Alt");
    Shots("menu-Leaderboard");

    // An open row stays open when its cell is filled again.
    EXPECT_EQ(cells[2]->OnToggleExpand.Count(), 1u);
    Tap(*cells[2]->_button);
    EXPECT_TRUE(cells[2]->mIsExpanded);
    EXPECT_TRUE((*Screen->mResults)[2].IsExpanded);
    Screen->TypedView()->ScrollRect->RefreshVisibleCells();
    EXPECT_TRUE(Cells()[2]->mIsExpanded);
}

TEST_F(LeaderboardScreen, AnAnswerForTheListLeftDuringTheFetchIsDroppedAndTheNewListAskedFor) {
    // The world list is on its way when the player asks for friends.
    Screen->mAwaitingResults = true;
    Screen->OnFriendsButtonPressed();
    EXPECT_TRUE(Screen->mShowingFriends);
    Screen->OnLeaderboardFetchComplete(&World, false, true);
    Frame(3);
    // No world rows under the friends heading; without a linked account friends ask for a link.
    EXPECT_FALSE(Screen->mResults.has_value());
    EXPECT_EQ(Window(), "State_FacebookConnect");
    Shots("menu-LeaderboardLink");

    // A failed request shows the error with an empty list.
    Screen->OnWorldButtonPressed();
    Screen->mAwaitingResults = true;
    Screen->OnLeaderboardFetchComplete(nullptr, false, true);
    Frame(3);
    EXPECT_EQ(Window(), "State_Error");
    EXPECT_EQ(Screen->CellCount(), 0);
}

TEST_F(LeaderboardScreen, AroundThePlayerTheirOwnRowEndsWhollyInViewWhereverItIsInTheList) {
    const std::string me = "MEMEMEME";
    App_.Profile.Profile.emplace();
    App_.Profile.Profile->PlayerId = me;
    // The player last of an answer that fills the list, then in its middle.
    for (int mine : {19, 10}) {
        SCOPED_TRACE(mine);
        std::vector<Row> around;
        for (int i = 0; i < 20; ++i)
            around.push_back(Entry(i == mine ? me : fmt::format("P{:07}", i), fmt::format("Driver {}", i),
                                   30 + i, 9000 - 100 * i));
        Screen->TypedView()->DisplayToggle->SetInitialState(false);
        Screen->OnLeaderboardFetchComplete(&around, false, false);
        Frame(120);
        const Engine::PixelRect list =
            Screen->TypedView()->ScrollRect->GetComponent<Engine::RectTransform>()->ScreenRect();
        LeaderboardEntryWidget* own = nullptr;
        for (LeaderboardEntryWidget* cell : Cells())
            if (cell->mCellIndex == mine) own = cell;
        ASSERT_TRUE(own);
        EXPECT_EQ(own->_button->ActiveState(), "Player");
        // Framed as the player's own, and only that row.
        for (LeaderboardEntryWidget* cell : Cells())
            EXPECT_EQ(cell->GetSceneObject().Find("Mine")->ActiveInHierarchy(), cell == own)
                << cell->mCellIndex;
        const Engine::PixelRect row = own->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(row.Y, list.Y - 0.5f);
        EXPECT_LE(row.Y + row.Height, list.Y + list.Height + 0.5f);
        if (mine == 10) { // not pinned to an end: the row sits in the middle
            EXPECT_NEAR(row.Y + row.Height / 2, list.Y + list.Height / 2, 1.0f);
        }
    }
    Shots("menu-LeaderboardAroundMe");
}

} // namespace
} // namespace Tandor
