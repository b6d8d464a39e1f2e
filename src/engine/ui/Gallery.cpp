/*
 * Builds a demonstration screen of the UI widgets in code and can render it to a PNG without
 * showing a window. BuildGallery makes a root canvas with a scaler, then a centred 1280 by 720
 * frame that the section builders fill at hand-placed coordinates, using the small helpers in Ui.
 * The match between width and height comes from the window's aspect, once while building and again
 * on each update. RenderGalleryScreenshot sets the screen size first, because building reads it,
 * then runs frames and layout before drawing into an off-screen target.
 */
#include "engine/ui/Gallery.h"

#include "engine/core/Log.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/KeyFinger.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

// A string that does not parse as a colour becomes white rather than an error, so a mistyped
// palette entry shows up as a white element.
Color Hex(const char* hex) {
    return Color::FromHex(hex).value_or(Color::White());
}

// The palette of the game's look.
const Color kInk = Hex("#0B1020"), kPanel = Hex("#151C33"), kRaised = Hex("#222B4A"), kLine = Hex("#36416B"),
            kText = Hex("#F4F6FC"), kMuted = Hex("#97A3C7"), kAction = Hex("#FF6B2C"), kYou = Hex("#35D0FF"),
            kGood = Hex("#3DDC97"), kBad = Hex("#FF4D6D"), kGold = Hex("#FFC93C"), kSilver = Hex("#C9D3E6"),
            kBronze = Hex("#D08A4E"), kRecord = Hex("#A78BFA");

constexpr float kButtonSlant = 0.19f;

/// Keeps the canvas's match between width and height right for the window's shape as it changes.
class FollowAspect : public Component {
protected:
    // Reads the screen size afresh on each update, so a resized window needs no event to reach the
    // scaler. Without a CanvasScaler on the same object it does nothing.
    void Update() override {
        UISystem& ui = UISystem::Main();
        if (auto* scaler = GetComponent<CanvasScaler>())
            scaler->MatchWidthOrHeight = MatchForAspect(float(ui.ScreenWidth()) / float(ui.ScreenHeight()));
    }
};

/// Small helpers that keep the gallery's construction readable.
struct Ui {
    // The new object becomes the last child of parent. Callers lean on that order when they fetch
    // a part with GetChild(0).
    static RectTransform& Node(SceneObject& parent, const char* name) {
        SceneObject& object = SceneObject::Create(name, &parent);
        return object.AddComponent<RectTransform>();
    }
    /// A node whose top-left corner sits at (x, y) below its parent's top-left corner.
    static RectTransform& At(SceneObject& parent, const char* name, float x, float y, float w, float h) {
        RectTransform& rect = Node(parent, name);
        // Anchor and pivot are both the top-left corner. The y axis points up, so y is negated to
        // let callers count downwards: At(..., 40, 36, ...) lands 40 right of the corner and 36
        // below it.
        rect.Place({0, 1}, {x, -y}, {w, h}, Vector2{0, 1});
        return rect;
    }
    // Puts the image on the rect's own object, not on a child, so the box takes the rect's size
    // and can serve as the graphic of a widget on that object.
    static UIImage& Box(RectTransform& rect, Color color, float radius = 0) {
        UIImage& image = rect.GetSceneObject().AddComponent<UIImage>();
        image.TintColor = color;
        image.CornerRadius = radius;
        return image;
    }
    static Label& Text(RectTransform& rect, std::string_view text, const char* font, float size, Color color,
                       TextAlign align = TextAlign::Left) {
        Label& label = rect.GetSceneObject().AddComponent<Label>();
        label.FontName = font;
        label.FontSize = size;
        label.TintColor = color;
        label.Align = align;
        // Labels let presses through, so that a caption lying over a button does not take the
        // press meant for the button.
        label.RaycastTarget = false;
        label.SetText(text);
        return label;
    }
    /// A text child filling its parent.
    static Label& Caption(SceneObject& parent, std::string_view text, const char* font, float size,
                          Color color, TextAlign align = TextAlign::Center) {
        RectTransform& rect = Node(parent, "Text");
        rect.Stretch();
        return Text(rect, text, font, size, color, align);
    }
    // Makes a button whose caption is its first child; BuildControls reaches the caption that way
    // to recolour it. The font size follows the height: 50 units give a 19-unit caption.
    static Button& SlantedButton(SceneObject& parent, const char* name, std::string_view text, Color face,
                                 Color ink, float width, float height) {
        RectTransform& rect = Node(parent, name);
        rect.SizeDelta = {width, height};
        UIImage& image = Box(rect, face, 2);
        image.Slant = kButtonSlant;
        Button& button = rect.GetSceneObject().AddComponent<Button>();
        Caption(rect.GetSceneObject(), text, "Heading", height * 0.38f, ink);
        // The size is given twice: SizeDelta serves a parent that leaves its children's sizes
        // alone, and the preferred size serves a layout group that controls them, as the row in
        // BuildControls does.
        auto& element = rect.GetSceneObject().AddComponent<LayoutElement>();
        element.PreferredWidth = width;
        element.PreferredHeight = height;
        return button;
    }
};

