// The dressing rules on real segments: what shows depends on height and neighbours.
#include "TrackFixture.h"

#include "framework/tandor/ComponentUtils.h"

#include "physics/shapes/BoxShape.h"
#include "track/SplineComponent.h"
#include "track/Track.h"

#include "engine/scene/SceneObject.h"

using TrackTest::Layout;
using TrackTest::Tool;

namespace {

// Counts exact name matches that are active along with all their ancestors, so a piece that a
// dressing rule has switched off counts as absent.
int Count(Engine::SceneObject& root, std::string_view name) {
    int n = 0;
    for (Engine::Transform* t : Tandor::ComponentUtils::VisitAllChildren(root.GetTransform()))
        n += t->GetSceneObject().Name == name && t->GetSceneObject().ActiveInHierarchy();
    return n;
}

// Height 0 lays the road on the ground. Layouts built without this start one cell up, at 16 m,
// which is where the 16 in the pylon's expected length comes from.
const std::string kGround = "<StartPosition><x>0</x><y>0</y><z>-4</z></StartPosition>";

} // namespace

TEST(Dressing, RaisedRoadStandsOnStretchedPylonsAndGroundRoadOnGrass) {
    const auto raised = Tool().BuildText(Layout("Valley", {"road_start", "road_straight", "road_finish"}));
    ASSERT_FALSE(raised.Fatal);
    EXPECT_EQ(Count(*raised.Root, "support_pylon"), 3);
    EXPECT_EQ(Count(*raised.Root, "grass"), 0);
    Engine::SceneObject* pylon = Tandor::ComponentUtils::FindFirstInChildren(*raised.Root, "support_pylon");
    // The pillar mesh is one unit tall, so its world scale is its length in metres: 16 - 3 - 2 - 2
    // = 9.
    ASSERT_NE(pylon, nullptr);
    // A unit pillar reaching from 2 above the ground to 2 below the deck, 3 under the road.
    EXPECT_NEAR(pylon->GetTransform().LossyScale().y, 16 - 3 - 2 - 2, 0.01f);

    const auto ground =
        Tool().BuildText(Layout("Valley", {"road_start", "road_straight", "road_finish"}, kGround));
    // The same three pieces swap one dressing for the other: a pylon each when raised, a patch of
    // grass each on the ground.
    EXPECT_EQ(Count(*ground.Root, "support_pylon"), 0);
    EXPECT_EQ(Count(*ground.Root, "grass"), 3);
}

TEST(Dressing, SunkenRoadIsLinedAndTheGroundAboveATunnelKeepsNoGrassOfItsOwn) {
    const auto sunk = Tool().BuildText(
        Layout("Highlands",
               {"road_start", "road_slope_down", "road_trench", "road_slope_down", "road_tunnel",
                "road_slope_up", "road_trench", "road_slope_up", "road_finish"},
               kGround));
    ASSERT_TRUE(sunk.Issues.empty());
    EXPECT_EQ(Count(*sunk.Root, "trench_walls"), 4)
        << "two slopes and two trench pieces at a quarter cell down";
    // The walls go to the outer slopes and the two trench pieces. That leaves the inner slopes and
    // the tunnel itself for the three linings, and the start and finish on the surface with
    // neither.
    EXPECT_EQ(Count(*sunk.Root, "tunnel_lining"), 3);
    EXPECT_EQ(Count(*sunk.Root, "tunnel_entry"), 1);
    EXPECT_EQ(Count(*sunk.Root, "tunnel_exit"), 1);
}

TEST(Dressing, ArrowsWarnOfTheCornerAheadAndLinesMarkTheGap) {
    const auto r = Tool().BuildText(Layout("Lakes",
                                           {"road_start", "road_straight", "road_cor_left", "road_straight",
                                            "road_ramp", "road_gap", "road_landing", "road_finish"},
                                           kGround));
    ASSERT_TRUE(r.Issues.empty());
    // The road holds a single left corner, so a right-hand warning would mean that the side was
    // read the wrong way round.
    EXPECT_EQ(Count(*r.Root, "dress_corner_warning_left"), 1);
    EXPECT_EQ(Count(*r.Root, "dress_corner_warning_right"), 0);
    EXPECT_EQ(Count(*r.Root, "jump_lines"), 1);
    EXPECT_EQ(Count(*r.Root, "landing_lines"), 1);
    EXPECT_EQ(Count(*r.Root, "standard_arrow_left"), 1) << "the corner's own default arrow";

    // A car still in the air off the landing crosses the finish high above the road: the line
    // must count it, or the run falls beyond the end of the road.
    Engine::SceneObject* finish = Tandor::ComponentUtils::FindFirstInChildren(*r.Root, "finish_trigger");
    ASSERT_NE(finish, nullptr);
    const auto* box = finish->GetComponent<Tandor::BoxShape>();
    ASSERT_NE(box, nullptr);
    // Heights are taken from the bottom of the box and tested over its centre, so only its
    // vertical reach matters here: it must be at least 30 m, nearly two cells.
    const Engine::Bounds bounds = box->CalculateWorldBounds();
    for (float above : {0.5f, 5.0f, 15.0f, 30.0f})
        EXPECT_TRUE(bounds.Contains({bounds.center.x, bounds.Min().y + above, bounds.center.z}))
            << above << " m above the road";
}

