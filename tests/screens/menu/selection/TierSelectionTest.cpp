// The tier selection as content writes it, over game data built here: which tiers open and when,
// how a tier's track list unfolds and folds, and what choosing a track leads to.
#include "MenuDataFixture.h"

#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/SkillRatingWidget.h"
#include "screens/menu/selection/TierRatingWidget.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;

/// Stands in for the race preview: it records the track it is told.
class PreviewProbe final : public Probe, public ITrackPreviewTarget {
public:
    std::string TrackId;
    void SetTrackId(const std::string& trackId) override { TrackId = trackId; }
};

// World for the tests: one region, three tiers of four tracks, and a driver at level 3. That level
// opens the easy and medium tiers and leaves the hard one, which needs 6, locked.
class TierSelection : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        TitleData& title = App_.Title;
        title.Regions["usa"].NameStringId = "REGION_USA";
        const std::pair<const char*, int> tiers[] = {{"usa_easy", 0}, {"usa_medium", 3}, {"usa_hard", 6}};
        for (auto [id, level] : tiers) {
            TitleData::Tier& tier = title.Tiers[id];
            tier.RegionId = "usa";
            // Skips the four characters of "usa_", so "usa_easy" gives "TIER_easy", which the loop
            // below turns into "TIER_EASY".
            tier.NameStringId = std::string("TIER_") + (id + 4);
            for (char& c : tier.NameStringId)
                c = char(std::toupper(c));
            tier.RequiredDriverLevel = level;
            for (int i = 1; i <= 4; ++i) {
                TitleData::Track& track = title.Tracks[fmt::format("{}_0{}", id, i)];
                track.RegionId = "usa";
                track.TierId = id;
                // Tracks 01 and 02 are free, 03 costs 100 and 04 costs 200.
                track.UnlockCurrencyCost = i <= 2 ? 0 : 100 * (i - 2);
                track.MedalTimes = {50000, 45000, 40000};
            }
        }
        // Runs once regions, tiers and tracks are filled in. The region's own tier list is not
        // written by hand here, apart from the one id pushed onto it afterwards.
        title.DeriveAfterRefresh();
        // The last two characters make the name, so "usa_easy_03" becomes "Track 03", the text the
        // unlock dialog is later expected to show.
        for (auto it = title.Tracks.begin(); it != title.Tracks.end(); ++it)
            it.value().FullName = "Track " + it->first.substr(it->first.size() - 2);
        // The server names a tier it has no data for: skipped with a note.
        title.Regions["usa"].Tiers.push_back("usa_lunar");

        PlayerData& player = App_.Player;
        player.Level = 3;
        // Between the two prices above: enough for track 03 at 100, too little for track 04 at
        // 200.
        player.Currencies["TC"].Balance = 150;
        // One medal and one rating for each of a tier's four tracks, in track order; -1 stands for
        // no rating yet.
        for (const auto& [id, tier] : title.Tiers)
            player.TierResults[id] = {{Medal::Gold, Medal::None, Medal::None, Medal::None},
                                      {100, -1, -1, -1}};
        App_.Menu.ChallengesMenuState.SelectedRegion = "usa";

        Screen = &Asset<RegionTierSelectController>("screens/TierSelection");
        // Leads the preview transition to the probe, so a chosen track can be read back from its
        // TrackId.
        Screen->_previewRaceTransition.ToController = &Preview;
        Preview.Name = "Preview";
        Preview._viewObject = &Template("PreviewView");
        Start(&Menu());
        Manager.Application = &App_;
        Frame();
    }

    // The qualification is needed because the Screen pointer below hides the inherited function of
    // the same name.
    Probe& Menu() { return ScreenWorld::Screen("Menu"); }
    // Pushes the selection over whatever is on top. Three frames are few enough that an unlocking
    // begun by the visit is still running when the call returns.
    void Open() {
        TopScreen()->Transition(UITransitionProperties::Push(nullptr, Screen, "tiers"));
        Frame(3);
    }
    RegionTierSelectView& View() { return *Screen->TypedView(); }
    // Needs the view, so it is for use after Open(). Buttons come in tier order: 0 easy, 1 medium,
    // 2 hard.
    RegionTierButton& Tier(int i) { return *View().mTierButtons.at(size_t(i)); }
    // One list controller serves all the tiers, so Track(0) is the first track of whichever tier
    // was unfolded last.
    TrackSelectController& List() { return *Screen->_trackSelectController; }
    TrackButton& Track(int i) { return *List().TypedView()->mTrackButtons.at(size_t(i)); }
    /// Lets every unlocking, unfold and fold run out.
    void Settle() { Frame(120); }

    RegionTierSelectController* Screen = nullptr;
    PreviewProbe Preview;
};