// Lays out one cell per palette colour: a chip, its name, and its hex code worked out from the
// colour itself, so the printed code follows a change to the palette.
void BuildPalette(SceneObject& frame) {
    RectTransform& grid = Ui::At(frame, "Palette", 40, 36, 840, 150);
    auto& layout = grid.GetSceneObject().AddComponent<GridLayoutGroup>();
    layout.CellSize = {111, 67};
    layout.Spacing = {10, 12};
    layout.Constraint = GridLayoutGroup::Constraints::FixedColumnCount;
    // Seven cells of 111 with six gaps of 10 take 837 of the 840 units. The 14 swatches make two
    // rows, 67 + 12 + 67 = 146 of the 150 units of height.
    layout.ConstraintCount = 7;
    const std::pair<const char*, Color> swatches[] = {
        {"Ink", kInk},     {"Panel", kPanel},   {"Raised", kRaised}, {"Line", kLine},    {"Text", kText},
        {"Muted", kMuted}, {"Action", kAction}, {"You", kYou},       {"Good", kGood},    {"Bad", kBad},
        {"Gold", kGold},   {"Silver", kSilver}, {"Bronze", kBronze}, {"Record", kRecord}};
    for (auto [name, color] : swatches) {
        RectTransform& cell = Ui::Node(grid.GetSceneObject(), name);
        RectTransform& chip = Ui::At(cell.GetSceneObject(), "Chip", 0, 0, 111, 44);
        UIImage& image = Ui::Box(chip, color, 6);
        image.OutlineWidth = 1;
        image.OutlineColor = Color(1, 1, 1, 0.08f);
        Ui::Text(Ui::At(cell.GetSceneObject(), "Name", 0, 47, 60, 18), name, "Strong", 12, kText);
        // Rounding matters because a channel held as a fraction may come back just under a whole
        // number: 106.9999 has to print as 6B (107), where plain truncation would give 6A.
        uint8_t r = uint8_t(std::lround(color.r * 255)), g = uint8_t(std::lround(color.g * 255)),
                b = uint8_t(std::lround(color.b * 255));
        Ui::Text(Ui::At(cell.GetSceneObject(), "Hex", 40, 47, 71, 18),
                 fmt::format("#{:02X}{:02X}{:02X}", r, g, b), "Body", 11, kMuted, TextAlign::Right);
    }
}

