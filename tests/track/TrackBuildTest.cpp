// Whole builds with the real segment library and environments.
#include "TrackFixture.h"

#include "track/SplineUtils.h"
#include "track/Track.h"
#include "track/TrackSceneFile.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackEnvironment.h"

#include "physics/tools/TrackDebug.h"

#include "physics/shapes/BoxShape.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"
#include "physics/simulation/CollisionSystemOverride.h"

#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/SoundBank.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

using Tandor::BuiltTrack;
using Tandor::TrackTool;
using TrackTest::Layout;
using TrackTest::Tool;

namespace {
// Asks for one issue among possibly several, so a test need not know what else the same build
// reports, or in what order.
bool Has(const TrackTool::Result& r, BuiltTrack::IssueTypes issue) {
    return std::find(r.Issues.begin(), r.Issues.end(), issue) != r.Issues.end();
}
} // namespace

// The layout text holds no StartPosition, so the first piece goes where the record's defaults put
// it. Seven ids go in, and each must come out as a placed piece.
TEST(TrackBuild, TheFixedPiecesBuildInTheValleyFromTheDefaultStartCell) {
    const TrackTool::Result r =
        Tool().BuildText(Layout("Valley", {"road_start", "road_straight", "road_cor_left", "road_cor_right",
                                           "road_cor_left_2", "road_cor_right_2", "road_finish"}));
    EXPECT_TRUE(r.Built);
    // The streamed text is evaluated only when the expectation fails, which is when Issues has an
    // element, so front() is not reached on an empty list.
    EXPECT_TRUE(r.Issues.empty()) << BuiltTrack::IssueName(r.Issues.front());
    EXPECT_EQ(r.Segments, 7);
    Tandor::Track* track = r.Root->GetComponent<Tandor::Track>();
    ASSERT_TRUE(track && track->NavigationSpline);
    EXPECT_EQ(track->StartGrid.size(), 4u);
    EXPECT_TRUE(r.Root->GetComponent<Tandor::CollisionSystemOverride>());
    EXPECT_TRUE(track->TrackPreviewCamera);
    // Seven pieces of one to four cells: the line runs their whole length without a seam.
    EXPECT_NEAR(track->NavigationSplineLength(), r.Length, 0.01f);
    // The length comparison above would also hold if both sides were zero. The floor of 256 rules
    // that out.
    EXPECT_GT(r.Length, 64 * 4);
}

// Pieces are placed in list order and the build stops at the first id it cannot find. The pieces
// before it stay counted, the later ones are not reached, and no navigation line is made.
TEST(TrackBuild, AnUnknownSegmentStopsTheBuildBeforeTheNavigationLine) {
    const TrackTool::Result r =
        Tool().BuildText(Layout("Valley", {"road_start", "road_nowhere", "road_finish"}));
    // Built stays true although the build was aborted, so a caller has to read Fatal as well to
    // know whether the track is complete.
    EXPECT_TRUE(r.Built);
    EXPECT_TRUE(r.Fatal);
    EXPECT_TRUE(Has(r, BuiltTrack::IssueTypes::InvalidSegment));
    // Just road_start counts: the second id stops the build, so road_finish is not placed although
    // it is a known piece.
    EXPECT_EQ(r.Segments, 1);
    // The cause is logged first and the abort notice last. Asking for two entries makes sure
    // front() and back() exist and are different lines.
    ASSERT_GE(r.Errors.size(), 2u);
    EXPECT_EQ(r.Errors.front(), "ERROR: track segment not found: road_nowhere");
    EXPECT_EQ(r.Errors.back(), "*** Aborting track building ***");
    EXPECT_EQ(r.Root->Find("NavigationSpline"), nullptr);
}

