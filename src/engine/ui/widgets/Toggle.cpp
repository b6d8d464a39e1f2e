/*
 * Separates the logical value, which flips and notifies at once, from the drawn position, which
 * Update moves towards it over the following frames. Start places the knob directly, so a toggle
 * that begins on does not slide in.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    if (notify) ValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Start() {
    mPosition = _isOn ? 1.0f : 0.0f;
    Apply(mPosition);
}

void Toggle::Update() {
    Selectable::Update();
    float target = _isOn ? 1.0f : 0.0f;
    if (mPosition != target) {
        // Unscaled time keeps the slide independent of the game's time scale. With 0.15 seconds
        // and 0.03 second frames each step is 0.2, so crossing takes five frames.
        float step = SlideSeconds > 0 ? Time::UnscaledDeltaTime() / SlideSeconds : 1.0f;
        mPosition = Mathf::MoveTowards(mPosition, target, step);
    }
    Apply(mPosition);
}

void Toggle::Apply(float position) {
    // Ease out, so the knob snaps into place rather than crawling to a stop.
    float eased = 1 - (1 - position) * (1 - position);
    // Mirrors the curve for the way back: position 0.8 draws at 0.64, already 0.36 away from the
    // on end.
    if (!_isOn) eased = position * position;
    if (RectTransform* knob = Knob.TryGet()) {
        knob->AnchorMin.x = knob->AnchorMax.x = eased;
        // The pivot moves with the anchor, so the knob lines up by its left edge at 0 and its
        // right edge at 1.
        knob->Pivot.x = eased;
    }
    if (UIImage* track = Track.TryGet()) {
        track->TintColor = {
            Mathf::Lerp(OffColor.r, OnColor.r, eased), Mathf::Lerp(OffColor.g, OnColor.g, eased),
            Mathf::Lerp(OffColor.b, OnColor.b, eased), Mathf::Lerp(OffColor.a, OnColor.a, eased)};
    }
}

void Toggle::Describe(FieldTable<Toggle>& fields) {
    fields.Base<Selectable>();
    fields.Add("IsOn", &Toggle::_isOn);
    fields.Add("Knob", &Toggle::Knob);
    fields.Add("Track", &Toggle::Track);
    fields.Add("OnColor", &Toggle::OnColor);
    fields.Add("OffColor", &Toggle::OffColor);
    fields.Add("SlideSeconds", &Toggle::SlideSeconds);
}

} // namespace Engine