// Fills the left column with text samples, buttons, a slider, a toggle, a text field, gradients
// and the label options. Positions are fixed by hand, so making one row taller means moving those
// below it.
void BuildControls(SceneObject& frame) {
    Ui::Text(Ui::At(frame, "Heading", 40, 214, 460, 44), "HEADING, BLACK ITALIC", "Heading", 30, kText);
    Ui::Text(Ui::At(frame, "Body", 40, 256, 460, 24), "Body text is medium; times use tabular figures.",
             "Body", 15, kMuted);

    RectTransform& row = Ui::At(frame, "Buttons", 40, 296, 460, 50);
    auto& rowLayout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    rowLayout.Spacing = 6;
    // The group sizes the buttons from their LayoutElement. Widths of 146, 166 and 126 with two
    // gaps of 6 come to 450, inside the row's 460.
    rowLayout.ChildControlWidth = rowLayout.ChildControlHeight = true;
    Ui::SlantedButton(row.GetSceneObject(), "Primary", "PRIMARY", kAction, kInk, 146, 50);
    Ui::SlantedButton(row.GetSceneObject(), "Secondary", "SECONDARY", kRaised, kText, 166, 50);
    Button& locked = Ui::SlantedButton(row.GetSceneObject(), "Locked", "LOCKED", kRaised, kText, 126, 50);
    locked.DisabledColor = {0.72f, 0.72f, 0.8f, 0.45f};
    locked.SetInteractable(false);
    // Child 0 is the caption that SlantedButton created. A child added to the button ahead of it
    // would break this lookup, which does not check for null.
    locked.GetSceneObject().GetChild(0)->GetComponent<Label>()->TintColor = kLine;
    // Keys hold a finger on these, as they would on the race screen's touch buttons.
    locked.GetSceneObject().AddComponent<KeyFinger>().Keys = {KeyCode::L};
    // Child 0 of the row is the PRIMARY button, since it was created first; reordering the buttons
    // would move the Return key to another one.
    row.GetSceneObject().GetChild(0)->AddComponent<KeyFinger>().Keys = {KeyCode::Return};

    // Volume slider.
    Ui::Text(Ui::At(frame, "VolumeLabel", 40, 370, 100, 24), "Volume", "Body", 15, kText);
    RectTransform& sliderRect = Ui::At(frame, "Volume", 140, 372, 240, 20);
    Slider& slider = sliderRect.GetSceneObject().AddComponent<Slider>();
    RectTransform& track = Ui::Node(sliderRect.GetSceneObject(), "Track");
    // The anchors span the full width but meet at mid-height, so SizeDelta adds nothing across and
    // is the whole height: a bar 240 wide and 6 high.
    track.AnchorMin = {0, 0.5f};
    track.AnchorMax = {1, 0.5f};
    track.SizeDelta = {0, 6};
    Ui::Box(track, kLine, 3).RaycastTarget = false;
    RectTransform& fill = Ui::Node(sliderRect.GetSceneObject(), "Fill");
    fill.AnchorMin = {0, 0.5f};
    // The fill ends at 0.68 of the width, 163.2 of 240 units, which agrees with the value set on
    // the slider further down.
    fill.AnchorMax = {0.68f, 0.5f};
    fill.SizeDelta = {0, 6};
    Ui::Box(fill, kYou, 3).RaycastTarget = false;
    RectTransform& knob = Ui::Node(sliderRect.GetSceneObject(), "Handle");
    knob.SizeDelta = {22, 22};
    Ui::Box(knob, kText, 11);
    // The fill, handle and graphic are linked before SetValue, so the slider already knows its
    // parts when the value arrives.
    slider.FillRect = fill;
    slider.HandleRect = knob;
    slider.TargetGraphic = knob.GetSceneObject().GetComponent<UIImage>();
    slider.SetValue(0.68f);
    Ui::Box(sliderRect, Color::Clear()); // takes presses along the whole track

    // Miles toggle.
    Ui::Text(Ui::At(frame, "MilesLabel", 40, 418, 100, 24), "Miles", "Body", 15, kText);
    RectTransform& toggleRect = Ui::At(frame, "Miles", 140, 414, 56, 30);
    UIImage& pill = Ui::Box(toggleRect, kYou, 15);
    Toggle& toggle = toggleRect.GetSceneObject().AddComponent<Toggle>();
    // The knob travels inside an area inset from the pill, so it never touches the ends.
    RectTransform& area = Ui::Node(toggleRect.GetSceneObject(), "KnobArea");
    // An inset of 4 leaves 48 by 22 of the 56 by 30 pill, exactly as high as the 22-unit knob.
    area.Stretch(4);
    RectTransform& dot = Ui::Node(area.GetSceneObject(), "Knob");
    // Anchored at the right end, the place of the knob when on, to match the SetIsOn(true) that
    // follows.
    dot.AnchorMin = dot.AnchorMax = {1, 0.5f};
    dot.SizeDelta = {22, 22};
    Ui::Box(dot, kInk, 11).RaycastTarget = false;
    toggle.Knob = dot;
    toggle.Track = pill;
    toggle.OnColor = kYou;
    toggle.OffColor = kLine;
    toggle.SetIsOn(true, false);

    // Text field.
    Ui::Text(Ui::At(frame, "NameLabel", 40, 464, 100, 24), "Driver", "Body", 15, kText);
    RectTransform& fieldRect = Ui::At(frame, "Name", 140, 458, 240, 38);
    UIImage& fieldBox = Ui::Box(fieldRect, kRaised, 8);
    fieldBox.OutlineWidth = 1.5f;
    fieldBox.OutlineColor = kLine;
    InputField& field = fieldRect.GetSceneObject().AddComponent<InputField>();
    RectTransform& fieldText = Ui::Node(fieldRect.GetSceneObject(), "Text");
    fieldText.Stretch();
    // Against stretched anchors SizeDelta is a difference from the parent, so -24 leaves 216 of
    // the field's 240 units for text. The placeholder below uses the same figures, so that typed
    // text starts where the hint did.
    fieldText.SizeDelta = {-24, 0};
    RectTransform& placeholder = Ui::Node(fieldRect.GetSceneObject(), "Placeholder");
    placeholder.Stretch();
    placeholder.SizeDelta = {-24, 0};
    // The label starts empty, and the hint is a separate label in its own colour, so the field can
    // treat the two differently.
    field.TextLabel = Ui::Text(fieldText, "", "Body", 15, kText);
    field.Placeholder = Ui::Text(placeholder, "Type a name", "Body", 15, kMuted);
    field.CharacterLimit = 16;

    // Progress: a partly filled bar, and a four-colour gradient strip.
    Ui::Text(Ui::At(frame, "ProgressLabel", 40, 512, 100, 24), "Charge", "Body", 15, kText);
    RectTransform& bar = Ui::At(frame, "ChargeBack", 140, 516, 240, 14);
    Ui::Box(bar, kRaised, 7);
    RectTransform& barFill = Ui::Node(bar.GetSceneObject(), "Fill");
    // The fill image covers the whole bar and FillAmount cuts it down, so its rect does not change
    // with the amount.
    barFill.Stretch();
    UIImage& fillImage = Ui::Box(barFill, Color::White(), 7);
    fillImage.UseGradient = true;
    fillImage.Gradient = {kAction, kAction, kGold, kGold};
    fillImage.FillMethod = UIImage::FillMethods::Horizontal;
    // Shows 0.62 of the 240 units, 148.8. The "62%" beside the bar is fixed text and has to be
    // edited together with this value.
    fillImage.FillAmount = 0.62f;
    Ui::Text(Ui::At(frame, "ChargeValue", 388, 510, 60, 24), "62%", "Strong", 14, kGold).TabularFigures =
        true;

    RectTransform& gradient = Ui::At(frame, "Gradient", 40, 556, 340, 44);
    UIImage& sky = Ui::Box(gradient, Color::White(), 10);
    sky.UseGradient = true;
    sky.Gradient = {kRecord, kYou, kGood, kAction};
    Ui::Caption(gradient.GetSceneObject(), "FOUR-COLOUR GRADIENT", "Heading", 15, kInk);

    // Rich text, literal text, fixed-width digits and shrink-to-fit.
    RectTransform& rich = Ui::At(frame, "RichText", 40, 612, 460, 60);
    // One label mixes colour tags, a line break and fixed-width digits. Top alignment keeps its
    // first line at the top of the 60-unit box, which the literal sample depends on.
    Label& tags = Ui::Text(rich,
                           "<#FFC93C>GOLD</color> 0:58.210   <#C9D3E6>SILVER</color> 1:02.500<br>"
                           "<mspace=0.62em>1:11.111</mspace> fixed width, and literal: ",
                           "Body", 15, kText);
    tags.VerticalAlign = TextVerticalAlign::Top;
    // Placed by hand to carry on the second line of the rich text: 17 units below that label's top
    // and past the end of its words. Changing the text or font size there means moving this too.
    RectTransform& literal = Ui::At(frame, "Literal", 292, 629, 200, 22);
    // With rich text off the tags are shown as typed, neither breaking the line nor colouring it.
    Ui::Text(literal, "<br> stays <#FF0000>", "Body", 15, kMuted).RichText = false;
    RectTransform& shrink = Ui::At(frame, "Shrink", 40, 672, 200, 24);
    Ui::Box(shrink, kPanel, 4);
    Label& shrunk =
        Ui::Caption(shrink.GetSceneObject(), "A long line that shrinks to fit its box", "Body", 15, kText);
    // The text is too long for the 200-unit box at size 15, so the font is reduced to fit, but not
    // below the minimum of 6 set next.
    shrunk.ShrinkToFit = true;
    shrunk.MinFontSize = 6;
    RectTransform& wrapBox = Ui::At(frame, "Wrap", 252, 666, 248, 40);
    Label& wrapped =
        Ui::Text(wrapBox, "Wrapped text breaks at spaces to fill more than one line.", "Body", 12, kMuted);
    wrapped.Wrap = true;
}