// Separates layouts that are merely flawed from one that cannot be built: a missing start or
// finish and a bad joint leave Fatal false, while an unknown environment sets it.
TEST(TrackBuild, EmptyAndMisfittingLayoutsRaiseWarningsOnly) {
    const TrackTool::Result empty = Tool().BuildText(Layout("", {}));
    EXPECT_FALSE(empty.Fatal);
    // The whole list is compared, so the order counts and nothing else may be reported. Layout
    // leaves out EnvironmentId for an empty name, and a layout without an environment raises no
    // issue of its own, unlike the unknown name further down.
    EXPECT_EQ(empty.Issues, (std::vector{BuiltTrack::IssueTypes::MissingStartLine,
                                         BuiltTrack::IssueTypes::MissingFinishLine}));
    const TrackTool::Result bank =
        Tool().BuildText(Layout("Valley", {"road_start", "road_bank_straight_left", "road_finish"}));
    EXPECT_FALSE(bank.Fatal);
    EXPECT_TRUE(Has(bank, BuiltTrack::IssueTypes::MismatchedSegment));
    // Four equal left corners in a row turn the road back onto ground it already covers, so a
    // later piece has to collide with an earlier one.
    const TrackTool::Result loop =
        Tool().BuildText(Layout("Valley", {"road_start", "road_cor_left", "road_cor_left", "road_cor_left",
                                           "road_cor_left", "road_finish"}));
    EXPECT_TRUE(Has(loop, BuiltTrack::IssueTypes::CollidingSegment));
    const TrackTool::Result place = Tool().BuildText(Layout("Nowhere", {"road_start", "road_finish"}));
    EXPECT_TRUE(place.Fatal);
    EXPECT_TRUE(Has(place, BuiltTrack::IssueTypes::InvalidTrackEnvironment));
}

TEST(TrackBuild, EveryCampaignLayoutBuildsWithoutAnIssue) {
    const auto folder = TrackTest::SourceContent() / "tracks" / "layouts";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".tatd_xml") continue;
        ++count;
        const TrackTool::Result r = Tool().Build(entry.path());
        EXPECT_TRUE(r.Issues.empty())
            << entry.path().filename() << ": " << BuiltTrack::IssueName(r.Issues.front());
    }
    // The loop expects nothing when no file has the right extension, so without this count an
    // empty folder would pass.
    EXPECT_GE(count, 1);
}

// Builds the shortest track, start and finish, once for each environment. Each must bring exactly
// one active sound trigger, with an event that the bank knows and that no earlier environment
// used.
TEST(TrackBuild, EveryPlaceGivesItsTracksAnAmbienceOfItsOwnThatTheRaceBankPlays) {
    Tool(); // registers the tools' types, the sound trigger's among them
    const auto* bank = Engine::Resources::Load<Engine::SoundBank>("audio/In_Game");
    ASSERT_NE(bank, nullptr);
    const Tandor::TrackEditorDB* places = Tandor::TrackEditorDB::Get();
    ASSERT_TRUE(places && !places->TrackEnvironments.empty());
    std::set<std::string> events;
    for (const auto& place : places->TrackEnvironments) {
        // The scene object's name doubles as the EnvironmentId in the layout text, so renaming an
        // environment's object also changes the id that layouts must use.
        const std::string name = place.Get().GetSceneObject().Name;
        const TrackTool::Result r = Tool().BuildText(Layout(name, {"road_start", "road_finish"}));
        ASSERT_TRUE(r.Root) << name;
        // As the race loader looks for them: under the track, active.
        std::vector<Engine::AudioEventTrigger*> sounds =
            r.Root->GetComponentsInChildren<Engine::AudioEventTrigger>(false);
        ASSERT_EQ(sounds.size(), 1u) << name;
        EXPECT_FALSE(sounds.front()->PostOnStart) << "the race loader posts it once the race is wired";
        EXPECT_TRUE(bank->Events.count(sounds.front()->Event)) << name << ": " << sounds.front()->Event;
        // Inserting into the set yields false when the event is already there, so the second of
        // two environments sharing an event is the one reported.
        EXPECT_TRUE(events.insert(sounds.front()->Event).second) << name << " sounds like another place";
    }
}