// SeenEvents starts empty, so both tiers within reach of level 3 unlock together, and the later of
// them is the one left open.
TEST_F(TierSelection, AFirstVisitUnlocksTheOpenTiersOnceAndOpensTheLastOfThem) {
    Open();
    // The unfolded track list is a controller of its own and lies above the tier screen.
    ASSERT_EQ(TopScreen(), &List());
    EXPECT_TRUE(Tier(0).Unlocking());
    EXPECT_TRUE(Tier(1).Unlocking());
    EXPECT_FALSE(Tier(2).Unlocking());
    EXPECT_TRUE(Tier(2).mIsLocked);
    EXPECT_EQ(App_.Menu.ChallengesMenuState.SelectedTier, "usa_medium");
    EXPECT_TRUE(Tier(1).ShownOpen());
    EXPECT_FALSE(Tier(0).ShownOpen());
    // One event for each tier that opened, already stored while the unlocking still plays. These
    // entries keep the next visit from playing it again.
    EXPECT_EQ(App_.Menu.SeenEvents.size(), 2u);
    EXPECT_TRUE(LoggedWith("Missing Tier Data for Region usa - Tier usa_lunar"));
    Settle();
    EXPECT_FALSE(Tier(1).mIsLocked);
    EXPECT_EQ(Tier(1)._button->ActiveState(), "Default");
    EXPECT_EQ(Tier(2)._button->ActiveState(), "Locked");
    Shots("menu-TierSelection");

    // A locked tier ignores the tap; the open one folds its list away.
    Tap(*Tier(2)._button);
    Settle();
    EXPECT_EQ(App_.Menu.ChallengesMenuState.SelectedTier, "usa_medium");
    // A tap on the tier that is already open works as a toggle: the list is orphaned and the
    // stored choice is cleared.
    Tap(*Tier(1)._button);
    Settle();
    EXPECT_EQ(List().State(), UIViewController::ViewState::Orphaned);
    EXPECT_TRUE(App_.Menu.ChallengesMenuState.SelectedTier.empty());

    // Later visits play no unlocking, until the driver reaches the next tier's level.
    PressBack();
    // With no list left to fold, a single Back is enough to leave the screen.
    Frame(20);
    ASSERT_NE(TopScreen(), Screen);
    // Exactly the level the hard tier asks for. The other two are in SeenEvents by now, so it
    // alone unlocks, and it becomes the chosen tier.
    App_.Player.Level = 6;
    Open();
    EXPECT_FALSE(Tier(0).Unlocking());
    EXPECT_FALSE(Tier(1).Unlocking());
    EXPECT_TRUE(Tier(2).Unlocking());
    EXPECT_EQ(App_.Menu.ChallengesMenuState.SelectedTier, "usa_hard");
}

// Both Back presses must fall within the medium tier's unlocking, so the frame counts here are
// kept well below those of Settle().
TEST_F(TierSelection, LeavingWhileATierUnlocksEndsItWithoutPlayingOnTheHiddenScreen) {
    Open();
    Frame(30);
    // A handle can tell whether the button still exists after the screen is left, which a plain
    // reference could not.
    Engine::Handle<RegionTierButton> tier(&Tier(1));
    ASSERT_TRUE(tier->Unlocking());
    PressBack(); // folds the list the visit opened
    Frame(40);
    ASSERT_EQ(List().State(), UIViewController::ViewState::Orphaned);
    ASSERT_TRUE(tier->Unlocking());
    PressBack(); // leaves, the unlocking still under way
    Frame(20);
    ASSERT_NE(TopScreen(), Screen);
    // The view stays for the next visit, hidden.
    ASSERT_TRUE(tier);
    // Cutting the unlocking short must still leave its result: the tier ends up unlocked, not
    // stuck halfway.
    EXPECT_FALSE(tier->Unlocking());
    EXPECT_FALSE(tier->mIsLocked);
    // Gives anything left running time to touch the disabled view, which would show up in the log.
    Settle();
    EXPECT_FALSE(LoggedWith("whilst disabled"));
}