// Builds a mock purchase dialog. Its parts are placed relative to the panel's corner, so the whole
// dialog moves with the one position given here. The sums in it are sample text.
void BuildDialog(SceneObject& frame) {
    RectTransform& panel = Ui::At(frame, "Dialog", 520, 214, 370, 254);
    UIImage& back = Ui::Box(panel, kPanel, 14);
    back.OutlineWidth = 1.5f;
    back.OutlineColor = kLine;
    SceneObject& p = panel.GetSceneObject();
    Ui::Text(Ui::At(p, "Title", 28, 22, 300, 36), "UNLOCK TRACK 04?", "Heading", 23, kText);
    RectTransform& close = Ui::At(p, "Close", 326, 16, 34, 34);
    UIImage& closeIcon = Ui::Box(close, kMuted);
    closeIcon.Icon = 0xE5CD; // close
    close.GetSceneObject().AddComponent<Button>();
    close.GetSceneObject().AddComponent<KeyFinger>().Keys = {KeyCode::Escape};
    Ui::Text(Ui::At(p, "Body", 28, 66, 320, 24), "You have 120. This track costs", "Body", 15, kMuted);
    RectTransform& key = Ui::At(p, "KeyIcon", 28, 101, 30, 30);
    Ui::Box(key, kGood).Icon = 0xE73C; // vpn_key
    Label& cost = Ui::Text(Ui::At(p, "Cost", 66, 96, 120, 40), "40", "Strong", 30, kText);
    cost.TabularFigures = true;
    RectTransform& buttons = Ui::At(p, "Buttons", 28, 178, 318, 50);
    auto& layout = buttons.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 12;
    // Two buttons of 150 and a gap of 12 take 312 of the 318 units, leaving 6 for the expansion to
    // share out.
    layout.ChildForceExpandWidth = true;
    Ui::SlantedButton(buttons.GetSceneObject(), "Cancel", "CANCEL", kRaised, kText, 150, 50);
    Ui::SlantedButton(buttons.GetSceneObject(), "Unlock", "UNLOCK", kAction, kInk, 150, 50);
}

