/// Turns fingers, the mouse, the wheel and the back key into events on UI elements: press,
/// release, click, hover, drag and scroll. A drag that starts on an element that does not drag
/// (a button in a list) passes to the nearest one above it that does (the list's scroll view),
/// and the press is called off. It can be switched off, as during transitions.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine {

class Input;
class SceneObject;
class UIBehaviour;
class UISystem;

class UIInputModule {
public:
    explicit UIInputModule(UISystem& system);

    /// Off: pointers in progress are released and nothing is sent until it is on again.
    bool Enabled = true;
    float DragThreshold = 10; ///< Pixels a finger moves before a press becomes a drag.
    /// The input read; the program's by default. Tests may point it elsewhere.
    Input* Source = nullptr;

    /// Escape or the gamepad's B or Back went down.
    Event<> BackPressed;

    /// Reads this frame's input and sends the events; run in the frame's input phase.
    void Process();

    /// The element that holds the keyboard (a text field being edited), or null.
    SceneObject* Selected() const { return mSelected.TryGet(); }
    void SetSelected(SceneObject* object);
    /// The input being read.
    Input& Device() const;
    /// Whether any finger is on a UI element that takes hits.
    bool IsPointerOverUI() const;

private:
    struct Pointer {
        int Id = 0;
        Handle<SceneObject> Press, Drag, Hover;
        PointerEventData Data;
        bool Seen = false;
    };
    Pointer& PointerFor(int id);
    void Began(Pointer& pointer, Vector2 position);
    void Moved(Pointer& pointer, Vector2 position);
    void Ended(Pointer& pointer, Vector2 position, bool canceled);
    void UpdateHover(Pointer& pointer, SceneObject* hovered);
    void ReleaseAll();
    SceneObject* HitObject(Vector2 position) const;

    UISystem& mSystem;
    std::vector<Pointer> mPointers;
    Pointer mMouse; ///< The mouse while no button holds it, for hover only.
    Handle<SceneObject> mSelected;
    bool mWasEnabled = true;
};

} // namespace Engine
