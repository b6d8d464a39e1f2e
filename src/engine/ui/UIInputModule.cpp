/*
 * Turns the touches read each frame into calls on UIBehaviour handlers. Process matches every
 * touch to a Pointer by finger id and passes it through Began, Moved and Ended, which remember the
 * press, drag and hover objects in handles between frames. FindHandler picks who is told by
 * walking up from the object hit, and Send does the telling. PressTime also serves as the
 * pointer's state, so the three steps depend on its sign. The mouse has a Pointer of its own,
 * outside the list, for hovering.
 */
#include "engine/ui/UIInputModule.h"

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyFinger.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace Engine {

namespace {
/// The nearest object from `from` upwards with a live component that handles `what`.
SceneObject* FindHandler(SceneObject* from, unsigned what) {
    // A component that is disabled or does not want the event is passed over, and the walk goes on
    // to the parent.
    for (SceneObject* object = from; object; object = object->Parent()) {
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            auto* behaviour = dynamic_cast<UIBehaviour*>(object->GetComponentAt(i));
            if (behaviour && behaviour->IsActiveAndEnabled() && (behaviour->HandledEvents() & what))
                return object;
        }
    }
    return nullptr;
}

/// Tells every live handler of `what` on `object`.
template <class F>
void Send(SceneObject* object, unsigned what, F&& call) {
    // Accepting null lets callers pass on the result of FindHandler unchecked.
    if (!object) return;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        auto* behaviour = dynamic_cast<UIBehaviour*>(object->GetComponentAt(i));
        if (behaviour && behaviour->IsActiveAndEnabled() && (behaviour->HandledEvents() & what))
            call(*behaviour);
    }
}

// An object counts as within itself, and a null object is within nothing, so a release over empty
// space is never a click.
bool IsWithin(SceneObject* object, SceneObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}
} // namespace

UIInputModule::UIInputModule(UISystem& system) : mSystem(system) {
    // The list can still grow beyond this, so a reference from PointerFor holds only until the
    // next call that adds a pointer.
    mPointers.reserve(16);
    mMouse.Id = -1;
}

Input& UIInputModule::Device() const {
    return Source ? *Source : Input::Main();
}

void UIInputModule::SetSelected(SceneObject* object) {
    SceneObject* current = mSelected.TryGet();
    if (current == object) return;
    // Stored before either event goes out: a handler that asks for Selected sees the new object,
    // and one that selects the same object again returns at once.
    mSelected = object;
    Send(current, UIBehaviour::HandlesSelect, [](UIBehaviour& b) { b.OnDeselect(); });
    Send(object, UIBehaviour::HandlesSelect, [](UIBehaviour& b) { b.OnSelect(); });
}

bool UIInputModule::IsPointerOverUI() const {
    for (const Touch& touch : Device().Touches())
        if (mSystem.Raycast(touch.Position)) return true;
    return false;
}

SceneObject* UIInputModule::HitObject(Vector2 position) const {
    Graphic* hit = mSystem.Raycast(position);
    return hit ? &hit->GetSceneObject() : nullptr;
}

UIInputModule::Pointer& UIInputModule::PointerFor(int id) {
    for (Pointer& pointer : mPointers)
        if (pointer.Id == id) return pointer;
    mPointers.emplace_back();
    mPointers.back().Id = id;
    return mPointers.back();
}

