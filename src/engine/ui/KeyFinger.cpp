/*
 * Turns held keys and gamepad buttons into touches at the centre of UI elements. Enabled instances
 * sit in one shared list, and UpdateAll walks it, comparing what each instance wants with what it
 * already holds. It then presses, moves or lifts through the given Input. Disabling an instance
 * lifts its finger before it leaves the list, since UpdateAll would no longer reach it.
 */
#include "engine/ui/KeyFinger.h"

#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"

#include <algorithm>

namespace Engine {

namespace {
// Far from the small ids SDL hands out for real fingers.
constexpr int64_t kFirstSource = int64_t(0x4B46) << 48;
// A finger missing from the touch list counts as up, just like an ended or cancelled one.
bool StillDown(const Input& input, int fingerId) {
    for (const Touch& touch : input.Touches())
        if (touch.FingerId == fingerId)
            return touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled;
    return false;
}
} // namespace

void KeyFinger::OnEnable() {
    // Handed out once and kept when the component is enabled again; 0 means not yet assigned.
    if (mSource == 0) mSource = kFirstSource + sNextSource++;
    sAll.push_back(this);
}

void KeyFinger::OnDisable() {
    if (mHeldIn) Lift(*mHeldIn);
    std::erase(sAll, this);
}

bool KeyFinger::Wanted(const Input& input) const {
    for (KeyCode key : Keys)
        if (input.GetKey(key)) return true;
    for (GamepadButton button : Buttons)
        if (input.GetButton(button)) return true;
    return false;
}

// Walks up from the element itself; a disabled group has no say, and IgnoreParentGroups ends the
// walk after that group's own test.
bool KeyFinger::Allowed() const {
    if (auto* selectable = GetComponent<Selectable>(); selectable && !selectable->IsInteractable())
        return false;
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            if (!group->Interactable) return false;
            if (group->IgnoreParentGroups) break;
        }
    return true;
}

void KeyFinger::Lift(Input& input) {
    if (!mHolding) return;
    Vector2 at{0, 0};
    if (auto* rect = GetComponent<RectTransform>()) {
        PixelRect r = rect->ScreenRect();
        at = {r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
    }
    input.FingerUp(mSource, at);
    mHolding = false;
    mHeldIn = nullptr;
}

void KeyFinger::UpdateAll(Input& input) {
    for (KeyFinger* finger : sAll) {
        auto* rect = finger->GetComponent<RectTransform>();
        bool want = rect && finger->Wanted(input) && finger->Allowed();
        if (!want) {
            // The finger is lifted only through the Input that took the press. This also ends a
            // hold midway when the element stops being interactable.
            if (finger->mHeldIn == &input) finger->Lift(input);
            continue;
        }
        PixelRect r = rect->ScreenRect();
        Vector2 centre{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
        // Fingers can be dropped under us (focus loss cancels them all): put it down again.
        if (finger->mHolding && !StillDown(input, finger->mFingerId)) finger->mHolding = false;
        if (!finger->mHolding) {
            input.FingerDown(finger->mSource, centre);
            finger->mHolding = true;
            finger->mHeldIn = &input;
            // Read straight after the press, from the last touch in the list; StillDown looks for
            // this id on later updates.
            finger->mFingerId = input.Touches().empty() ? -1 : input.Touches().back().FingerId;
        } else if (centre != finger->mCentre) {
            input.FingerMove(finger->mSource, centre);
        }
        finger->mCentre = centre;
    }
}

void KeyFinger::Describe(FieldTable<KeyFinger>& fields) {
    fields.Add("Keys", &KeyFinger::Keys);
    fields.Add("Buttons", &KeyFinger::Buttons);
}

} // namespace Engine
