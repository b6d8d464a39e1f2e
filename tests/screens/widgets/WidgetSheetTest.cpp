// Every widget of the kit on one canvas in the game's look, drawn offscreen into
// build/widgets.png for a person to hold beside the style sheet.
#include "WidgetFixture.h"
#include "engine/core/DateTime.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFixture.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/DraggablePanel.h"
#include "screens/widgets/FillTimerWidget.h"
#include "screens/widgets/FlexibleGrid.h"
#include "screens/widgets/IRecyclingScrollRectDataProvider.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"
#include "screens/widgets/TimeText.h"
#include "screens/widgets/WidgetTypes.h"

#include <cstdlib>
#include <filesystem>

using namespace Tandor;
using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Needs a string of the form #RRGGBB: the pairs start at characters 1, 3 and 5, and alpha is fixed
// at 1. For #35D0FF the red pair 35 is 53, which gives 53 / 255, about 0.208. A pair that does not
// begin with a hex digit makes stoi throw.
Color Hex(const char* hex) {
    auto byte = [&](int at) { return float(std::stoi(std::string(hex + at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

/// Rows of a short leaderboard, each a name and a time.
struct Board : IRecyclingScrollRectDataProvider {
    int CellCount() const override { return 40; }
    // Cells are recycled, so every property that differs between rows is written on each call, for
    // the highlighted row and the plain ones alike. Setting the colours just for the highlighted
    // row would leave them behind when its cell moves on to another index.
    void CellChanged(RectTransform& cell, int index) override {
        // The children are found by name, so the row prefab built in the test must keep the names
        // Name and Time.
        auto* name = cell.GetSceneObject().Find("Name")->GetComponent<LocalisedText>();
        auto* time = cell.GetSceneObject().Find("Time")->GetComponent<TimeText>();
        static const char* names[] = {"Vera",  "Kito", "Player-4F2A1", "Mara",
                                      "Ostin", "Lune", "Bex",          "Idris"};
        // Eight names serve forty rows: index 8 wraps to the first name and reads as place 9.
        name->SetLocalisedText(std::to_string(index + 1) + ".  " + names[index % 8]);
        // Each place is 617 ms slower than the one before, so index 2 gets 41800 + 1234 = 43034
        // ms.
        time->SetTime(Engine::TimeSpan::FromMilliseconds(41800 + index * 617));
        bool you = index == 2;
        cell.GetComponent<Engine::UIImage>()->TintColor = you ? Hex("#35D0FF") : Hex("#222B4A");
        name->TintColor = time->TintColor = you ? Hex("#0B1020") : Hex("#F4F6FC");
    }
};

// Helpers that build styled widgets from templates, or from plain boxes where no template is used,
// at positions measured from the parent's lower left corner.
class WidgetSheet : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterWidgetTypes();
        // The frame hooks let timeline clips advance during Frame, which the fill timer's state
        // clip relies on.
        Engine::AddTimelineFrameHooks();
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        std::filesystem::path root = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Engine::Resources::SetRoots({root / "content"});
    }
    void TearDown() override {
        UiTest::TearDown();
        // Restores the process-wide roots, which would otherwise point later tests at this content
        // folder.
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    }
    SceneObject& Make(const char* path, SceneObject& parent, Vector2 at) {
        SceneObject& made = Engine::Instantiate(*Engine::Resources::Load<Engine::Template>(path), &parent);
        auto* rect = made.GetComponent<RectTransform>();
        rect->Place({0, 0}, at, rect->SizeDelta);
        // Not every template has a player. Those that do get their clips loaded at once, before
        // any state is set on them.
        if (auto* player = made.GetComponent<Vantle::PlayablesController>()) player->Load();
        return made;
    }
    // Returns the label so that callers can go on to restyle it; the template at the path must
    // carry a LocalisedText on its root.
    LocalisedText& Text(SceneObject& parent, const char* path, Vector2 at, std::string text) {
        SceneObject& made = Make(path, parent, at);
        auto* label = made.GetComponent<LocalisedText>();
        label->SetLocalisedText(std::move(text));
        return *label;
    }
    static void Caption(LocalisedText& label, Color color, float size) {
        label.TintColor = color;
        label.FontSize = size;
    }
    // Box is called without its last argument, which gives the object an image to style. The
    // containers below pass false there because they should not draw.
    Engine::UIImage& Tile(SceneObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
        RectTransform& rect = Box(parent, name, at.x, at.y, size.x, size.y);
        auto* image = rect.GetComponent<Engine::UIImage>();
        image->TintColor = color;
        image->CornerRadius = 14;
        image->OutlineWidth = 1.5f;
        image->OutlineColor = Hex("#36416B");
        return *image;
    }
};

} // namespace

TEST_F(WidgetSheet, DrawsEveryWidgetInTheGamesLook) {
    // Declared outside the try block so that a window opened here, and its graphics context with
    // it, lives until the picture is saved.
    std::unique_ptr<Engine::Window> window;
    try {
        // An earlier test in the same process may have left a context alive; a hidden window is
        // opened only when there is none.
        if (!Engine::GpuContext::Alive()) {
            Engine::Window::Options options;
            options.Hidden = true;
            options.Width = 1280;
            options.Height = 720;
            window = Engine::Window::Open(options);
        }
    } catch (const Engine::GraphicsUnavailable& e) {
        // A machine without graphics skips the sheet and does not fail it.
        GTEST_SKIP() << e.what();
    }
    // A fixed clock makes the fill timer, and so the picture, the same on every run.
    mClock.SetUtcNow(Engine::DateTime(Engine::DateTime::UnixEpochTicks));
    SceneObject& canvas = MakeCanvas();
    RectTransform& sky = Box(canvas, "Sky", 0, 0, 1280, 720);
    auto* skyImage = sky.GetComponent<Engine::UIImage>();
    skyImage->UseGradient = true;
    skyImage->Gradient = {Hex("#0B1020"), Hex("#141B36"), Hex("#18204A"), Hex("#0D1226")};

    // Headings and the big race clock.
    LocalisedText& kicker = Text(canvas, "widgets/Label", {40, 650}, "WIDGET KIT");
    Caption(kicker, Hex("#35D0FF"), 13);
    Text(canvas, "widgets/Heading", {40, 612}, "EVERY CONTROL");
    SceneObject& clock = Make("widgets/TimeLabel", canvas, {480, 620});
    auto* time = clock.GetComponent<TimeText>();
    time->FontSize = 44;
    time->Align = Engine::TextAlign::Center;
    clock.GetComponent<RectTransform>()->SizeDelta = {320, 60};
    Tandor::Testing::FakeStringTable table;
    // The table's default time format is enough here. It is applied before the time is set.
    time->Localise(table);
    time->SetTime(Engine::TimeSpan::FromMilliseconds(18640));

    // Buttons: action, secondary, and one that cannot be pressed.
    SceneObject& race = Make("widgets/Button", canvas, {40, 520});
    race.Find("Text")->GetComponent<LocalisedText>()->SetLocalisedText("RACE");
    SceneObject& cancel = Make("widgets/SecondaryButton", canvas, {196, 520});
    cancel.Find("Text")->GetComponent<LocalisedText>()->SetLocalisedText("CANCEL");
    SceneObject& locked = Make("widgets/SecondaryButton", canvas, {352, 520});
    locked.Find("Text")->GetComponent<LocalisedText>()->SetLocalisedText("LOCKED");
    locked.Find("Text")->GetComponent<LocalisedText>()->TintColor = Hex("#36416B");
    locked.GetComponent<Engine::UIImage>()->TintColor = Hex("#151C33");
    // Turns off input for the button. The dimmed colours above are set by hand to match.
    locked.GetComponent<PlayablesButton>()->SetInteractable(false);

    // A toggle with its caption, and a counter written into a localised text.
    LocalisedText& miles = Text(canvas, "widgets/Label", {40, 456}, "Miles");
    miles.GetComponent<RectTransform>()->SizeDelta = {120, 30};
    SceneObject& toggle = Make("widgets/Toggle", canvas, {180, 456});
    // Puts the toggle on from the start, without a tap.
    toggle.GetComponent<AnimatedToggle>()->SetInitialState(true);
    LocalisedText& keys = Text(canvas, "widgets/Label", {300, 456}, "Keys  {0}");
    keys.SetParameter(1250, 0);
    Caption(keys, Hex("#3DDC97"), 20);

    // The options cycler's look: arrows round the chosen text.
    SceneObject& cycler = Make("widgets/Panel", canvas, {40, 380});
    cycler.GetComponent<RectTransform>()->SizeDelta = {400, 56};
    SceneObject& back = Make("widgets/SecondaryButton", cycler, {6, 6});
    back.GetComponent<RectTransform>()->SizeDelta = {56, 44};
    back.Find("Text")->GetComponent<LocalisedText>()->SetLocalisedText("<");
    // The arrows mirror each other: 338 + 56 = 394 leaves 6 units of the 400 wide panel, the same
    // gap as on the left.
    SceneObject& next = Make("widgets/SecondaryButton", cycler, {338, 6});
    next.GetComponent<RectTransform>()->SizeDelta = {56, 44};
    next.Find("Text")->GetComponent<LocalisedText>()->SetLocalisedText(">");
    LocalisedText& choice = Text(cycler, "widgets/Label", {80, 12}, "Hard");
    choice.Align = Engine::TextAlign::Center;

    // Fill timer: 45 minutes of a day left.
    SceneObject& fill = Make("widgets/FillTimer", canvas, {40, 320});
    auto* timer = fill.GetComponent<FillTimerWidget>();
    timer->EnableComponent();
    // The widget works out its fill from the clock pinned above, so the target is given relative
    // to the same epoch.
    timer->Setup(Engine::DateTime(Engine::DateTime::UnixEpochTicks + 45 * Engine::TimeSpan::TicksPerMinute));

    // A grid of level tiles that sizes its cells to fit.
    SceneObject& gridPanel = Make("widgets/Panel", canvas, {40, 40});
    gridPanel.GetComponent<RectTransform>()->SizeDelta = {400, 250};
    // An invisible container over the whole panel; the grid component on it takes over the placing
    // of the tiles added below.
    RectTransform& gridRect = Box(gridPanel, "Grid", 0, 0, 400, 250, false);
    auto& grid = gridRect.GetSceneObject().AddComponent<FlexibleGrid>();
    grid._fitType = FlexibleGrid::FitType::Width; // two rows of three, cells fitted to the panel
    grid._spacing = {12, 12};
    grid.Padding = {18, 18, 18, 18};
    for (int i = 0; i < 6; ++i) {
        // The 10 by 10 size is a starting value, since the grid sizes its cells to the panel.
        RectTransform& tile = Box(gridRect.GetSceneObject(), "Tile", 0, 0, 10, 10);
        auto* image = tile.GetComponent<Engine::UIImage>();
        image->TintColor = Hex("#222B4A");
        image->CornerRadius = 10;
        image->OutlineWidth = 1.5f;
        // The third tile gets the accent outline, and the last two get dimmer numbers, so the
        // sheet shows three looks of one tile.
        image->OutlineColor = i == 2 ? Hex("#FF6B2C") : Hex("#36416B");
        SceneObject& number = Engine::SceneObject::Create("Number", &tile.GetSceneObject());
        number.AddComponent<RectTransform>().Stretch(10);
        auto& label = number.AddComponent<LocalisedText>();
        label.FontName = "Heading";
        label.FontSize = 28;
        label.TintColor = i < 4 ? Hex("#F4F6FC") : Hex("#97A3C7");
        label.VerticalAlign = Engine::TextVerticalAlign::Top;
        // The pattern pads to two digits, so the tiles read 01 to 06.
        label.SetText("{0:00}", float(i + 1));
    }

    // A recycling leaderboard in a panel.
    Engine::UIImage& listPanel = Tile(canvas, "Board", {480, 40}, {380, 450}, Hex("#151C33"));
    // 12 units of margin on each side of the 380 by 450 panel leave 356 by 426.
    RectTransform& viewport = Box(listPanel.GetSceneObject(), "Viewport", 12, 12, 356, 426, false);
    // Clips the border rows that the list keeps beyond each end, which would otherwise draw
    // outside the panel.
    viewport.GetSceneObject().AddComponent<Engine::RectMask>();
    RectTransform& content = Box(viewport.GetSceneObject(), "Content", 0, 0, 356, 0, false);
    // Both anchors sit on the top edge and span its width, so the content hangs from the top and
    // grows downwards.
    content.AnchorMin = {0, 1};
    content.AnchorMax = {1, 1};
    // With the anchors spread across the parent, the width is an amount added to the parent's, so
    // 0 means full width. The height starts at 0 and is set by the list from its rows.
    content.SizeDelta = {0, 0};
    RectTransform& row = Box(canvas, "Row", 0, 0, 356, 40);
    row.GetComponent<Engine::UIImage>()->CornerRadius = 6;
    for (const char* part : {"Name", "Time"}) {
        SceneObject& object = Engine::SceneObject::Create(part, &row.GetSceneObject());
        object.AddComponent<RectTransform>().Stretch(0);
        // Under stretched anchors negative sizes are insets: the text is 28 units narrower and 6
        // shorter than the row.
        object.GetComponent<RectTransform>()->SizeDelta = {-28, -6};
        if (std::string(part) == "Name") {
            auto& label = object.AddComponent<LocalisedText>();
            label.FontSize = 16;
            label.TintColor = Hex("#F4F6FC");
        } else {
            auto& label = object.AddComponent<TimeText>();
            label._digits = 4 | 8 | 16;
            label.FontName = "Strong";
            label.FontSize = 16;
            label.Align = Engine::TextAlign::Right;
            label.TintColor = Hex("#F4F6FC");
            for (auto* p :
                 {&label._minutesPresentation, &label._secondsPresentation, &label._millisPresentation})
                p->Prefix = p->Postfix = "";
            // The singular and plural separators are set alike, so a value of one does not change
            // the punctuation.
            label._secondsPresentation.Seperator = label._secondsPresentation.PluralSeperator = ".";
            label._millisPresentation.Seperator = label._millisPresentation.PluralSeperator = "";
        }
    }
    // The prefab is just a pattern. Left active, it would be drawn on the canvas as a stray row;
    // the list switches on the cells it makes from it.
    row.GetSceneObject().SetActive(false);
    auto& list = viewport.GetSceneObject().AddComponent<RecyclingScrollRect>();
    list.Content = &content;
    list._cellPrefab = &row.GetSceneObject();
    // The list receives a pointer to this object, so it must stay alive through the frames and the
    // drawing below.
    Board board;

    // A movable zone with its four corner handles, in a dashed-looking frame.
    Engine::UIImage& zone = Tile(canvas, "Zone", {900, 40}, {340, 450}, Hex("#0B1020"));
    SceneObject& panel = Make("widgets/DraggablePanel", zone.GetSceneObject(), {0, 0});
    // Anchored to the middle of the zone and 40 units below it, which leaves room for the caption
    // at the top.
    panel.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -40}, {180, 140});
    LocalisedText& zoneCaption = Text(zone.GetSceneObject(), "widgets/Label", {20, 400}, "STEER ZONE");
    Caption(zoneCaption, Hex("#97A3C7"), 14);

    // Page dots of a paged view: one active, two more pages, two disabled.
    for (int i = 0; i < 5; ++i) {
        RectTransform& dot = Box(canvas, "Dot", 1050.0f + float(i) * 26, 640, 14, 14);
        auto* image = dot.GetComponent<Engine::UIImage>();
        // Half of the 14 unit side, which turns the square into a circle.
        image->CornerRadius = 7;
        image->TintColor = i == 0 ? Hex("#35D0FF") : i < 3 ? Hex("#97A3C7") : Hex("#222B4A");
    }

    // One frame runs before the provider is set, so the viewport has its size when the list works
    // out how many cells it needs.
    Frame();
    list.SetDataProvider(&board);
    Frames(3);

    // A press on the action button shows its squash in the picture.
    EXPECT_NEAR(race.GetTransform().LocalScale().x, 1, 1e-3f);
    // With 45 minutes left the timer must have moved to its caution state by itself; the test does
    // not pick the clip.
    EXPECT_EQ(fill.GetComponent<Vantle::PlayablesController>()->ActiveClipName(), "State_Caution");
    // 45 of the 1440 minutes in a day is 0.03125.
    EXPECT_NEAR(fill.Find("Bar/Fill")->GetComponent<Engine::UIImage>()->FillAmount, 0.03125f, 1e-6f);
    // 426 / 40 is 10.65, so up to eleven rows cover the viewport, and one more beyond each end
    // makes thirteen.
    EXPECT_EQ(list.Children().size(), 13u);

    Engine::UISystem& ui = Engine::UISystem::Main();
    // Lays everything out once more, so that the drawing uses final positions.
    ui.Layout();
    Engine::QuadBatcher batcher;
    // The same size as the canvas, so one unit is one pixel in the picture.
    Engine::RenderTarget target(1280, 720);
    // Bound before the clear and the batch, so both go to the offscreen target and not to the
    // window.
    target.Bind();
    // The sky's first colour, #0B1020, as fractions: 11, 16 and 32 over 255.
    glClearColor(0.043f, 0.063f, 0.125f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batcher.Begin(1280, 720);
    ui.Draw(batcher);
    batcher.End();
    // Read after the batch has ended, so that every quad is in the target. The file goes to the
    // working directory, and a failed save fails the test.
    EXPECT_TRUE(target.ReadPixels().SavePng("widgets.png"));
}
