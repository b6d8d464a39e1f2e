#include "engine/ui/widgets/Toggle.h"

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == mOn) return;
    mOn = on;
    if (notify) ValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!mOn);
}

void Toggle::Start() {
    mPosition = mOn ? 1.0f : 0.0f;
    Apply(mPosition);
}

void Toggle::Update() {
    Selectable::Update();
    float target = mOn ? 1.0f : 0.0f;
    if (mPosition != target) {
        float step = SlideSeconds > 0 ? Time::UnscaledDeltaTime() / SlideSeconds : 1.0f;
        mPosition = Mathf::MoveTowards(mPosition, target, step);
    }
    Apply(mPosition);
}

void Toggle::Apply(float position) {
    // Ease out, so the knob snaps into place rather than crawling to a stop.
    float eased = 1 - (1 - position) * (1 - position);
    if (!mOn) eased = position * position;
    if (RectTransform* knob = Knob.TryGet()) {
        knob->AnchorMin.x = knob->AnchorMax.x = eased;
        knob->Pivot.x = eased;
    }
    if (UIImage* track = Track.TryGet()) {
        track->TintColor = {
            Mathf::Lerp(OffColor.r, OnColor.r, eased), Mathf::Lerp(OffColor.g, OnColor.g, eased),
            Mathf::Lerp(OffColor.b, OnColor.b, eased), Mathf::Lerp(OffColor.a, OnColor.a, eased)};
    }
}

} // namespace Engine
