/// The root of a tree of UI elements drawn over the scene. A canvas inside another one draws with
/// its parent unless it overrides the sort order, when it becomes a layer of its own.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace Engine {

class RectTransform;

class Canvas : public Component {
public:
    int SortOrder = 0; ///< Lower draws first, so higher sits on top and is hit first.
    /// For a nested canvas: draw at its own SortOrder rather than in its parent's order.
    bool OverrideSorting = false;

    /// Pixels per canvas unit, from the scaler of the root canvas (1 without one).
    float ScaleFactor() const { return mScaleFactor; }
    bool IsRoot() const;
    /// The canvas this one sits in, or null at a root.
    Canvas* ParentCanvas() const;
    /// The canvas that draws this one's elements: itself when it is a root or sorts on its own.
    const Canvas& DrawingCanvas() const;
    RectTransform& GetRect() const;

    /// Every enabled canvas, roots and nested ones, in the order they were enabled.
    static std::span<Canvas* const> All() { return sCanvases; }

    void SetScaleFactor(float scale) { mScaleFactor = scale; }

    static void Describe(FieldTable<Canvas>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float mScaleFactor = 1;
    static inline std::vector<Canvas*> sCanvases;
};

} // namespace Engine
