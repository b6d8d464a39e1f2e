/*
 * Drives the whole progression line widget, built by hand from rectangles, medals and flags at
 * known places. Setup() gives it the session, best and run times, after which a test checks the
 * delta line and flags, runs the tally with its counter, or opens the legends area, which
 * stretches the line from 1884 to 3100 units. The tally and the stretch are spread over frames, so
 * they advance only as Step() moves the clock.
 */
#include "screens/race/ProgressionLineWidget.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "screens/race/ProgressionLineFlag.h"
#include "screens/race/ProgressionLineMedal.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/LocalisedText.h"

#include <array>

using namespace Tandor;

namespace {

// Qualify 65 s, bronze 49 s, silver 45.5 s, gold 43 s, legend 41.8 s. The line's container is 1884
// units wide: qualifying cap right edge at 100, medal rectangles 20 wide at 500, 900 and 1300, the
// legends cap 100 wide at the container's right end.
const std::array<int, 3> kMedals{49000, 45500, 43000};
// Bronze, silver and gold, in the order of the times above; all three together are worth 600.
const std::array<int, 3> kPoints{100, 200, 300};
constexpr int kQualify = 65000, kLegend = 41800;

class ProgressionLine : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::SceneObject& canvas = MakeCanvas();
        Engine::SceneObject& root = Engine::SceneObject::Create("Line", &canvas);
        root.AddComponent<Engine::RectTransform>().Stretch();
        Widget = &root.AddComponent<ProgressionLineWidget>();
        Engine::SceneObject& container = Engine::SceneObject::Create("Container", &root);
        auto& containerRect = container.AddComponent<Engine::RectTransform>();
        // Anchored and pivoted at its left edge, so a change of width moves the right end alone.
        containerRect.Place({0, 0.5f}, {0, 0}, {1884, 100}, Engine::Vector2{0, 0.5f});
        Widget->_trackLegendsContainer = containerRect;
        Widget->_qualifyCapRect = Rect(container, "QualifyCap", 0, 0, 100);
        Widget->_bronzeMedalRect = Rect(container, "BronzeRect", 0, 500, 20);
        Widget->_silverMedalRect = Rect(container, "SilverRect", 0, 900, 20);
        Widget->_goldMedalRect = Rect(container, "GoldRect", 0, 1300, 20);
        // Anchored to the container's right end, so it starts 100 units before that end and
        // travels with it when the line is stretched.
        Widget->_trackLegendsCapRect = Rect(container, "LegendsCap", 1, -100, 100);
        Widget->_deltaLine = Rect(container, "Delta", 0, 0, 0);
        Widget->_deltaLineImage = Widget->_deltaLine->GetSceneObject().AddComponent<Engine::UIImage>();
        Widget->_cashOutLine = Rect(container, "CashOut", 0, 0, 0);
        Widget->_sessionBestLine = Rect(container, "SessionBest", 0, 0, 0);
        Widget->_personalBestLine = Rect(container, "PersonalBest", 0, 0, 0);
        Widget->_bronze = Make<ProgressionLineMedal>(container, "Bronze");
        Widget->_silver = Make<ProgressionLineMedal>(container, "Silver");
        Widget->_gold = Make<ProgressionLineMedal>(container, "Gold");
        // Walks the addresses of the widget's three flag members so that each one is assigned in
        // place.
        for (auto* flag : {&Widget->_currentRunFlag, &Widget->_personalBestFlag, &Widget->_worldRecordFlag}) {
            *flag = Make<ProgressionLineFlag>(container, "Flag");
            (*flag)->_rectTransform = *(*flag)->GetSceneObject().GetComponent<Engine::RectTransform>();
        }
        Engine::SceneObject& points = Engine::SceneObject::Create("Points", &canvas);
        points.AddComponent<Engine::RectTransform>();
        points.AddComponent<LocalisedText>();
        Counter = &points.AddComponent<CounterText>();
        Counter->_text = *points.GetComponent<LocalisedText>();
        // Both components are enabled only once the parts they refer to are in place.
        Counter->EnableComponent();
        Widget->EnableComponent();
    }

    static Engine::RectTransform& Rect(Engine::SceneObject& parent, const char* name, float anchor, float x,
                                       float width) {
        auto& rect = Engine::SceneObject::Create(name, &parent).AddComponent<Engine::RectTransform>();
        // Equal anchors mean the size is exactly SizeDelta, and the left pivot makes
        // AnchoredPosition.x the left edge. DeltaStart() and DeltaWidth() rely on both.
        rect.AnchorMin = rect.AnchorMax = {anchor, 0.5f};
        rect.Pivot = {0, 0.5f};
        rect.AnchoredPosition = {x, 0};
        rect.SizeDelta = {width, 10};
        return rect;
    }
    template <class T>
    static T& Make(Engine::SceneObject& parent, const char* name) {
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }

    // Passes the times on with the fixture's fixed record, qualifying time, medals and points. A
    // time of -1 means there is none yet.
    void Setup(int sessionStart, int sessionBest, int previous, int best, int run, bool pbRun) {
        Widget->Setup(sessionStart, sessionBest, previous, best, run, pbRun, kLegend, "Legend", kQualify,
                      kMedals, kPoints);
    }
    void Step(double seconds = 1.0 / 60) {
        // The clock moves first, so the frame that follows sees the new time.
        mClock.Advance(seconds);
        Frame();
    }
    /// Runs the tally to its end; returns the seconds it took.
    double RunTally(int sessionStart, int sessionBest) {
        Engine::TaskHandle tally = Widget->CreateAnimateTallyCoroutine(sessionStart, sessionBest, Counter);
        double seconds = 0;
        // Gives up after 120 simulated seconds so that a stuck tally cannot hang the test; a
        // result of about 120 means it did not finish.
        while (tally.IsRunning() && seconds < 120) {
            Step();
            seconds += 1.0 / 60;
        }
        return seconds;
    }
    float DeltaStart() const { return Widget->_deltaLine->AnchoredPosition.x; }
    float DeltaWidth() const { return Widget->_deltaLine->SizeDelta.x; }

    ProgressionLineWidget* Widget = nullptr;
    CounterText* Counter = nullptr;
};

} // namespace

