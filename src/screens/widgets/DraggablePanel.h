/// Makes a rectangle movable by dragging and resizable from its four corner handles, with its
/// position and size on a grid and the rectangle kept inside its parent.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIBehaviour.h"

#include <array>
#include <string>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

/// The handles' clip players are optional, so the panel declares no clips of its own.
class DraggablePanel : public Engine::UIBehaviour {
public:
    float _gridSizePixels = 10;                         ///< Grid step before the canvas scale.
    Engine::Vector2 _minimumSize{40, 40};               ///< Canvas units.
    Engine::Handle<Engine::RectTransform> _targetPanel; ///< This element's own rectangle when unset.
    Engine::Handle<Engine::RectTransform> _resizeTopLeft, _resizeTopRight, _resizeBottomLeft,
        _resizeBottomRight;
    std::string IdleAnimation = "Idle";
    std::string PressedAnimation = "Pressed";

    bool IsDragging() const { return mIsDragging; }
    Engine::RectTransform* RectTransform() const { return mTarget; }
    /// Canvas units of one grid step.
    float GridStep() const;
    /// The rectangle was placed from outside: snap it to the grid again on the next update.
    void MarkChanged() { mChanged = true; }

    unsigned HandledEvents() const override { return HandlesPress | HandlesDrag; }
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    static void Describe(Engine::FieldTable<DraggablePanel>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    struct Box {
        Engine::Vector2 Min, Max;
    };
    Engine::Vector2 Snap(Engine::Vector2 value) const;
    float Scale() const;
    void Resnap();
    void ComputeBounds();
    /// The target's rectangle in its parent's space, origin at the parent's centre.
    Box TargetBox() const;
    void ClampIntoBounds();
    void PlayAll(const std::string& clip);

    Engine::RectTransform* mTarget = nullptr;
    Engine::RectTransform* mParent = nullptr;
    Engine::Canvas* mCanvas = nullptr;
    std::array<Vantle::PlayablesController*, 4> mHandlePlayers{};
    Engine::Vector2 mResizeDirection;
    Engine::Vector2 mUnappliedDelta; ///< Canvas units dragged but not yet a whole step.
    Box mMaximumGridRect;
    bool mChanged = true;
    bool mIsDragging = false;
};

} // namespace Tandor