// Builds the row of icons and also two things beside it: the badge on the dialog's corner and the
// scrolling strip of medals.
void BuildIcons(SceneObject& frame) {
    RectTransform& row = Ui::At(frame, "Icons", 520, 494, 370, 44);
    auto& layout = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 10;
    // With child control off, the cells keep the 44 by 44 set through SizeDelta; they have no
    // LayoutElement to give a preferred size. Seven cells and six gaps of 10 fill 368 of 370
    // units.
    layout.ChildControlWidth = layout.ChildControlHeight = false;
    const std::pair<char32_t, Color> icons[] = {{0xE838, kGold},  {0xE153, kText}, {0xE425, kYou},
                                                {0xE8B8, kMuted}, {0xE897, kLine}, {0xE52F, kAction},
                                                {0xE88A, kGood}};
    for (auto [icon, color] : icons) {
        RectTransform& cell = Ui::Node(row.GetSceneObject(), "Icon");
        cell.SizeDelta = {44, 44};
        Ui::Box(cell, kRaised, 10);
        RectTransform& glyph = Ui::Node(cell.GetSceneObject(), "Glyph");
        // An inset of 10 on each side leaves a 24 by 24 glyph in the 44-unit cell.
        glyph.Stretch(10);
        Ui::Box(glyph, color).Icon = icon;
    }
    // A nested canvas sorted above the rest: a badge that overlaps the dialog's corner.
    RectTransform& badge = Ui::At(frame, "Badge", 846, 198, 64, 26);
    // The node already has a RectTransform, so Canvas::Awake has none to add. The badge reaches 20
    // units past the dialog's right edge (910 against 890) and starts 16 above its top (198
    // against 214).
    Canvas& layer = badge.GetSceneObject().AddComponent<Canvas>();
    // Makes DrawingCanvas stop at this canvas instead of climbing to the root. Its order of 10 is
    // then compared with the root's default 0, which puts the badge on top.
    layer.OverrideSorting = true;
    layer.SortOrder = 10;
    UIImage& badgeBack = Ui::Box(badge, kBad, 13);
    badgeBack.RaycastTarget = false;
    Ui::Caption(badge.GetSceneObject(), "NEW", "Heading", 13, kText);

    // Scrolling along a row: a horizontal list of medal chips with a scrollbar under it.
    RectTransform& view = Ui::At(frame, "Medals", 520, 560, 370, 56);
    Ui::Box(view, kPanel, 10);
    // The mask sits on the view and clips the content, which is wider than the view, as it
    // scrolls.
    view.GetSceneObject().AddComponent<RectMask>().Padding = 4;
    ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    scroll.Horizontal = true;
    scroll.Vertical = false;
    RectTransform& content = Ui::Node(view.GetSceneObject(), "Content");
    // The content is pinned to the view's left edge and stretched to its height. With the pivot on
    // the left too, the strip starts at its first chip and runs off to the right.
    content.AnchorMin = {0, 0};
    content.AnchorMax = {0, 1};
    content.Pivot = {0, 0.5f};
    // Seven chips of 92, six gaps of 8 and 16 of padding need 708 units, so 720 holds them. The
    // view shows 370, which leaves 350 to scroll. The width is not computed, so more medals need a
    // larger number.
    content.SizeDelta = {720, 0};
    auto& chips = content.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    chips.Padding = {8, 8, 8, 8};
    chips.Spacing = 8;
    chips.ChildControlWidth = chips.ChildControlHeight = false;
    chips.ChildAlignment = ChildAlignments::MiddleLeft;
    const std::pair<const char*, Color> medals[] = {
        {"GOLD", kGold}, {"SILVER", kSilver}, {"BRONZE", kBronze}, {"RECORD", kRecord},
        {"GOOD", kGood}, {"BAD", kBad},       {"YOU", kYou}};
    for (auto [name, color] : medals) {
        RectTransform& chip = Ui::Node(content.GetSceneObject(), name);
        chip.SizeDelta = {92, 40};
        Ui::Box(chip, color, 8);
        chip.GetSceneObject().AddComponent<Button>();
        Ui::Caption(chip.GetSceneObject(), name, "Heading", 13, kInk);
    }
    scroll.Content = content;
    // The bar is a child of the frame, not of the view, so the mask does not clip it and it stays
    // put while the chips move. It lies 6 units below the view, which ends at 616.
    RectTransform& barRect = Ui::At(frame, "MedalsBar", 524, 622, 362, 6);
    Ui::Box(barRect, kRaised, 3);
    Scrollbar& bar = barRect.GetSceneObject().AddComponent<Scrollbar>();
    bar.Direction = Scrollbar::Directions::LeftToRight;
    RectTransform& barHandle = Ui::Node(barRect.GetSceneObject(), "Handle");
    barHandle.Stretch();
    Ui::Box(barHandle, kMuted, 3);
    bar.HandleRect = barHandle;
    bar.TargetGraphic = barHandle.GetSceneObject().GetComponent<UIImage>();
    scroll.HorizontalScrollbar = bar;
}