TEST_F(ProgressionLine, FirstRunIsAGainFromTheQualifyingTimeAndTalliesEveryMedalItCrosses) {
    Setup(-1, 44000, -1, 44000, 44000, true);
    EXPECT_EQ(Widget->_deltaLineImage->TintColor, Widget->_deltaLineSuccess);
    // With no earlier best to compare with, the gain is measured from the qualifying time.
    EXPECT_FLOAT_EQ(DeltaStart(), Widget->GetXOffsetForTime(kQualify));
    EXPECT_FLOAT_EQ(DeltaStart() + DeltaWidth(), Widget->GetXOffsetForTime(44000));
    EXPECT_GT(DeltaWidth(), 900);
    EXPECT_EQ(Widget->_currentRunFlag->BodyClip(), ProgressionLineFlag::CurrentRunDefaultAnimationState);

    double seconds = RunTally(-1, 44000);
    EXPECT_LT(seconds, 120);
    EXPECT_EQ(Widget->TallyTime(), 44000);
    // 21 000 ms gained over qualifying at 0.1 a millisecond, plus bronze and silver.
    EXPECT_EQ(Widget->TallyXP(), 2100 + 100 + 200);
    EXPECT_EQ(Counter->Value(), 2100 + 300);
    // Each new medal holds the tally for its start delay, count and end delay.
    EXPECT_GT(seconds, 2 * 2.0);
    // Asking again gives the same finished tally rather than a second one.
    EXPECT_FALSE(Widget->CreateAnimateTallyCoroutine(-1, 44000, Counter).IsRunning());
}

TEST_F(ProgressionLine, RunSlowerThanQualifyingHasNoDeltaAndSitsAtTheStart) {
    Setup(-1, -1, -1, -1, 70000, false);
    EXPECT_EQ(DeltaWidth(), 0);
    // The flag goes to the very start of the line, left of the cap's right edge at 100.
    EXPECT_EQ(Widget->_currentRunFlag->_rectTransform->AnchoredPosition.x, 0);
}

TEST_F(ProgressionLine, BestExactlyOnBronzeHadBronzeAndTheTallyDoesNotPayItAgain) {
    Setup(49000, 47000, 49000, 47000, 47000, true);
    EXPECT_EQ(Widget->_bronze->Time, 49000);
    RunTally(49000, 47000);
    EXPECT_EQ(Widget->TallyTime(), 47000);
    EXPECT_EQ(Widget->TallyXP(), 200); // 2000 ms gained, no medal points
}

TEST_F(ProgressionLine, SlowerRunAgainstAnOlderBestIsALossTalliedWithoutPoints) {
    // The session began and ended with the same best, so there is nothing to pay for even though
    // the run itself is drawn.
    Setup(44000, 44000, 44000, 44000, 46000, false);
    EXPECT_EQ(Widget->_deltaLineImage->TintColor, Widget->_deltaLineFailed);
    // The slower time is always the left end, so a loss starts at the run and reaches to the best,
    // and the width stays positive.
    EXPECT_FLOAT_EQ(DeltaStart(), Widget->GetXOffsetForTime(46000));
    EXPECT_FLOAT_EQ(DeltaStart() + DeltaWidth(), Widget->GetXOffsetForTime(44000));
    RunTally(44000, 44000);
    EXPECT_EQ(Widget->TallyXP(), 0);
}