// Goes through the file on purpose: the shapes and the line are checked on the loaded scene, not
// on the build result, so whatever saving or loading loses shows up here.
TEST(TrackBuild, TheSavedSceneHoldsTheRoadTheCarDrivesOn) {
    const TrackTool::Result r =
        Tool().BuildText(Layout("Valley", {"road_start", "road_straight", "road_cor_right_2", "road_finish"},
                                "<StartPosition><x>0</x><y>0</y><z>0</z></StartPosition>"));
    // The process id in the name keeps test programs running at the same time from overwriting
    // each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tandor_track_test-" + std::to_string(::getpid()) + ".tscene");
    std::string error;
    ASSERT_TRUE(TrackTool::Save(r, path, error)) << error;
    Engine::EditMode::Scope edit;
    Engine::SceneObject& root = Tandor::TrackSceneFile::Load(path);
    // Removed right after loading, before the first assertion that could leave the test early and
    // the file behind.
    std::filesystem::remove(path);
    Tandor::Track* track = root.GetComponent<Tandor::Track>();
    ASSERT_TRUE(track && track->NavigationSpline);
    const Engine::Spline& line = track->NavigationSpline->Spline;

    std::vector<Tandor::BvhTriangleMeshShape*> ground =
        root.GetComponentsInChildren<Tandor::BvhTriangleMeshShape>();
    // One ground mesh and one hull for each of the four pieces in the layout.
    EXPECT_EQ(ground.size(), 4u);
    EXPECT_EQ(root.GetComponentsInChildren<Tandor::CompositeConvexHullShape>().size(), 4u);
    for (auto* shape : ground)
        EXPECT_EQ(shape->GetSceneObject().Tag, "TrackCollision");
    // Every point along the line has road under it, and nothing else within a wheel's reach.
    for (double t = 0.01; t < 1; t += 0.05) {
        const Engine::SplineSample s = line.Evaluate(t);
        // Hits are counted per shape, so a gap in the road gives 0 and two pieces lying over each
        // other give 2. Both fail.
        int hits = 0;
        for (auto* shape : ground) {
            Tandor::RaycastResult hit;
            // The ray starts 3 above the line and is 6 long, so it covers the range from 3 above
            // to 3 below the road.
            if (shape->PerformRaycast(s.Position + Engine::Vector3(0, 3, 0), Engine::Vector3::Down(), 6,
                                      hit)) {
                ++hits;
                EXPECT_NEAR(hit.Point.y, s.Position.y, 0.05f);
            }
        }
        EXPECT_EQ(hits, 1) << t;
    }
    // Comes last because line, track and the ground pointers all refer to objects of the loaded
    // scene.
    Engine::Object::DestroyImmediate(&root);
}

TEST(TrackBuild, ADriftZoneIsClosedByItsEndTriggerBeforeTheGate) {
    const TrackTool::Result r =
        Tool().BuildText(Layout("Valley", {"road_start", "road_drift_zone_left_2", "road_straight",
                                           "road_drift_gate", "road_finish"}));
    ASSERT_FALSE(r.Fatal);
    Tandor::Track* track = r.Root->GetComponent<Tandor::Track>();
    ASSERT_TRUE(track && track->NavigationSpline);
    const Engine::Spline& line = track->NavigationSpline->Spline;
    // Where along the road each tagged trigger lies; each tag exactly once.
    auto along = [&](const std::string& tag) {
        // Collects positions as shares of the line's length, which lets triggers on different
        // pieces be compared by order alone. Passing true also searches inactive objects.
        std::vector<double> at;
        for (auto* box : r.Root->GetComponentsInChildren<Tandor::BoxShape>(true))
            if (box->Trigger && box->GetSceneObject().Tag == tag)
                at.push_back(line.ProjectPercent(box->GetTransform().Position()));
        // An ASSERT cannot be used in a lambda that returns a value. The failure is recorded here,
        // and the -1 below keeps front() from being called on an empty list.
        EXPECT_EQ(at.size(), 1u) << tag;
        return at.empty() ? -1.0 : at.front();
    };
    const double start = along("DriftZoneStart"), end = along("DriftZoneEnd"),
                 gate = along("SpeedBoostCharged");
    EXPECT_LT(start, end);
    EXPECT_LT(end, gate);
}