// Builds a scrolling list of 24 invented results, with the player's own row picked out, and a
// picture in the title when the content provides one.
void BuildLeaderboard(SceneObject& frame) {
    RectTransform& panel = Ui::At(frame, "Leaderboard", 920, 36, 320, 648);
    UIImage& back = Ui::Box(panel, kPanel, 14);
    back.OutlineWidth = 1.5f;
    back.OutlineColor = kLine;
    SceneObject& p = panel.GetSceneObject();
    Ui::Text(Ui::At(p, "Title", 22, 16, 276, 34), "LEADERBOARD", "Heading", 21, kText);
    // A picture from content, when the content folder is at hand.
    try {
        RegisterUITypes();
        std::vector<std::string> sprites = Resources::Locations<UISprite>("ui/sprites");
        // Looks the picture up in the listing before loading it, so a missing sprite is an
        // ordinary case that leaves the flag out, without relying on the load to fail.
        bool found = std::find(sprites.begin(), sprites.end(), "ui/sprites/Chequer") != sprites.end();
        auto* chequer = found ? Resources::Load<UISprite>("ui/sprites/Chequer") : nullptr;
        if (chequer) {
            UIImage& flag = Ui::Box(Ui::At(p, "Flag", 250, 19, 48, 30), Color::White(), 4);
            flag.Sprite = *chequer;
        }
    } catch (const std::exception& e) {
        // A failure in the content is only logged: the flag is decoration, and the list below is
        // still built without it.
        Log::Warning(fmt::format("gallery: no sprite from content ({})", e.what()));
    }
    RectTransform& view = Ui::At(p, "Viewport", 12, 60, 284, 576);
    view.GetSceneObject().AddComponent<RectMask>();
    // An invisible box behind the rows, so that a press in the 4-unit gap between two rows still
    // lands on the viewport.
    Ui::Box(view, Color::Clear());
    ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    RectTransform& content = Ui::Node(view.GetSceneObject(), "Content");
    // Anchored and pivoted at the top edge, so the list begins at rank 1 and its height extends
    // downwards.
    content.AnchorMin = {0, 1};
    content.AnchorMax = {1, 1};
    content.Pivot = {0.5f, 1};
    // 24 rows of 44 plus a gap of 4 each make 1152 units, twice the viewport's 576, so 12 rows
    // show at a time. The 24 is the number of names below and has to change with them.
    content.SizeDelta = {0, 24 * 48};
    auto& list = content.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    list.Spacing = 4;
    list.ChildForceExpandWidth = true;
    const char* names[] = {"Vera", "Otto", "Mira", "You",  "Kai",  "Lena", "Jonas", "Ada",
                           "Noor", "Emil", "Sana", "Ravi", "Ilse", "Timo", "Yara",  "Bo",
                           "Pia",  "Finn", "Zoe",  "Aron", "Liv",  "Milo", "Ines",  "Nils"};
    int index = 0;
    for (const char* name : names) {
        // Raised before use, so ranks start at 1.
        ++index;
        bool you = std::string_view(name) == "You";
        RectTransform& row = Ui::Node(content.GetSceneObject(), name);
        UIImage& rowBack = Ui::Box(row, you ? kYou.WithAlpha(0.18f) : kRaised.WithAlpha(0.55f), 8);
        if (you) {
            rowBack.OutlineWidth = 1.5f;
            rowBack.OutlineColor = kYou;
        }
        // Each row is a button inside the scroll area, which puts presses on a row and scrolling
        // of the list in the same place.
        row.GetSceneObject().AddComponent<Button>();
        auto& element = row.GetSceneObject().AddComponent<LayoutElement>();
        element.PreferredHeight = 44;
        SceneObject& r = row.GetSceneObject();
        // The first three ranks take the medal colours and the rest are muted; this is separate
        // from the highlight on the player's row, which goes by name.
        Color rankColor = index == 1 ? kGold : index == 2 ? kSilver : index == 3 ? kBronze : kMuted;
        Label& rank = Ui::Text(Ui::At(r, "Rank", 10, 0, 34, 44), fmt::format("{}", index), "Heading", 16,
                               rankColor, TextAlign::Right);
        rank.TabularFigures = true;
        Ui::Text(Ui::At(r, "Name", 56, 0, 120, 44), name, you ? "Strong" : "Body", 15, you ? kYou : kText);
        // Makes times that look uneven but still rise with rank: each step adds 1337, and the
        // remainder can drop by 899 at most. Rank 1 gives 58210 + 1337 + 71 = 59618, shown as
        // 0:59.618; rank 4 gives 58210 + 5348 + 236 = 63794, shown as 1:03.794.
        int millis = 58210 + index * 1337 + (index * index * 71) % 900;
        Label& time =
            Ui::Text(Ui::At(r, "Time", 170, 0, 100, 44),
                     fmt::format("{}:{:02}.{:03}", millis / 60000, millis / 1000 % 60, millis % 1000), "Body",
                     15, kText, TextAlign::Right);
        time.TabularFigures = true;
    }
    scroll.Content = content;
    // A sibling of the viewport, so it is not clipped or scrolled. It runs from 64 to 632, 4 units
    // short of the viewport at both ends.
    RectTransform& barRect = Ui::At(p, "Scrollbar", 302, 64, 6, 568);
    Ui::Box(barRect, kRaised, 3);
    Scrollbar& bar = barRect.GetSceneObject().AddComponent<Scrollbar>();
    RectTransform& handle = Ui::Node(barRect.GetSceneObject(), "Handle");
    handle.Stretch();
    Ui::Box(handle, kLine, 3);
    bar.HandleRect = handle;
    bar.TargetGraphic = handle.GetSceneObject().GetComponent<UIImage>();
    scroll.VerticalScrollbar = bar;
}

} // namespace

