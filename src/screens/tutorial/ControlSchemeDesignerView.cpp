/*
 * Edits a touch layout of four zones that start from a preset or the stored scheme and can then be
 * dragged. Setup has to run first: it fills the options, rebases the zones and prepares the custom
 * layout, and until then Update does nothing. ApplyPreset writes a layout into the zones; Refresh
 * reads them back on each update to mark overlaps, set HasError and turn a drag on a preset into a
 * custom layout. GenerateControlScheme reads the same zones for storing. The zone arrays share the
 * order left, right, brake, accelerator, so an index means the same zone in all of them.
 */
#include "screens/tutorial/ControlSchemeDesignerView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Logger.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/DraggablePanel.h"
#include "screens/widgets/OptionsWidget.h"
#include "screens/widgets/PlayablesButton.h"

#include <cmath>

namespace Tandor {

using Engine::RectTransform;
using Engine::Vector2;

namespace {

/// The zone's lower-left corner relative to its parent's centre, where its anchors sit.
Vector2 MinCorner(const RectTransform& zone) {
    // A zone at (100, 50) with its pivot in the middle and a size of (80, 40) has its corner at
    // (60, 30).
    return zone.AnchoredPosition - Vector2::Scale(zone.Pivot, zone.SizeDelta);
}

/// Pivot at the lower-left corner and anchors at the parent's centre, the rectangle left in place.
void Rebase(RectTransform& zone) {
    // Read before the pivot changes, because MinCorner depends on it; afterwards a centred zone
    // would jump by half its size. On a zone already rebased the result is the same position, so
    // repeated calls do not move it.
    Vector2 min = MinCorner(zone);
    zone.Pivot = {0, 0};
    zone.AnchorMin = zone.AnchorMax = {0.5f, 0.5f};
    zone.AnchoredPosition = min;
}

void Place(RectTransform& zone, const ControlSchemeDesignerView::ControlSchemePreset::Zone& from) {
    zone.SizeDelta = from.Size;
    // Works for whatever pivot the zone has. Centre (100, 50) and size (80, 40) give (60, 30) for
    // a pivot at the lower-left corner and (100, 50) for one in the middle. The anchors must
    // already be at the parent's centre.
    zone.AnchoredPosition = from.Centre - Vector2::Scale(from.Size, Vector2{0.5f, 0.5f} - zone.Pivot);
}

} // namespace

void ControlSchemeDesignerView::ControlSchemePreset::Zone::Describe(Engine::FieldTable<Zone>& fields) {
    fields.Add("Centre", &Zone::Centre);
    fields.Add("Size", &Zone::Size);
}

void ControlSchemeDesignerView::ControlSchemePreset::Describe(
    Engine::FieldTable<ControlSchemePreset>& fields) {
    fields.Add("DisplayName", &ControlSchemePreset::DisplayName);
    fields.Add("ShowAccelerator", &ControlSchemePreset::ShowAccelerator);
    fields.Add("Left", &ControlSchemePreset::Left);
    fields.Add("Right", &ControlSchemePreset::Right);
    fields.Add("Brake", &ControlSchemePreset::Brake);
    fields.Add("Accelerator", &ControlSchemePreset::Accelerator);
}

// An unset container gives a null entry rather than a shorter list, which keeps the indices fixed;
// users of the array have to check for it.
std::array<RectTransform*, 4> ControlSchemeDesignerView::Zones() const {
    return {_leftContainer.TryGet(), _rightContainer.TryGet(), _brakeContainer.TryGet(),
            _acceleratorContainer.TryGet()};
}

int ControlSchemeDesignerView::PresetIndex() const {
    return _optionsWidget ? _optionsWidget->Index() : CustomIndex();
}

bool ControlSchemeDesignerView::AcceleratorOn() const {
    return _acceleratorToggle && _acceleratorToggle->Toggled();
}

void ControlSchemeDesignerView::OnCreated() {
    UIAnimatedView::OnCreated();
    std::array<RectTransform*, 4> zones = Zones();
    // The button and panel of each zone are looked up once and kept under the zone's index, since
    // Refresh needs them on every update.
    for (size_t i = 0; i < zones.size(); ++i) {
        if (!zones[i]) continue;
        mZoneButtons[i] = zones[i]->GetSceneObject().GetComponentInChildren<PlayablesButton>(true);
        mZonePanels[i] = zones[i]->GetSceneObject().GetComponentInChildren<DraggablePanel>(true);
    }
    if (_optionsWidget)
        _optionsWidget->OnOptionChanged.Add(*this, [this](int index) { OnOptionChanged(index); });
}

void ControlSchemeDesignerView::Setup(const std::optional<UserTouchInputControlScheme>& stored,
                                      int activeIndex) {
    int presets = int(_presets.size());
    // A negative index means custom, and one past the end falls back to the last preset: with
    // three presets, 7 becomes 2. With no presets the minimum is -1, which the next line turns
    // into custom.
    int initial = activeIndex < 0 ? CustomIndex() : std::min(activeIndex, presets - 1);
    if (initial < 0) initial = CustomIndex();

    std::vector<std::string> names;
    for (const ControlSchemePreset& preset : _presets)
        names.push_back(preset.DisplayName);
    names.push_back(CustomPresetDisplayName);
    // If filling the options reports a change, OnOptionChanged must not apply a layout yet: the
    // zones are not rebased and the custom layout is not loaded at this point.
    mFollowingDrag = true; // the set-up below applies the layout itself
    if (_optionsWidget) _optionsWidget->Setup(names, initial);
    mFollowingDrag = false;

    // Comes before ApplyPreset, as Place sets size and position but not the anchors its
    // coordinates are measured from.
    for (RectTransform* zone : Zones())
        if (zone) Rebase(*zone);
    if (stored) {
        _customControlScheme.DisplayName = CustomPresetDisplayName;
        _customControlScheme.ShowAccelerator = !stored->AutoAccelerate;
        // Stored rectangles hold a corner and presets a centre: X -300 with width 200 becomes a
        // centre at -200. GenerateControlScheme goes the other way.
        auto from = [](const UserTouchInputControlScheme::Rect& r) {
            return ControlSchemePreset::Zone{{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f},
                                             {r.Width, r.Height}};
        };
        _customControlScheme.Left = from(stored->Left);
        _customControlScheme.Right = from(stored->Right);
        _customControlScheme.Brake = from(stored->Brake);
        _customControlScheme.Accelerator = from(stored->Accelerator);
    } else if (!_presets.empty()) {
        // Nothing saved yet: the custom layout starts from the first preset, the race screen's own,
        // rather than from four empty zones piled on one another that could never be applied.
        _customControlScheme = _presets.front();
        _customControlScheme.DisplayName = CustomPresetDisplayName;
    }
    mSetUp = true;
    ApplyPreset();
}

void ControlSchemeDesignerView::ApplyPreset() {
    int index = PresetIndex();
    const ControlSchemePreset* preset = nullptr;
    if (index >= CustomIndex())
        preset = &_customControlScheme;
    else if (index >= 0)
        preset = &_presets[size_t(index)];
    // A negative index from the options widget ends up here, and the zones keep their present
    // layout.
    if (!preset) {
        VANTLE_LOG_WARNING("No preset for index: {0}", index);
        return;
    }
    if (_acceleratorToggle) _acceleratorToggle->SetInitialState(preset->ShowAccelerator);
    // Must list the zones in the same order as Zones(), or a layout would land on the wrong ones.
    const ControlSchemePreset::Zone* from[] = {&preset->Left, &preset->Right, &preset->Brake,
                                               &preset->Accelerator};
    std::array<RectTransform*, 4> zones = Zones();
    for (size_t i = 0; i < zones.size(); ++i) {
        if (!zones[i]) continue;
        Place(*zones[i], *from[i]);
        zones[i]->HasChanged = true;
        if (mZonePanels[i]) mZonePanels[i]->MarkChanged();
    }
}

void ControlSchemeDesignerView::OnOptionChanged(int) {
    // While the flag is set, the option changes to follow the zones; applying a layout then would
    // throw away the drag that caused it.
    if (!mFollowingDrag) ApplyPreset();
}

UserTouchInputControlScheme ControlSchemeDesignerView::GenerateControlScheme() {
    UserTouchInputControlScheme scheme;
    scheme.AutoAccelerate = !AcceleratorOn();
    UserTouchInputControlScheme::Rect* to[] = {&scheme.Left, &scheme.Right, &scheme.Brake,
                                               &scheme.Accelerator};
    std::array<RectTransform*, 4> zones = Zones();
    for (size_t i = 0; i < zones.size(); ++i) {
        if (!zones[i]) continue;
        // Brings the pivot back to the lower-left corner, so that AnchoredPosition is the corner
        // the scheme stores. The accelerator's rectangle is written even when its toggle is off,
        // which keeps its place for later.
        Rebase(*zones[i]);
        *to[i] = {zones[i]->AnchoredPosition.x, zones[i]->AnchoredPosition.y, zones[i]->SizeDelta.x,
                  zones[i]->SizeDelta.y};
    }
    return scheme;
}

// Zones that merely touch do not overlap: 0 to 100 beside one starting at 100 passes. Positions
// and sizes are floored first, so a width of 100.7 from 0 beside a zone at 100.2 passes too.
bool ControlSchemeDesignerView::Overlap(Vector2 minA, Vector2 sizeA, Vector2 minB, Vector2 sizeB) {
    auto f = [](float v) { return std::floor(v); };
    float ax = f(minA.x), ay = f(minA.y), aw = f(sizeA.x), ah = f(sizeA.y);
    float bx = f(minB.x), by = f(minB.y), bw = f(sizeB.x), bh = f(sizeB.y);
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

void ControlSchemeDesignerView::Refresh() {
    std::array<RectTransform*, 4> zones = Zones();
    bool accelerator = AcceleratorOn();
    std::array<const char*, 4> states{DefaultButtonState, DefaultButtonState, DefaultButtonState,
                                      DefaultButtonState};
    bool error = false;
    for (size_t a = 0; a < zones.size(); ++a)
        for (size_t b = a + 1; b < zones.size(); ++b) {
            if (!zones[a] || !zones[b]) continue;
            // Testing b is enough: the accelerator is the last zone and b is greater than a, so it
            // cannot turn up as a. While hidden it blocks nothing.
            if (b == AcceleratorZone && !accelerator) continue;
            if (Overlap(MinCorner(*zones[a]), zones[a]->SizeDelta, MinCorner(*zones[b]),
                        zones[b]->SizeDelta)) {
                // States start at default and are raised but not lowered in these loops, so a zone
                // that hits one neighbour stays marked even if it is clear of the others.
                states[a] = states[b] = AlertButtonState;
                error = true;
            }
        }
    if (RectTransform* zone = zones[AcceleratorZone];
        zone && zone->GetSceneObject().ActiveSelf() != accelerator)
        zone->GetSceneObject().SetActive(accelerator);
    for (size_t i = 0; i < zones.size(); ++i) {
        // Passes on changes alone, as this runs on every update.
        if (mZoneStates[i] == states[i]) continue;
        mZoneStates[i] = states[i];
        if (mZoneButtons[i]) mZoneButtons[i]->SetActiveState(states[i]);
    }
    // The controller's OnApply reads this flag, so it reflects the zones as of the last update.
    HasError = error;
    if (ApplyButton) {
        const char* state = error ? LockedButtonState : DefaultButtonState;
        if (ApplyButton->ActiveState() != state) ApplyButton->SetActiveState(state);
    }
    // Runs while a preset is selected. After the switch the option is the custom one, so the rest
    // of the drag does not come through here again.
    if (!EditingCustom() && _optionsWidget)
        for (DraggablePanel* panel : mZonePanels)
            if (panel && panel->IsDragging()) {
                // The player is making a layout of their own: the zones stay where they put them.
                mFollowingDrag = true;
                _optionsWidget->CycleToIndex(CustomIndex());
                mFollowingDrag = false;
                break;
            }
}

void ControlSchemeDesignerView::Update() {
    if (mSetUp) Refresh();
}

void ControlSchemeDesignerView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    (void)needs;
}

void ControlSchemeDesignerView::Describe(Engine::FieldTable<ControlSchemeDesignerView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ApplyButton", &ControlSchemeDesignerView::ApplyButton);
    fields.Add("CancelButton", &ControlSchemeDesignerView::CancelButton);
    fields.Add("_leftContainer", &ControlSchemeDesignerView::_leftContainer);
    fields.Add("_rightContainer", &ControlSchemeDesignerView::_rightContainer);
    fields.Add("_brakeContainer", &ControlSchemeDesignerView::_brakeContainer);
    fields.Add("_acceleratorContainer", &ControlSchemeDesignerView::_acceleratorContainer);
    fields.Add("_acceleratorToggle", &ControlSchemeDesignerView::_acceleratorToggle);
    fields.Add("_optionsWidget", &ControlSchemeDesignerView::_optionsWidget);
    // The custom layout is not registered with the presets; Setup builds it from the stored scheme
    // or the first preset.
    fields.Add("_presets", &ControlSchemeDesignerView::_presets);
}

} // namespace Tandor
