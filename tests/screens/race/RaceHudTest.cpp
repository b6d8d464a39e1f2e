/*
 * Checks the race HUD's pieces at two levels. Pure calculations such as edge placement, fading,
 * overlay timing and ladder position are called directly with tables of inputs and expected
 * numbers. Widgets are built by hand from scene objects, given their parts, then fed by small
 * fakes or a ticket whose values the test changes. For most widgets a change counts only after the
 * next frame, so those tests alter the input, run a frame, and then read alpha, slider or text.
 * The ladder is the exception: its results are read straight after Setup.
 */
#include "engine/core/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/widgets/Slider.h"
#include "screens/race/MissionOverlaySchedule.h"
#include "screens/race/OffTrackWidget.h"
#include "screens/race/PlayerMarker.h"
#include "screens/race/RaceEntryWidget.h"
#include "screens/race/RewardStacker.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/LocalisedText.h"

#include <array>
#include <vector>

using namespace Tandor;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Both the direct placement calls and FixedCamera use this size, so the centre is (640, 360)
// throughout.
const Vector2 kScreen{1280, 720};

class RaceHudTest : public Engine::Testing::UiTest {
protected:
    // The clock moves before the frame runs, so widgets updated in that frame already see the new
    // time. The other way round, each check would lag one step behind.
    void Step(double seconds) {
        mClock.Advance(seconds);
        Frame();
    }
};

} // namespace

TEST(PlayerMarkerEdge, PointsFromTheCentreTowardsTheGhostOnTheInnerRectangle) {
    struct Case {
        Vector3 Projected;
        Vector2 Expected;
    };
    // b = 0.95 of the half screen: 608 x 342 around (640, 360).
    const Case cases[] = {
        {{640 + 2000, 360, 10}, {640 + 608, 360}},            // far right, ahead
        {{640, 360 + 5000, 10}, {640, 360 + 342}},            // straight above
        {{640 - 100, 360 - 100, 10}, {640 - 342, 360 - 342}}, // lower left, top/bottom edge first
        {{640 + 1000, 360 + 100, 10}, {640 + 608, 360 + 60.8f}},
        // Behind the camera: the point is flipped back through the centre, so a projection that
        // lands right of centre means the ghost is to the left.
        {{640 + 300, 360, -5}, {640 - 608, 360}},
        {{640 + 100, 360 + 50, -5}, {640 - 608, 360 - 304}},
    };
    // The offset from the centre is stretched until it meets the first edge. For (1000, 100) the
    // factor is 608 / 1000, giving (608, 60.8). For the last case (100, 50) flips to (-100, -50)
    // and grows by 6.08 to (-608, -304).
    for (const Case& c : cases) {
        PlayerMarker::EdgePlacement edge = PlayerMarker::PlaceOnEdge(c.Projected, kScreen);
        EXPECT_NEAR(edge.Point.x, c.Expected.x, 0.05f) << c.Projected.x << "," << c.Projected.y;
        EXPECT_NEAR(edge.Point.y, c.Expected.y, 0.05f) << c.Projected.x << "," << c.Projected.y;
    }
    // The arrow's turn: 0 points up, a ghost to the right turns it a quarter clockwise.
    EXPECT_NEAR(PlayerMarker::PlaceOnEdge({640, 2000, 1}, kScreen).Angle, 0, 1e-5f);
    EXPECT_NEAR(PlayerMarker::PlaceOnEdge({2000, 360, 1}, kScreen).Angle, -Engine::Mathf::PI / 2, 1e-5f);
}

TEST(PlayerMarkerEdge, ProjectionOnTheCentreStaysFinite) {
    // A zero offset has no direction, and scaling it to an edge would divide zero by zero. Any
    // finite point is accepted here, because no edge is more right than another.
    PlayerMarker::EdgePlacement edge = PlayerMarker::PlaceOnEdge({640, 360, -1}, kScreen);
    EXPECT_TRUE(std::isfinite(edge.Point.x) && std::isfinite(edge.Point.y));
}

