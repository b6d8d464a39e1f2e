// Segments cut from timelines by their markers, the command markers, listeners, and the animated
// transition that plays segments named after controller states.
#include "ScreenWorld.h"

#include "engine/timeline/TimelineAsset.h"
#include "framework/ui/AnimatedTransitionController.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "framework/ui/UIAnimatedView.h"

namespace Vantle::Testing {
namespace {

using Wrap = Engine::DirectorWrapMode;

// Builds timelines in memory, puts markers on them and checks how PlayablesController cuts them
// into named segments and plays those. Load reads the markers, Play or TryPlay starts a segment by
// name, and the frames after that move the director's time and fire the markers it passes. The
// fixture owns the timelines, and the controllers just point to them. The last test puts such
// controllers behind real views, where a transition plays the segments named after controller
// states.
class Playables : public ScreenWorld {
protected:
    // Each timeline sits in its own allocation, so a reference handed out earlier stays valid when
    // the vector grows for the next one.
    Engine::TimelineAsset& Timeline(double duration) {
        auto t = std::make_unique<Engine::TimelineAsset>();
        t->FixedDuration = duration;
        mTimelines.push_back(std::move(t));
        return *mTimelines.back();
    }
    static void Segment(Engine::TimelineAsset& t, double time, std::string name, Wrap wrap = Wrap::None) {
        auto& m = t.AddMarker<TimelineSegmentMarker>(time);
        m.Name = std::move(name);
        m.WrapMode = wrap;
    }
    // The containers are set after the component exists, and their markers are not known until
    // Load is called, so a test has to call it before it plays anything.
    PlayablesController& Controller(std::vector<PlayablesController::PlayableContainer> containers) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Animated");
        auto& playables = object.AddComponent<PlayablesController>();
        playables._playables = std::move(containers);
        return playables;
    }
    void SetUp() override {
        ScreenWorld::SetUp();
        // Starts the manager without a first screen. A root controller is there all the same, and
        // the animated test adds its menu to it.
        Start(nullptr);
    }
    std::vector<std::unique_ptr<Engine::TimelineAsset>> mTimelines;
};

TEST_F(Playables, MarkersCutTimelinesIntoSegments) {
    Engine::TimelineAsset& a = Timeline(2);
    Segment(a, 0, "In");
    a.AddMarker<StopCommandMarker>(0.8);
    Segment(a, 1.0, "Idle");
    Segment(a, 1.5, "Idle"); // the first of a name wins
    // Added after the marker at 1.5 but earlier in time. Segments are cut by time and not by the
    // order of adding, so this one ends the first Idle at 1.2.
    Segment(a, 1.2, "Flash");
    a.AddMarker<PlayCommandMarker>(1.20005).Name = "Idle"; // within the precision of Flash's start
    Engine::TimelineAsset& b = Timeline(3);
    b.AddMarker<StopCommandMarker>(0.5); // does not shorten segments of the other asset
    b.AddMarker<AudioEventMarker>(0.1);
    // The second asset has no segment markers, so it becomes one segment under its container's
    // name, 0 to 3, in spite of its stop marker at 0.5. The third container has no name and adds
    // no clip.
    PlayablesController& p =
        Controller({{"A", Wrap::None, &a}, {"Whole", Wrap::Loop, &b}, {"", Wrap::None, &b}});
    EXPECT_FALSE(p.HasMarkerOfType<AudioEventMarker>());
    p.Load();
    struct Expect {
        const char* Name;
        double Start, End;
    };
    // A segment ends at the nearest stop marker, next segment or play command. In stops at 0.8
    // although Idle starts at 1.0, and the play command leaves Flash with practically no length.
    for (const Expect& e :
         {Expect{"In", 0, 0.8}, Expect{"Idle", 1.0, 1.2}, Expect{"Flash", 1.2, 1.2}, Expect{"Whole", 0, 3}}) {
        const auto* s = p.FindSegment(e.Name);
        ASSERT_NE(s, nullptr) << e.Name;
        EXPECT_NEAR(s->StartTime, e.Start, 1e-9) << e.Name;
        EXPECT_NEAR(s->EndTime, e.End, 1e-4) << e.Name;
    }
    EXPECT_EQ(p.ClipCount(), 4u);
    ContentOffer offer;
    p.OfferContent(offer);
    std::vector<std::string> offered;
    for (const auto& clip : offer.Clips)
        offered.push_back(clip.Name + (clip.Loops ? "*" : ""));
    // The offer lists the second Idle as well, five entries against a ClipCount of four, because
    // lookup by name keeps just the first.
    EXPECT_EQ(offered, (std::vector<std::string>{"In", "Idle", "Idle", "Flash", "Whole*"}));
    EXPECT_TRUE(p.HasMarkerOfType<AudioEventMarker>());
    EXPECT_FALSE(p.TryPlay("Missing"));
}

TEST_F(Playables, StopMarkersEndTheSegmentAsItsWrapModeSays) {
    for (Wrap wrap : {Wrap::None, Wrap::Hold, Wrap::Loop}) {
        Engine::TimelineAsset& t = Timeline(2);
        Segment(t, 0.5, "Go", wrap);
        t.AddMarker<StopCommandMarker>(1.0);
        PlayablesController& p = Controller({{"T", Wrap::None, &t}});
        p.Load();
        ASSERT_TRUE(p.TryPlay("Go"));
        // The segment runs from 0.5 to 1.0, which is 30 frames, so 15 are left over. Loop has gone
        // back to 0.5 and stands near 0.75, Hold stays at 1.0, and None puts the director back to
        // 0, not to the segment's start.
        Frame(45); // 0.75 s: past the stop marker
        if (wrap == Wrap::Loop) {
            EXPECT_TRUE(p.Playing());
            EXPECT_LT(p.Director().GetTime(), 1.0);
        } else {
            EXPECT_TRUE(p.IsFinished());
            EXPECT_NEAR(p.Director().GetTime(), wrap == Wrap::Hold ? 1.0 : 0.0, 1e-6);
        }
    }
}

TEST_F(Playables, ListenersHearTheirMarkerTypeOnceEachAndPausesAreObeyedOnce) {
    Engine::TimelineAsset& t = Timeline(2);
    Segment(t, 0.5, "Go");
    t.AddMarker<PauseCommandMarker>(0.5); // at the segment's start: heard, not obeyed
    t.AddMarker<TimelineEventMarker>(0.6).Name = "Ping";
    t.AddMarker<PauseCommandMarker>(0.7);
    PlayablesController& p = Controller({{"T", Wrap::None, &t}});
    int pauses = 0;
    std::vector<std::string> pings;
    auto onPing = [&](const TimelineEventMarker& m) { pings.push_back(m.Name); };
    p.AddListener<TimelineEventMarker>(this, onPing);
    // The same owner adding the same marker type again does not add a second call, so Ping is
    // heard once.
    p.AddListener<TimelineEventMarker>(this, onPing);
    p.AddListener<PauseCommandMarker>(&pauses, [&](const PauseCommandMarker&) { ++pauses; });
    p.Load();
    p.Play("Go");
    // Thirty frames would take the time from 0.5 to 1.0, but the pause marker stops it at 0.7. The
    // two pauses counted are the one at the start and this one.
    Frame(30);
    EXPECT_EQ(pings, std::vector<std::string>{"Ping"});
    EXPECT_EQ(pauses, 2);
    EXPECT_FALSE(p.Playing());
    EXPECT_NEAR(p.Director().GetTime(), 0.7, 1e-6);
    p.Resume();
    // The marker the time stands on is not fired again after Resume, or playback would stick
    // there. From 0.7 to the end at 2 is 1.3 s, 78 frames, so 90 are enough.
    Frame(90);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(p.IsFinished());
}

TEST_F(Playables, AnAnimatedPushPlaysTheStateSegmentsAndWaitsForThem) {
    Engine::TimelineAsset& t = Timeline(2);
    Segment(t, 0, "TransitioningLosingFocus");
    Segment(t, 0.25, "LostFocus");
    Segment(t, 0.5, "TransitioningIn");
    Segment(t, 0.75, "HasFocus");
    // The stops fall where the next segment starts, which leaves four segments of 0.25 s, or 15
    // frames each.
    for (double at : {0.25, 0.5, 0.75, 1.0})
        t.AddMarker<StopCommandMarker>(at);
    auto animatedView = [&](const std::string& id) -> UIViewTemplate& {
        UIViewTemplate& v = Template<UIAnimatedView>(id);
        // The id is copied because Build runs after animatedView has returned. The timeline can be
        // held by reference because the fixture owns it. Both views share that timeline, but each
        // has its own controller and so its own time.
        v.Build = [&t, id](Engine::SceneObject& parent) -> UIView& {
            Engine::SceneObject& object = Engine::SceneObject::Create(id, &parent);
            object.AddComponent<Engine::RectTransform>();
            object.AddComponent<PlayablesController>()._playables = {{"T", Wrap::None, &t}};
            return object.AddComponent<UIAnimatedView>();
        };
        return v;
    };
    AnimatedTransitionController animated("Animated");
    Manager._defaultTransition = &animated;
    Probe& menu = Screen("Menu");
    menu._viewObject = &animatedView("MenuView");
    Probe& dialog = Screen("Dialog");
    dialog._viewObject = &animatedView("DialogView");
    Frame();
    Manager.RootControllers().front()->Transition(UITransitionProperties::AddChild(nullptr, &menu));
    Frame(30);
    ASSERT_EQ(menu.State(), UIViewController::ViewState::HasFocus);
    auto* menuPlayables = dynamic_cast<UIAnimatedView*>(menu.View())->Playables();
    EXPECT_EQ(menuPlayables->ActiveClipName(), "HasFocus");

    menu.Transition(UITransitionProperties::Push(nullptr, &dialog));
    Frame(2);
    EXPECT_EQ(menuPlayables->ActiveClipName(), "TransitioningLosingFocus");
    EXPECT_EQ(menu.State(), UIViewController::ViewState::TransitioningLosingFocus);
    // With the two frames before, this is past the 15 that TransitioningLosingFocus lasts. Dialog
    // starts coming in only when that segment is over.
    Frame(15);
    EXPECT_EQ(menuPlayables->ActiveClipName(), "LostFocus");
    auto* dialogPlayables = dynamic_cast<UIAnimatedView*>(dialog.View())->Playables();
    EXPECT_EQ(dialogPlayables->ActiveClipName(), "TransitioningIn");
    Frame(16);
    EXPECT_EQ(dialogPlayables->ActiveClipName(), "HasFocus");
    EXPECT_EQ(dialog.State(), UIViewController::ViewState::HasFocus);
}

} // namespace
} // namespace Vantle::Testing
