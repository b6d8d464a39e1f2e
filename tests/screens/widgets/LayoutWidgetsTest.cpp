/*
 * Checks widgets that arrange, page, time or scroll content, by stepping frames under a controlled
 * clock and reading back clips, texts, fills and screen positions. The fixture makes a canvas for
 * each test and supplies clip players whose timelines it owns, some with an event marker that a
 * widget can wait for. As elsewhere, 60 frames count as a second. Several checks follow a call
 * with no frame between, so the widget must have changed its state by the time the call returns.
 */
#include "engine/core/Utf.h"
#include "engine/scene/Time.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UiFixture.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/FillTimerWidget.h"
#include "screens/widgets/FlexibleGrid.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/OptionsWidget.h"
#include "screens/widgets/PaginatedView.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/UVScroller.h"

using namespace Tandor;
using Engine::SceneObject;

namespace {

class LayoutWidgetsTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::AddTimelineFrameHooks();
        mCanvas = &MakeCanvas();
    }
    void TearDown() override {
        // The time scale is shared by the whole program, and the scroller test sets it to 0; left
        // so, it would carry over into later tests.
        Engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    /// Quarter-second clips; a clip named in `updates` carries an "Update" event halfway.
    Vantle::PlayablesController& Player(SceneObject& object, std::vector<std::string> clips,
                                        std::vector<std::string> updates = {}) {
        auto& player = object.AddComponent<Vantle::PlayablesController>();
        for (std::string& clip : clips) {
            mTimelines.push_back(std::make_unique<Engine::TimelineAsset>());
            Engine::TimelineAsset& t = *mTimelines.back();
            t.FixedDuration = 0.25;
            // The name is looked up here, before it is moved into the player's list below.
            if (std::find(updates.begin(), updates.end(), clip) != updates.end())
                t.AddMarker<Vantle::TimelineEventMarker>(0.125).Name = "Update";
            // The pointer stays good as more clips are added, because the vector holds owning
            // pointers and not the assets themselves.
            player._playables.push_back({std::move(clip), Engine::DirectorWrapMode::None, &t});
        }
        player.Load();
        return player;
    }
    template <class T>
    T& Widget(const char* name, float x = 0, float y = 0, float w = 200, float h = 80) {
        return Box(*mCanvas, name, x, y, w, h).GetSceneObject().AddComponent<T>();
    }

    SceneObject* mCanvas = nullptr;
    std::vector<std::unique_ptr<Engine::TimelineAsset>> mTimelines;
};

std::string Utf8(std::u16string_view text) {
    return Engine::Utf::Utf16ToUtf8(text);
}

} // namespace

TEST_F(LayoutWidgetsTest, OptionsCyclerSwapsItsTextOnTheClipsEvent) {
    SceneObject& root = SceneObject::Create("Options", mCanvas);
    root.AddComponent<Engine::RectTransform>();
    root.SetActive(false); // wired before it first wakes, as content is
    auto& options = root.AddComponent<OptionsWidget>();
    options._playablesController =
        &Player(root, {"Transition_Back", "Transition_Forward"}, {"Transition_Forward"});
    options._label = &Widget<LocalisedText>("Label", 300, 300);
    options._previousButton = &Widget<PlayablesButton>("Previous", 100, 300);
    options._nextButton = &Widget<PlayablesButton>("Next", 600, 300);
    root.SetActive(true);
    std::vector<int> heard;
    options.OnOptionChanged.Add([&](int index) { heard.push_back(index); });

    // Two options without wrap-around: at index 0 there is nothing before, so the previous button
    // is off.
    options.Setup({"Easy", "Hard"}, 0);
    Frame();
    EXPECT_FALSE(options._previousButton->Interactable());
    EXPECT_EQ(Utf8(options._label->Text()), "Easy");

    // The index and its event change on the tap itself, but the label waits for the "Update"
    // marker at 0.125 seconds; the 15 frames below cover 0.25.
    Tap(Centre(*options._nextButton->GetComponent<Engine::RectTransform>()));
    EXPECT_EQ(options.Index(), 1);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(Utf8(options._label->Text()), "Easy") << "until the clip's update event";
    Frames(15);
    EXPECT_EQ(Utf8(options._label->Text()), "Hard");
    EXPECT_FALSE(options._nextButton->Interactable());

    // Index 1 is the last option, so one step forward wraps to 0.
    options._allowWrapAround = true;
    options.CycleForward();
    EXPECT_EQ(options.Index(), 0);
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
}

TEST_F(LayoutWidgetsTest, PaginatedViewLightsItsIndicators) {
    SceneObject& root = SceneObject::Create("Pages", mCanvas);
    root.AddComponent<Engine::RectTransform>();
    auto& view = root.AddComponent<PaginatedView>();
    view.PaginationPlayablesController = &Player(root, {"State_Idle", "Transition_Next"});
    const char* clips[] = {"State_Active", "State_Inactive", "State_Default", "State_Disabled"};
    // Five indicators for three pages, so the last two are surplus and must show as disabled.
    for (int i = 0; i < 5; ++i) {
        SceneObject& dot = SceneObject::Create("Dot", &root);
        view._pageIndicators.push_back(&Player(dot, {clips, clips + 4}));
    }
    auto shown = [&] {
        std::vector<std::string> names;
        for (auto& dot : view._pageIndicators)
            names.push_back(dot->ActiveClipName());
        return names;
    };
    view.Setup(3, "TUTORIAL_1", {});
    EXPECT_EQ(shown(), (std::vector<std::string>{"State_Active", "State_Default", "State_Default",
                                                 "State_Disabled", "State_Disabled"}));
    // The page just left becomes "State_Inactive", which sets it apart from pages not yet reached,
    // still "State_Default".
    view.ChangePage(1, "TUTORIAL_2", {});
    EXPECT_EQ(shown()[0], "State_Inactive");
    EXPECT_EQ(shown()[1], "State_Active");
    EXPECT_EQ(view.PageIndex(), 1);
}