// Gives the CanvasScaler match for a width-to-height ratio: 0 fits the width on narrow screens and
// 1 fits the height on wide ones. The first test is written as a negation so that NaN, as from a 0
// by 0 screen, also gives 0.
float MatchForAspect(float aspect) {
    // The three keys of the response: (4:3, 0), (16:9, 0.5), (2.165, 1), joined smoothly.
    if (!(aspect > 1.333f)) return 0;
    if (aspect >= 2.165f) return 1;
    // Two straight segments that meet at 0.5. An aspect of 1.6 gives 0.267 / 0.444 * 0.5, about
    // 0.30; an aspect of 2.0 gives 0.5 + 0.223 / 0.388 * 0.5, about 0.79.
    float t = aspect < 1.777f ? (aspect - 1.333f) / (1.777f - 1.333f) * 0.5f
                              : 0.5f + (aspect - 1.777f) / (2.165f - 1.777f) * 0.5f;
    return Mathf::Clamp01(t);
}

// The screen size must be set on the UISystem beforehand. The returned root belongs to the scene,
// and destroying it removes the whole gallery, as RenderGalleryScreenshot does.
SceneObject& BuildGallery(Scene& scene) {
    SceneObject& root = SceneObject::CreateIn(scene, "Gallery");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    UISystem& ui = UISystem::Main();
    // Set here as well as in FollowAspect, so that the scale is already right for a layout that
    // happens before the first update.
    scaler.MatchWidthOrHeight = MatchForAspect(float(ui.ScreenWidth()) / float(ui.ScreenHeight()));
    root.AddComponent<FollowAspect>();

    RectTransform& background = Ui::Node(root, "Background");
    background.Stretch();
    UIImage& sky = Ui::Box(background, Color::White());
    sky.UseGradient = true;
    sky.Gradient = {Hex("#0B1020"), Hex("#141B36"), Hex("#18204A"), Hex("#0D1226")};
    // The backdrop covers the whole canvas, so it is kept out of hit testing and presses on empty
    // space do not land on it.
    sky.RaycastTarget = false;

    // Everything is authored in a 1280 × 720 frame kept whole in the middle of any screen.
    RectTransform& frame = Ui::Node(root, "Frame");
    // Anchored at the centre of the canvas, so spare room is split evenly around the frame. The
    // builders then place their parts from the frame's top-left corner.
    frame.Place({0.5f, 0.5f}, {0, 0}, {1280, 720});
    BuildPalette(frame.GetSceneObject());
    BuildControls(frame.GetSceneObject());
    BuildDialog(frame.GetSceneObject());
    BuildIcons(frame.GetSceneObject());
    BuildLeaderboard(frame.GetSceneObject());
    return root;
}