TEST_F(TierSelection, BackFoldsTheOpenTierThenLeavesAndTheOpenTierSurvivesLeaving) {
    // Marking both events as seen keeps the visit from unlocking a tier and unfolding its list by
    // itself.
    App_.Menu.SeenEvents["usa_easy"] = true;
    App_.Menu.SeenEvents["usa_medium"] = true;
    // The open tier alone wears the mark, and only while its list is open.
    auto marked = [this] {
        // Joins the ids of all marked tiers, so a second mark left behind would give
        // "usa_easyusa_medium" and fail the comparison. An empty string means no tier is marked.
        std::string open;
        for (int i = 0; i < 3; ++i)
            if (Tier(i).ShownOpen()) open += Tier(i).Id;
        return open;
    };
    Open();
    EXPECT_EQ(List().State(), UIViewController::ViewState::Orphaned);
    EXPECT_EQ(marked(), "");
    Tap(*Tier(0)._button);
    Settle();
    ASSERT_EQ(TopScreen(), &List());
    EXPECT_EQ(Track(0).Id, "usa_easy_01");
    EXPECT_EQ(marked(), "usa_easy");
    PressBack();
    Settle();
    EXPECT_EQ(List().State(), UIViewController::ViewState::Orphaned);
    EXPECT_EQ(TopScreen(), Screen);
    EXPECT_EQ(marked(), "");

    Tap(*Tier(0)._button);
    Settle();
    PressBack(); // folds
    Settle();
    PressBack(); // leaves
    Frame(20);
    EXPECT_NE(TopScreen(), Screen);
    EXPECT_NE(TopScreen(), &List());

    // Stands for a choice kept from an earlier visit: opening the screen unfolds this tier without
    // a tap.
    App_.Menu.ChallengesMenuState.SelectedTier = "usa_medium";
    Open();
    EXPECT_EQ(TopScreen(), &List());
    EXPECT_EQ(Track(0).Id, "usa_medium_01");
    EXPECT_EQ(marked(), "usa_medium");
}

// Walks one purchase through its outcomes in turn: too little money, a cancelled question, a
// refusal, no answer, and at last an unlocked track that can be previewed.
TEST_F(TierSelection, ChoosingATrackPreviewsItOrAsksToBuyItWithinTheBalance) {
    App_.Menu.SeenEvents["usa_easy"] = true;
    App_.Menu.SeenEvents["usa_medium"] = true;
    App_.Menu.ChallengesMenuState.SelectedTier = "usa_easy";
    Open();
    Settle();
    ASSERT_EQ(TopScreen(), &List());
    Shots("menu-TrackSelection");

    // Track 04 costs 200 of the 150 keys: refused here, nothing is sent.
    Tap(*Track(3)._button);
    Frame(2);
    auto& error = Asset<GenericErrorOverlayController>("menu/ErrorOverlay");
    ASSERT_NE(error.TypedView(), nullptr);
    EXPECT_EQ(Shown(*error.TypedView()->Text), Strings.Strings["PURCHASE_INSUFFICIENT_FUNDS"]);
    EXPECT_TRUE(Server.Calls.empty());
    // Lets the error message run its course before the next tap.
    Frame(150);

    // Track 03 costs 100: the question names it and its price; no is no.
    Tap(*Track(2)._button);
    Frame(3);
    auto& dialog = Asset<TrackUnlockDialogController>("screens/TrackUnlockDialog");
    ASSERT_EQ(TopScreen(), &dialog);
    EXPECT_EQ(Shown(*dialog.TypedView()->Text),
              "Unlock Track 03 for 100 track keys? It stays yours for good.");
    Shots("menu-TrackUnlockDialog");
    Tap(*dialog.TypedView()->CancelButton);
    Frame(3);
    EXPECT_TRUE(Server.Calls.empty());

    // Yes, but the server refuses, then does not answer: the screen says so and takes taps again.
    auto& connecting = Asset<ConnectivityErrorOverlayController>("menu/ConnectingOverlay");
    // The first round gets a reply that says no, the second an empty optional, meaning no reply at
    // all. Neither unlocks the track, so both can tap the same card.
    for (auto [answer, errorId] :
         {std::pair{std::optional<std::string>(R"({"IsValid": false})"), "PURCHASE_ERROR_GENERIC"},
          std::pair{std::optional<std::string>(), "CONNECTION_ERROR"}}) {
        SCOPED_TRACE(errorId);
        Server.Answers.push_back(answer);
        // Holds the reply back until Answer(), so the state of the screen during the wait can be
        // checked.
        Server.Hold = true;
        Tap(*Track(2)._button);
        Frame(3);
        Tap(*dialog.TypedView()->ConfirmButton);
        Frame(3);
        ASSERT_EQ(Server.Calls.back().first, "UnlockTrack");
        EXPECT_NE(Server.Calls.back().second.find("usa_easy_03"), std::string::npos);
        // While the request is pending the screen takes no input, so another tap cannot start a
        // second purchase.
        EXPECT_FALSE(View().Interactable());
        Server.Answer();
        Frame(3);
        EXPECT_TRUE(View().Interactable());
        ASSERT_NE(connecting.TypedView(), nullptr);
        EXPECT_EQ(Shown(*connecting.TypedView()->_errorText), Strings.Strings[errorId]);
        Frame(200);
    }

    // The refresh after an unlock plays the purchase on that card alone.
    App_.Player.TrackResults["usa_easy_03"].Unlocked = true;
    List().OnDatabaseRefresh(App_.Player);
    EXPECT_EQ(Track(2)._lockStatePlayablesController->ActiveClipName(), "Transition_Purchasing");
    EXPECT_EQ(Track(0)._lockStatePlayablesController->ActiveClipName(), "State_Unlocked");
    EXPECT_EQ(Track(3)._lockStatePlayablesController->ActiveClipName(), "State_Unavailable");

    // A free or bought track goes to the preview with its id.
    Frame(60);
    Tap(*Track(2)._button);
    Frame(3);
    EXPECT_EQ(Preview.TrackId, "usa_easy_03");
    EXPECT_EQ(App_.Menu.ChallengesMenuState.SelectedTrack, "usa_easy_03");
}