TEST(PlayerMarkerFade, OpaqueBetweenTheLimitsAndFadedOverFiveMetresOutside) {
    PlayerMarker::Marker marker;
    const std::pair<float, float> cases[] = {{15, 1},  {40, 1},       {65, 1}, {67.5f, 0.5f}, {70, 0},
                                             {200, 0}, {12.5f, 0.5f}, {10, 0}, {0, 0}};
    for (auto [distance, alpha] : cases)
        EXPECT_NEAR(marker.AlphaAt(distance), alpha, 1e-5f) << distance;
    // With no fade distance the edge becomes a hard step: the limit itself stays opaque and
    // anything past it is 0, with no division by the zero width.
    marker._fadeDistance = 0;
    EXPECT_EQ(marker.AlphaAt(66), 0);
    EXPECT_EQ(marker.AlphaAt(65), 1);
}

namespace {

// Ignores the world position it is asked about and returns whatever the test put in Result, so the
// sign of its z alone decides between ahead and behind.
class FixedCamera : public IRaceCamera {
public:
    Vector3 Result;
    Vector3 WorldToScreenPoint(Vector3) const override { return Result; }
    Vector2 ScreenSize() const override { return kScreen; }
};

} // namespace

TEST_F(RaceHudTest, MarkerSwitchesBetweenTagAndEdgeArrowAndHidesWithoutATarget) {
    Engine::SceneObject& canvas = MakeCanvas();
    auto& marker = Engine::SceneObject::Create("Marker", &canvas).AddComponent<PlayerMarker>();
    // Each part gets its own canvas group, so the two alphas can be told apart. One transform
    // serves for both moving and turning.
    auto makePart = [&](const char* name) {
        Engine::SceneObject& o = Engine::SceneObject::Create(name, &canvas);
        PlayerMarker::Marker part;
        part._transform = o.AddComponent<Engine::RectTransform>();
        part._rotationTransform = part._transform;
        part._canvas = o.AddComponent<Engine::CanvasGroup>();
        return part;
    };
    marker.AheadMarker = makePart("Ahead");
    marker.BehindMarker = makePart("Behind");
    Engine::SceneObject& ghost = Engine::SceneObject::Create("Ghost");
    Engine::SceneObject& player = Engine::SceneObject::Create("Player");
    // A distance of 30 lies well inside the opaque range, so fading cannot disturb the alphas of
    // exactly 1 expected below.
    ghost.GetTransform().SetPosition({0, 0, 30});
    FixedCamera camera;
    marker.Setup(camera, ghost.GetTransform(), "Track", player.GetTransform());
    marker.EnableComponent();

    camera.Result = {400, 300, 20};
    Frame();
    EXPECT_EQ(marker.AheadMarker._canvas->Alpha, 1);
    EXPECT_EQ(marker.BehindMarker._canvas->Alpha, 0);

    // Same screen point as before with only the depth negated, which shows that the switch depends
    // on depth and not on where the point lies.
    camera.Result = {400, 300, -20};
    Frame();
    EXPECT_EQ(marker.AheadMarker._canvas->Alpha, 0);
    EXPECT_EQ(marker.BehindMarker._canvas->Alpha, 1);

    // An inactive ghost counts as no target. The behind marker was the visible one, so it is the
    // one that has to go dark.
    ghost.SetActive(false);
    Frame();
    EXPECT_EQ(marker.BehindMarker._canvas->Alpha, 0);
}