TEST_F(LayoutWidgetsTest, FillTimerLooksByTimeLeft) {
    // Fixes the present at the Unix epoch, so each case's deadline is simply its minutes added to
    // that instant.
    mClock.SetUtcNow(Engine::DateTime(Engine::DateTime::UnixEpochTicks));
    SceneObject& root = SceneObject::Create("Timer", mCanvas);
    root.AddComponent<Engine::RectTransform>();
    auto& timer = root.AddComponent<FillTimerWidget>();
    timer._playablesController =
        &Player(root, {"State_Idle", "State_Caution", "State_Alert", "State_Expired"});
    timer._timerText = &Widget<CountdownTimerText>("Countdown");
    timer._proceduralImage = &Widget<Engine::UIImage>("Ring");
    struct Case {
        double Minutes;
        const char* Clip;
        float Fill;
    };
    // The fill is the share of a 24-hour day that is left, 1440 minutes: 45 / 1440 = 0.03125. A
    // deadline already past gives 0, not a negative fill.
    const Case cases[] = {{120, "State_Idle", 120 / 1440.0f},
                          {45, "State_Caution", 0.03125f},
                          {20, "State_Alert", 20 / 1440.0f},
                          {-5, "State_Expired", 0}};
    for (const Case& c : cases) {
        // One timer serves all cases in turn, so each Setup has to replace the previous clip and
        // fill. The minutes become whole seconds and then ticks: 45 gives 2700 seconds.
        timer.Setup(Engine::DateTime(Engine::DateTime::UnixEpochTicks +
                                     int64_t(c.Minutes * 60) * Engine::TimeSpan::TicksPerSecond));
        EXPECT_EQ(timer._playablesController->ActiveClipName(), c.Clip) << c.Minutes;
        EXPECT_FLOAT_EQ(timer._proceduralImage->FillAmount, c.Fill) << c.Minutes;
    }
}

TEST_F(LayoutWidgetsTest, FlexibleGridCountsRowsAndColumns) {
    struct Case {
        FlexibleGrid::FitType Fit;
        int Rows, Columns, Children;
        int ExpectRows, ExpectColumns;
    };
    using F = FlexibleGrid::FitType;
    // Five children in each case. Uniform takes the smallest square that holds them, 3 x 3; two
    // fixed columns need 5 / 2 rounded up, 3 rows, and two fixed rows need 3 columns. The count
    // that is not fixed gives way to the computed one.
    const Case cases[] = {
        {F::Uniform, 1, 1, 5, 3, 3}, {F::FixedColumns, 1, 2, 5, 3, 2}, {F::FixedRows, 2, 1, 5, 2, 3}};
    for (const Case& c : cases) {
        auto& grid = Widget<FlexibleGrid>("Grid", 0, 0, 300, 300);
        grid._fitType = c.Fit;
        grid._rows = c.Rows;
        grid._columns = c.Columns;
        grid._cellSize = {50, 40};
        for (int i = 0; i < c.Children; ++i)
            Box(grid.GetSceneObject(), "Cell", 0, 0, 10, 10);
        Frame();
        EXPECT_EQ(grid.Rows(), c.ExpectRows);
        EXPECT_EQ(grid.Columns(), c.ExpectColumns);
        // Removes the grid with its cells at once, so that the next case starts on an empty
        // canvas.
        Engine::Object::DestroyImmediate(&grid.GetSceneObject());
    }

    // Neither the fit type nor the cell size is set here, so the grid's defaults decide: three
    // columns across 300 units give cells of 100.
    auto& grid = Widget<FlexibleGrid>("Square", 0, 0, 300, 300);
    Engine::RectTransform* fifth = nullptr;
    for (int i = 0; i < 5; ++i)
        fifth = &Box(grid.GetSceneObject(), "Cell", 0, 0, 10, 10);
    Frames(2);
    // Index 4 in three columns is row 4 / 3 = 1 and column 4 % 3 = 1, hence an offset of one cell
    // on both axes.
    EXPECT_FLOAT_EQ(grid.CellSize().x, 100);
    // The fifth child opens the second row, second column, counted from the top-left.
    Engine::PixelRect r = fifth->ScreenRect();
    EXPECT_FLOAT_EQ(r.X, 100);
    EXPECT_FLOAT_EQ(r.Y, 100);
}

TEST_F(LayoutWidgetsTest, ScrollerRunsInRealTime) {
    auto& image = Widget<Engine::UIImage>("Pattern");
    auto& scroller = image.GetSceneObject().AddComponent<UVScroller>();
    scroller._target = &image;
    scroller._scrollSpeed = 0.5f;
    scroller.EnableComponent();
    // With scaled time stopped, the pattern can only move if the scroller uses unscaled time: 1.5
    // seconds at 0.5 gives 0.75.
    Engine::Time::SetTimeScale(0); // paused
    Frames(90);                    // a second and a half
    EXPECT_NEAR(image.UvRect.x, 0.75f, 0.02f);
    // 2.5 seconds in all make 1.25, which wraps to 0.25.
    Frames(60);
    EXPECT_NEAR(image.UvRect.x, 0.25f, 0.02f) << "wrapped after two seconds";
}