// Returns false for a size that is not positive or when the PNG cannot be saved. The size is
// checked before a window, scene or render target is made.
bool RenderGalleryScreenshot(int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("screenshot size {}x{} is not valid", width, height));
        return false;
    }
    // Declared outside the branch so that a window opened here, and the GPU context it brings,
    // lasts until the function returns. When a context is already alive this stays null and that
    // one is used.
    std::unique_ptr<Window> window;
    if (!GpuContext::Alive()) {
        Window::Options options;
        options.Hidden = true;
        options.Width = width;
        options.Height = height;
        window = Window::Open(options);
    }
    UISystem& ui = UISystem::Main();
    // Has to come before BuildGallery, which derives the scaler's match from the screen size.
    ui.SetScreenSize(width, height);
    Scene& scene = SceneManager::CreateScene("Gallery");
    SceneObject& gallery = BuildGallery(scene);
    // Two frames: starts run, toggles and sliders settle, layout resolves.
    FrameLoop::RunFrame();
    // Layout follows each frame, so the second frame's updates see the sizes resolved after the
    // first, and drawing sees those resolved after the second.
    ui.Layout();
    FrameLoop::RunFrame();
    ui.Layout();
    bool written = false;
    {
        // The inner block destroys the batcher and the target while the GPU context still exists,
        // before the gallery and any window opened here go.
        QuadBatcher batcher;
        RenderTarget target(width, height);
        target.Bind();
        glClearColor(kInk.r, kInk.g, kInk.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batcher.Begin(width, height);
        ui.Draw(batcher);
        batcher.End();
        Log::Info(fmt::format("gallery at {}x{}: {} draw calls, {} quads", width, height, batcher.DrawCalls(),
                              batcher.QuadCount()));
        // Pixels are read after End, once the batched quads have been drawn, and while the target
        // is still alive.
        written = target.ReadPixels().SavePng(path);
    }
    // Destroyed at once rather than at the end of a frame, since no further frame is run here; the
    // gallery is gone before a window opened above closes.
    Object::DestroyImmediate(&gallery);
    return written;
}

} // namespace Engine