TEST_F(RaceHudTest, TicketTimerDrainsWarnsInItsLastTenSecondsAndExpiresOnce) {
    Engine::SceneObject& canvas = MakeCanvas();
    Engine::SceneObject& object = Engine::SceneObject::Create("Ticket", &canvas);
    object.AddComponent<Engine::RectTransform>();
    auto& countdown = object.AddComponent<CountdownTimerText>();
    auto& slider = Engine::SceneObject::Create("Bar", &object).AddComponent<Engine::Slider>();
    auto& widget = object.AddComponent<RaceEntryWidget>();
    widget.TimeRemaining = countdown;
    widget.Slider = slider;
    widget.EnableComponent();

    // 20 of 40 seconds remain, so the bar starts half full. After the first half second it should
    // read 19.5 / 40 = 0.4875.
    RaceEntryTicket ticket{true, mClock.UtcNow().AddSeconds(20), 40};
    widget.Setup(&ticket);
    Step(0.5);
    EXPECT_FALSE(widget.Expired());
    EXPECT_FALSE(widget.Attention());
    EXPECT_NEAR(slider.Value(), 19.5f / 40, 0.01f);

    // 0.5 + 9.5 leaves exactly 10, which pins the warning limit as inclusive.
    Step(9.5); // exactly 10 s left
    EXPECT_TRUE(widget.Attention());
    Step(10);
    EXPECT_TRUE(widget.Expired());
    EXPECT_EQ(slider.Value(), 0);
    // Running past the end must leave the bar at zero.
    Step(1);
    EXPECT_EQ(slider.Value(), 0);

    // A ticket that is not open and a null ticket both count as expired, and Setup can replace the
    // earlier ticket on the same widget.
    RaceEntryTicket closed{false, mClock.UtcNow(), 40};
    widget.Setup(&closed);
    EXPECT_TRUE(widget.Expired());
    widget.Setup(nullptr);
    EXPECT_TRUE(widget.Expired());
    EXPECT_EQ(slider.Value(), 0);
}

namespace {

// Handed to the widget once and then changed between frames, so the tests rely on the widget
// asking it again on each frame.
class FakeOffTrack : public IOffTrackSource {
public:
    bool Off = false;
    float Remaining = 3;
    bool IsOffTrack() const override { return Off; }
    float OffTrackTimeRemaining() const override { return Remaining; }
};

} // namespace

TEST_F(RaceHudTest, OffTrackWarningShowsTheSecondsLeftNeverBelowZero) {
    Engine::SceneObject& canvas = MakeCanvas();
    Engine::SceneObject& object = Engine::SceneObject::Create("OffTrack", &canvas);
    object.AddComponent<Engine::RectTransform>();
    auto& text = object.AddComponent<LocalisedText>();
    auto& widget = object.AddComponent<OffTrackWidget>();
    widget._timeRemainingText = text;
    widget.EnableComponent();
    FakeOffTrack race;
    widget.Setup(race);

    Frame();
    EXPECT_FALSE(widget.IsShowing());
    race.Off = true;
    race.Remaining = 2.5f;
    Frame();
    EXPECT_TRUE(widget.IsShowing());
    EXPECT_EQ(text.Parameters().value()[0], 2.5f);
    // The source may overshoot below zero while the car is still off the track; the text must then
    // show 0, with the warning still driven by IsOffTrack.
    race.Remaining = -0.2f;
    Frame();
    EXPECT_EQ(text.Parameters().value()[0], 0);
    race.Off = false;
    Frame();
    EXPECT_FALSE(widget.IsShowing());
}

TEST(MissionOverlaySchedule, ThreeWidgetsComeStaggeredStayTwoSecondsAndTheOverlayClosesAfterTheLast) {
    MissionOverlaySchedule schedule;
    schedule.Start(3);
    std::vector<std::pair<int, float>> shown, hidden;
    bool closed = false;
    float closedAt = -1;
    // 400 frames of 1/64 s cover 6.25 s, enough for the expected close at 4.25 s while keeping a
    // schedule that never closes from hanging the test. 1/64 is exact in binary, so the summed
    // time does not drift.
    for (int frame = 1; frame <= 400 && !closed; ++frame) {
        // Taken before Advance, so callbacks are stamped with the start of their frame and may
        // differ from the ideal time by one frame.
        float before = schedule.DurationShown();
        closed = schedule.Advance(
            1.0f / 64,
            [&](int i) {
                shown.push_back({i, before});
            },
            [&](int i) {
                hidden.push_back({i, before});
            });
        if (closed) closedAt = schedule.DurationShown();
    }
    // Fatal checks, since the loop below indexes both lists up to 2.
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(hidden.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].first, i);
        EXPECT_NEAR(shown[i].second, 0.75f * i, 1.0f / 64);
        EXPECT_NEAR(hidden[i].second, 0.75f * i + 2, 1.0f / 64);
    }
    // The last widget appears at 1.5 and hides at 3.5; another 0.75 gives 4.25. This time is read
    // after Advance, hence the wider tolerance.
    EXPECT_NEAR(closedAt, 4.25f, 1.0f / 32);
}

