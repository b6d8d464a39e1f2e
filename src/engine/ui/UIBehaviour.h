/// Base of UI components that answer pointers: each handler is told only what it declares it
/// wants, and the input module looks from the element hit up through its parents for one.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    enum Handles : unsigned {
        HandlesNone = 0,
        HandlesPress = 1,  ///< Down, up and click.
        HandlesHover = 2,  ///< Enter and exit.
        HandlesDrag = 4,   ///< Begin, move and end of a drag.
        HandlesScroll = 8, ///< The wheel.
        HandlesSelect = 16 ///< Select and deselect.
    };
    virtual unsigned HandledEvents() const { return HandlesNone; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    RectTransform& GetRect() const;

protected:
    void Awake() override;
};

} // namespace Engine