void UIInputModule::Process() {
    Input& input = Device();
    // Comes before the Enabled test, so it is updated even while the module is off.
    KeyFinger::UpdateAll(input);
    if (!Enabled) {
        // Pointers are released only on the first frame after switching off. The back keys are not
        // read either while the module is off.
        if (mWasEnabled) ReleaseAll();
        mWasEnabled = false;
        return;
    }
    mWasEnabled = true;
    if (input.GetKeyDown(KeyCode::Escape) || input.GetButtonDown(GamepadButton::B) ||
        input.GetButtonDown(GamepadButton::Back))
        BackPressed.Invoke();

    // Every pointer is unmarked first, so those still unmarked after the touch loop are fingers
    // the input no longer reports.
    for (Pointer& pointer : mPointers)
        pointer.Seen = false;
    for (const Touch& touch : input.Touches()) {
        Pointer& pointer = PointerFor(touch.FingerId);
        pointer.Seen = true;
        switch (touch.Phase) {
        case TouchPhase::Began:
            Began(pointer, touch.Position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!pointer.Data.PressTarget && !pointer.Press && !pointer.Drag && pointer.Data.PressTime == 0)
                Began(pointer, touch.Position); // a finger that went down while the module was off
            Moved(pointer, touch.Position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A tap quicker than a frame went down and up between two reads.
            if (touch.Phase == TouchPhase::Ended && pointer.Data.PressTime == 0)
                Began(pointer, touch.Position);
            // The last step counts as movement before the finger is lifted. A flick that goes down
            // and ends 40 pixels away within a frame can therefore become a drag instead of a
            // click.
            Moved(pointer, touch.Position);
            Ended(pointer, touch.Position, touch.Phase == TouchPhase::Canceled);
            break;
        }
    }
    // Fingers the input dropped without an end (focus loss) end here, as cancelled.
    for (Pointer& pointer : mPointers)
        if (!pointer.Seen && pointer.Data.PressTime >= 0) Ended(pointer, pointer.Data.Position, true);
    // Removal waits until both loops are done, as they hold references into the list. A finger id
    // used again later starts with a fresh pointer.
    std::erase_if(mPointers, [](const Pointer& p) { return !p.Seen || p.Data.PressTime < 0; });

    // The mouse hovers and scrolls whether or not a button holds it.
    Vector2 mouse = input.MousePosition();
    SceneObject* under = HitObject(mouse);
    // While the button is held, the stored mouse position and hover stay as they were.
    if (!input.GetMouseButton(0)) {
        mMouse.Data.Delta = mouse - mMouse.Data.Position;
        mMouse.Data.Position = mouse;
        UpdateHover(mMouse, under);
    }
    if (input.MouseScrollDelta() != Vector2::Zero()) {
        // A copy takes the current position and the wheel's delta, so the stored mouse data is not
        // disturbed while a button is held.
        PointerEventData data = mMouse.Data;
        data.Position = mouse;
        data.ScrollDelta = input.MouseScrollDelta();
        Send(FindHandler(under, UIBehaviour::HandlesScroll), UIBehaviour::HandlesScroll,
             [&](UIBehaviour& b) { b.OnScroll(data); });
    }
}

void UIInputModule::Began(Pointer& pointer, Vector2 position) {
    SceneObject* hit = HitObject(position);
    pointer.Data = {};
    pointer.Data.PointerId = pointer.Id;
    pointer.Data.Position = pointer.Data.PressPosition = position;
    // Zero means not yet begun, above zero means down, and Ended sets -1. The small addition keeps
    // a press at time 0 from looking as if it had not begun.
    pointer.Data.PressTime = std::max(1e-6f, static_cast<float>(Time::UnscaledSeconds()) + 1e-6f);
    SceneObject* press = FindHandler(hit, UIBehaviour::HandlesPress);
    pointer.Press = press;
    // Press and drag are looked up separately, so one finger can press a button and later drag the
    // list that holds it.
    pointer.Drag = FindHandler(hit, UIBehaviour::HandlesDrag);
    pointer.Data.PressTarget = press;
    UpdateHover(pointer, hit);
    SceneObject* select = FindHandler(hit, UIBehaviour::HandlesSelect);
    // When nothing under the finger takes selection this passes null, so pressing elsewhere
    // deselects.
    SetSelected(select);
    Send(press, UIBehaviour::HandlesPress, [&](UIBehaviour& b) { b.OnPointerDown(pointer.Data); });
}

void UIInputModule::Moved(Pointer& pointer, Vector2 position) {
    // Has to be taken before Position is overwritten on the next line.
    pointer.Data.Delta = position - pointer.Data.Position;
    pointer.Data.Position = position;
    // Hover is frozen during a drag, so elements passed over on the way are not told.
    if (!pointer.Data.Dragging) UpdateHover(pointer, HitObject(position));
    SceneObject* drag = pointer.Drag.TryGet();
    // Without a drag handler the pointer never becomes a drag, so it can wander any distance and
    // still click if it comes back.
    if (!drag) return;
    // With a threshold of 10, a press at (100, 100) starts a drag at (106, 108), which is exactly
    // 10 pixels away.
    if (!pointer.Data.Dragging && (position - pointer.Data.PressPosition).Magnitude() >= DragThreshold) {
        pointer.Data.Dragging = true;
        SceneObject* press = pointer.Press.TryGet();
        if (press && press != drag) {
            // The drag belongs to a container above: the press under the finger is called off.
            Send(press, UIBehaviour::HandlesPress, [&](UIBehaviour& b) { b.OnPointerUp(pointer.Data); });
            UpdateHover(pointer, nullptr);
            pointer.Press.Reset();
            pointer.Data.PressTarget = nullptr;
        }
        Send(drag, UIBehaviour::HandlesDrag, [&](UIBehaviour& b) { b.OnBeginDrag(pointer.Data); });
    }
    // The frame that begins a drag also sends its first OnDrag. Delta is that frame's step only,
    // not the distance since the press.
    if (pointer.Data.Dragging && pointer.Data.Delta != Vector2::Zero())
        Send(drag, UIBehaviour::HandlesDrag, [&](UIBehaviour& b) { b.OnDrag(pointer.Data); });
}

void UIInputModule::Ended(Pointer& pointer, Vector2 position, bool canceled) {
    pointer.Data.Position = position;
    SceneObject* press = pointer.Press.TryGet();
    if (press) {
        Send(press, UIBehaviour::HandlesPress, [&](UIBehaviour& b) { b.OnPointerUp(pointer.Data); });
        // A child of the pressed object counts as a hit, so releasing over a button's label still
        // clicks the button.
        if (!canceled && !pointer.Data.Dragging && IsWithin(HitObject(position), press))
            Send(press, UIBehaviour::HandlesPress, [&](UIBehaviour& b) { b.OnPointerClick(pointer.Data); });
    }
    if (SceneObject* drag = pointer.Drag.TryGet(); drag && pointer.Data.Dragging)
        Send(drag, UIBehaviour::HandlesDrag, [&](UIBehaviour& b) { b.OnEndDrag(pointer.Data); });
    UpdateHover(pointer, nullptr);
    pointer.Press.Reset();
    pointer.Drag.Reset();
    pointer.Data.PressTime = -1; // spent: dropped after this frame
}

void UIInputModule::UpdateHover(Pointer& pointer, SceneObject* hovered) {
    SceneObject* target = FindHandler(hovered, UIBehaviour::HandlesHover);
    SceneObject* current = pointer.Hover.TryGet();
    // Moving between children of the same hover handler sends nothing.
    if (target == current) return;
    Send(current, UIBehaviour::HandlesHover, [&](UIBehaviour& b) { b.OnPointerExit(pointer.Data); });
    pointer.Hover = target;
    Send(target, UIBehaviour::HandlesHover, [&](UIBehaviour& b) { b.OnPointerEnter(pointer.Data); });
}

void UIInputModule::ReleaseAll() {
    // Ending as cancelled sends up, end of drag and hover exit, but no click. The selected object
    // is left as it is.
    for (Pointer& pointer : mPointers)
        Ended(pointer, pointer.Data.Position, true);
    mPointers.clear();
    UpdateHover(mMouse, nullptr);
}

} // namespace Engine