TEST(RewardStackerLadder, PlayerSlotsInAmongTheFasterTimesOrLastWithoutABest) {
    // record, gold, qualifying, silver, bronze (milliseconds)
    const std::array<int, 5> times{30000, 32000, 45000, 36000, 40000};
    // The position is the number of strictly faster times, so a tie puts the player ahead: 32000
    // gives 1. The array need not be sorted: 44000 is behind 30000, 32000, 36000 and 40000 but not
    // 45000, giving 4. Zero or a negative best means none and goes last.
    const std::pair<int, int> cases[] = {{0, 5},     {-1, 5},    {29000, 0}, {30000, 0}, {31000, 1},
                                         {32000, 1}, {37000, 3}, {44000, 4}, {50000, 5}};
    for (auto [best, position] : cases)
        EXPECT_EQ(RewardStacker::PlayerPosition(best, times), position) << best;
}

TEST_F(RaceHudTest, LadderLightsTheRungsTheBestBeatsAndMovesThePlayerPanel) {
    Engine::SceneObject& ladder = Engine::SceneObject::Create("Ladder");
    auto& stacker = ladder.AddComponent<RewardStacker>();
    std::vector<LocalisedText*> points;
    auto rung = [&](const char* name) {
        Engine::SceneObject& o = Engine::SceneObject::Create(name, &ladder);
        o.AddComponent<Engine::RectTransform>();
        auto& panel = o.AddComponent<RewardStackerPanel>();
        panel._pointsText = o.AddComponent<LocalisedText>();
        // Kept in creation order, so index 1 is gold and index 3 is bronze in the checks below.
        points.push_back(&*panel._pointsText);
        return Engine::Handle<RewardStackerPanel>(panel);
    };
    stacker._legendPanel = rung("Record");
    stacker._goldPanel = rung("Gold");
    stacker._silverPanel = rung("Silver");
    stacker._bronzePanel = rung("Bronze");
    stacker._qualifyPanel = rung("Qualify");
    // Created after the five rungs, so it starts as the last child, and index 3 below shows that
    // Setup really moved it.
    Engine::SceneObject& mine = Engine::SceneObject::Create("Best", &ladder);
    stacker._personalBestPanel = mine.AddComponent<RewardStackerPlayerPanel>();

    const std::array<int, 3> medals{32000, 36000, 40000}, medalPoints{300, 200, 100};
    stacker.Setup(30000, 37000, 45000, medals, medalPoints);
    EXPECT_EQ(mine.SiblingIndex(), 3); // after record, gold, silver
    EXPECT_EQ(points[1]->Parameters().value()[0], 300);
    EXPECT_EQ(points[3]->Parameters().value()[0], 100);

    stacker.Setup(30000, 0, 45000, medals, medalPoints);
    EXPECT_EQ(mine.SiblingIndex(), 5);
    // Short medal lists read as zero rather than past their end.
    stacker.Setup(30000, 31000, 45000, std::span<const int>(), std::span<const int>());
    // The missing medals become 0 and so count as faster than 31000: three zeros plus the record
    // of 30000 make 4, with only the 45000 behind.
    EXPECT_EQ(mine.SiblingIndex(), 4);
}