// Pairs each switch with a layout known to raise the issue that the switch should silence.
TEST(TrackBuild, TheToolsSwitchesTurnTheirChecksOff) {
    using Tandor::TrackDebug;
    const std::string empty = Layout("", {});
    const std::string bank = Layout("Valley", {"road_start", "road_bank_straight_left", "road_finish"});
    const std::string loop = Layout("Valley", {"road_start", "road_cor_left", "road_cor_left",
                                               "road_cor_left", "road_cor_left", "road_finish"});
    // Holds pointers to the global switches and to the strings above, so both must outlive the
    // table.
    struct Case {
        bool* Switch;
        const std::string* Layout;
        BuiltTrack::IssueTypes Issue;
    } cases[] = {
        {&TrackDebug::DisablePrerequisitesChecks, &empty, BuiltTrack::IssueTypes::MissingStartLine},
        {&TrackDebug::DisableConnectionCheck, &bank, BuiltTrack::IssueTypes::MismatchedSegment},
        {&TrackDebug::DisableCollisionCheck, &loop, BuiltTrack::IssueTypes::CollidingSegment},
    };
    for (const Case& c : cases) {
        // The build with the switch off has to raise the issue first. Otherwise its absence in the
        // second build would prove nothing.
        EXPECT_TRUE(Has(Tool().BuildText(*c.Layout), c.Issue)) << BuiltTrack::IssueName(c.Issue);
        *c.Switch = true;
        // The switch is global and would affect later tests, so it is on for this one build and
        // goes back before the expectations run.
        const TrackTool::Result off = Tool().BuildText(*c.Layout);
        *c.Switch = false;
        EXPECT_FALSE(Has(off, c.Issue)) << BuiltTrack::IssueName(c.Issue);
        EXPECT_FALSE(off.Fatal);
    }
}

// Get hands out one cached object until its scene object is destroyed, and the next call then
// loads a fresh one from the content.
TEST(TrackBuild, TheToolSettingsComeFromTheContentOnceAndReloadWhenGone) {
    Tandor::TrackEditorTweaks* tweaks = Tandor::TrackEditorTweaks::Get();
    ASSERT_TRUE(tweaks) << "content/tracks/TrackEditor.yaml";
    EXPECT_EQ(tweaks->TrackMarginCells, 4);
    EXPECT_EQ(Tandor::TrackEditorTweaks::Get(), tweaks);
    // From here on tweaks points to a destroyed object, so the remaining checks go through again.
    Engine::Object::DestroyImmediate(&tweaks->GetSceneObject());
    Tandor::TrackEditorTweaks* again = Tandor::TrackEditorTweaks::Get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PylonMarginTop, 2);
    EXPECT_TRUE(Tandor::TrackDebugSettings::Load());
    EXPECT_FALSE(Tandor::TrackDebug::DisableCollisionCheck);
}

TEST(TrackBuild, TheMapPictureShowsWhatTheDisplaySwitchesAskFor) {
    using Tandor::TrackDebug;
    const std::string layout = Layout("Valley", {"road_start", "road_straight", "road_finish"});
    // With the display switches off a build records no marks, so the marks counted below come from
    // the three switches.
    EXPECT_TRUE(Tool().BuildText(layout).MapMarks.empty());
    TrackDebug::DisplayTrackCells = TrackDebug::DisplayTrackExtents = TrackDebug::DisplaySegmentOutlines =
        true;
    const TrackTool::Result r = Tool().BuildText(layout);
    // The marks are already stored in the result, so the global switches can be cleared before
    // counting.
    TrackDebug::DisplayTrackCells = TrackDebug::DisplayTrackExtents = TrackDebug::DisplaySegmentOutlines =
        false;
    // Matches colour and fill together, since outlines and filled cells are told apart by both.
    auto count = [&](Engine::Color c, bool filled) {
        return std::count_if(r.MapMarks.begin(), r.MapMarks.end(), [&](const TrackTool::Result::MapMark& m) {
            return m.Color == c && m.Filled == filled;
        });
    };
    EXPECT_GE(count(TrackDebug::ColorCellTrack, true), 3) << "a road cell or more per piece";
    // Segment outlines and the extents share their green: one box per piece and one round them all.
    EXPECT_EQ(count(TrackDebug::ColorSegmentOutline, false), r.Segments + 1);
    const auto png = std::filesystem::temp_directory_path() /
                     ("tandor_track_map_test-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(TrackTool::SaveMap(r, png));
    std::filesystem::remove(png);
}