TEST_F(TierSelection, SlotsShowMedalsOrRatingsAndTheToggleReachesEveryButton) {
    App_.Menu.SeenEvents["usa_easy"] = true;
    App_.Menu.SeenEvents["usa_medium"] = true;
    App_.Menu.ChallengesMenuState.SelectedTier = "usa_easy";
    // Ratings picked to reach both ends of the colour list, with the third track left without
    // medal or rating.
    App_.Player.TierResults["usa_easy"] = {{Medal::Gold, Medal::Silver, Medal::None, Medal::Bronze},
                                           {100, 95, -1, 5}};
    Open();
    Settle();
    SkillRatingWidget& gold = *Tier(0)._tierRating->_medalSlots[0];
    SkillRatingWidget& none = *Tier(0)._tierRating->_medalSlots[2];
    // The medal images run from bronze to gold, so index 2 is gold. A slot without a medal shows
    // the qualifying image instead.
    EXPECT_EQ(gold._medalImage->Sprite.TryGet(), gold._medalImages[2].TryGet());
    EXPECT_EQ(none._medalImage->Sprite.TryGet(), none._qualifyingImage.TryGet());
    EXPECT_EQ(none._playablesController->ActiveClipName(), "State_Default");

    Tap(*View()._skillRatingToggle->_button);
    Settle();
    EXPECT_TRUE(App_.Menu.ShowTrackSkillRating);
    struct Case {
        int slot;
        const char* clip;
        int color; // index into the rating colours; -1 the default colour
    };
    // Rating 100 takes colour 0 and the legend clip, 95 takes colour 1, and 5 takes colour 10. The
    // missing rating, -1, keeps the default clip and colour.
    for (Case c : {Case{0, "State_SkillRating_Legend", 0}, Case{1, "State_SkillRating", 1},
                   Case{2, "State_Default", -1}, Case{3, "State_SkillRating", 10}}) {
        SCOPED_TRACE(c.slot);
        // Each case is checked twice, on the tier button's slot and on the card of the same track,
        // as the toggle has to reach both.
        for (SkillRatingWidget* slot : {Tier(0)._tierRating->_medalSlots[size_t(c.slot)].TryGet(),
                                        Track(c.slot)._skillRatingWidget.TryGet()}) {
            EXPECT_EQ(slot->_playablesController->ActiveClipName(), c.clip);
            const Engine::Color expected =
                c.color < 0 ? slot->mDefaultColor : slot->_trackSkillRatingColors[size_t(c.color)];
            EXPECT_EQ(slot->_trackSkillRatingImage->TintColor, expected);
        }
    }
    Shots("menu-TierSelectionRatings");
}

} // namespace
} // namespace Tandor