TEST_F(ProgressionLine, RunIntoTheLegendsAreaOpensItAfterASecondOverASecond) {
    // 42500 beats the gold time of 43000 while the earlier best of 44000 does not, so this run is
    // the first among the legends. The line keeps its normal width until the sequence is started.
    Setup(44000, 42500, 44000, 42500, 42500, true);
    EXPECT_FLOAT_EQ(Widget->LegendsWidth(), 1884);
    EXPECT_TRUE(Widget->HasWorldRecordSequence());
    Widget->BeginAnimateWorldRecord();
    // 55 steps are about 0.92 s, still inside the one second wait.
    for (int i = 0; i < 55; ++i)
        Step();
    EXPECT_FLOAT_EQ(Widget->LegendsWidth(), 1884);
    // 90 steps in all, 1.5 s: partway through the stretch.
    for (int i = 0; i < 35; ++i)
        Step();
    EXPECT_GT(Widget->LegendsWidth(), 1884);
    EXPECT_LT(Widget->LegendsWidth(), 3100);
    // 130 steps, about 2.17 s, are past the wait and the stretch together.
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_FLOAT_EQ(Widget->LegendsWidth(), 3100);
    EXPECT_FALSE(Widget->IsAnimatingWorldRecord());
    // The flags follow the stretched line: the run sits where its time now maps.
    EXPECT_FLOAT_EQ(Widget->_currentRunFlag->_rectTransform->AnchoredPosition.x,
                    Widget->GetXOffsetForTime(42500));
    // The legends cap takes the last 100 units, so the record time must map to about 3000 or
    // beyond, with one unit of slack.
    EXPECT_GT(Widget->GetXOffsetForTime(kLegend), 3100 - 100 - 1);
}

TEST_F(ProgressionLine, SkippedTallyJumpsToTheSessionBestAndClaimsTheRestWithoutWaiting) {
    Setup(-1, 42000, -1, 42000, 42000, true);
    Engine::TaskHandle tally = Widget->CreateAnimateTallyCoroutine(-1, 42000, Counter);
    Step();
    Widget->SkipTallySequence();
    // Twelve steps are 0.2 s, far less than the hold of even one medal, so the tally can end here
    // only if the skip drops the waits.
    for (int i = 0; i < 12 && tally.IsRunning(); ++i)
        Step();
    EXPECT_FALSE(tally.IsRunning());
    EXPECT_EQ(Widget->TallyTime(), 42000);
    // 65000 - 42000 is 23000 ms, worth 2300, plus all three medals: skipping costs no points.
    EXPECT_EQ(Widget->TallyXP(), 2300 + 600);
}

TEST_F(ProgressionLine, RecordOnTheGoldTimeKeepsEveryOffsetFinite) {
    // Calls the widget directly because the helper always passes kLegend as the record. Here the
    // record equals gold, which leaves the legends segment with no time in it.
    Widget->Setup(-1, 43000, -1, 43000, 43000, true, 43000, "Legend", kQualify, kMedals, kPoints);
    EXPECT_TRUE(std::isfinite(Widget->GetXOffsetForTime(43000)));
    EXPECT_TRUE(std::isfinite(Widget->GetScrollPositionForTime(43000, true)));
    EXPECT_EQ(RunTally(-1, 43000) < 120, true);
    // 22000 ms gained over qualifying, plus all three medals.
    EXPECT_EQ(Widget->TallyXP(), 2200 + 600);
}

TEST_F(ProgressionLine, TheFastEndOfTheLineStaysInViewWhenTheLegendsOpen) {
    // The line in a scroll view narrower than it, as the post-race screen holds it.
    Engine::SceneObject& viewport = Engine::SceneObject::Create("Viewport", &Widget->GetSceneObject());
    auto& viewRect = viewport.AddComponent<Engine::RectTransform>();
    // 1100 units wide against the line's 1884, so part of the line is always out of view.
    viewRect.Place({0, 0.5f}, {0, 0}, {1100, 100}, Engine::Vector2{0, 0.5f});
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& line = *Widget->_trackLegendsContainer;
    line.GetSceneObject().SetParent(&viewport, false);
    scroll.Content = line;
    scroll.Vertical = false;
    Widget->_scrollRect = scroll;
    Frame();
    // Distance from the line's right end to the view's right edge, measured after a fresh frame.
    // Zero means the fast end is flush with the edge; a negative value means it is cut off beyond
    // it.
    auto rightEdgeGap = [&] {
        Frame();
        return viewRect.ScreenRect().X + viewRect.ScreenRect().Width - line.ScreenRect().X -
               line.ScreenRect().Width;
    };

    // A best already among the legends opens the line at once; a run into them opens it over time.
    Setup(42500, 42500, 42500, 42500, 43500, false);
    EXPECT_FLOAT_EQ(Widget->LegendsWidth(), 3100);
    EXPECT_NEAR(rightEdgeGap(), 0, 0.5f);
    Setup(44000, 42500, 44000, 42500, 42500, true);
    Frames(60);
    EXPECT_NEAR(rightEdgeGap(), 0, 0.5f);
    Widget->BeginAnimateWorldRecord();
    // As many steps as the wait and the stretch need together, with a little over.
    for (int i = 0; i < 130; ++i)
        Step();
    ASSERT_FLOAT_EQ(Widget->LegendsWidth(), 3100);
    EXPECT_NEAR(rightEdgeGap(), 0, 0.5f);
}