TEST(Dressing, TheTutorialCarriesOnlyTheEventsItsLayoutTurnsOn) {
    const auto r = Tool().Build(TrackTest::SourceContent() / "tracks" / "layouts" / "tutorial.tatd_xml");
    ASSERT_TRUE(r.Issues.empty());
    // Each of the two training routes ends in its own end-of-training trigger; the timed lesson
    // has no training.
    const std::pair<const char*, int> events[] = {
        {"Event_Intro_Throttle", 0},    {"Event_Steer", 1},     {"Event_Walls", 1},      {"Event_Brake", 0},
        {"Event_DriftIntroduction", 1}, {"Event_DriftZone", 1}, {"Event_EndTraining", 2}};
    for (const auto& [event, count] : events) {
        EXPECT_EQ(Count(*r.Root, event), count) << event;
        // An event expected 0 times must not be found here at all: one that was found would have
        // to be active, and the count above would then not be 0. For an event that occurs twice,
        // only the first is looked at.
        if (Engine::SceneObject* trigger = Tandor::ComponentUtils::FindFirstInChildren(*r.Root, event)) {
            EXPECT_EQ(trigger->Tag, "RaceEvent");
            EXPECT_TRUE(trigger->ActiveInHierarchy()) << event << " is live from the start";
        }
    }
    EXPECT_EQ(Count(*r.Root, "Event_GoldTime"), 0);
    EXPECT_EQ(Count(*r.Root, "drift_gate_trigger"), 3);
    // One grid slot and one finish per lesson, the slots in the lessons' order along the line.
    EXPECT_EQ(Count(*r.Root, "finish_trigger"), 3);
    const Tandor::Track& track = *r.Root->GetComponentsInChildren<Tandor::Track>().front();
    ASSERT_EQ(track.StartGrid.size(), 3u);
    const Engine::Spline& line = track.NavigationSpline->Spline;
    // Starting below 0 lets the first slot stand at the very beginning of the line. The comparison
    // is strict, so two slots at the same point of the line fail.
    double before = -1;
    for (const auto& slot : track.StartGrid) {
        const double at = line.Project(slot->GetTransform().Position(), 0, 1).Percent;
        EXPECT_GT(at, before);
        before = at;
    }
}

TEST(Dressing, ALoneGridSlotStandsOnTheRoadsCentreAndPairsStandEitherSide) {
    // Metres right of the navigation line, slot by slot; the road is 16 m wide.
    const std::pair<const char*, std::vector<float>> grids[] = {
        {"road_start_single", {0}},
        {"road_start", {-2.88f, 2.88f, -2.88f, 2.88f}},
    };
    // The length of each list is also the number of slots expected: one for the single start, four
    // for the other, in rows of two with the left slot first.
    for (const auto& [start, sides] : grids) {
        const auto r = Tool().BuildText(Layout("Valley", {start, "road_straight", "road_finish"}, kGround));
        ASSERT_FALSE(r.Fatal) << start;
        const Tandor::Track& track = *r.Root->GetComponentsInChildren<Tandor::Track>().front();
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(track.StartGrid.size(), sides.size()) << start;
        const Engine::Spline& line = track.NavigationSpline->Spline;
        for (size_t i = 0; i < sides.size(); ++i) {
            const Engine::Vector3 at = track.StartGrid[i]->GetTransform().Position();
            // The slot is measured from the nearest point of the line, along that point's own
            // right-hand direction, so the result doesn't depend on which way the road heads. Slot
            // 0 of a pair gives -2.88, that is 2.88 m to the left, and its partner stands 5.76 m
            // away.
            const Engine::SplineSample s = line.Project(at);
            EXPECT_NEAR(Engine::Vector3::Dot(at - s.Position, s.Right), sides[i], 0.05f)
                << start << " slot " << i;
        }
    }
}
