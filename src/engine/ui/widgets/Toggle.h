/// An on/off switch: a click flips it, and its knob slides across its track.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class UIImage;
class RectTransform;

class Toggle : public Selectable {
public:
    Handle<RectTransform> Knob; ///< Anchored at the left when off and at the right when on.
    Handle<UIImage> Track;      ///< Coloured OffColor or OnColor.
    Color OnColor = Color::White();
    Color OffColor{0.5f, 0.5f, 0.5f, 1};
    float SlideSeconds = 0.15f; ///< Time the knob takes across; 0 jumps.

    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    /// Sets the value; `notify` false changes it without telling listeners (views being filled).
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(PointerEventData&) override;

    static void Describe(FieldTable<Toggle>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float position);

    bool _isOn = false;
    float mPosition = 0; ///< 0 off to 1 on, where the knob is drawn now.
};

} // namespace Engine
