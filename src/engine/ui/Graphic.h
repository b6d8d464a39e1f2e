/// Base of every UI element that draws: its colour, whether it takes hits, and the draw call the
/// canvas makes in hierarchy order.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class QuadBatcher;
class RectTransform;
class UISystem;

/// What a graphic needs while drawing: the batcher, the alpha of the groups above it and the
/// system's shared text resources.
struct UIDrawContext {
    QuadBatcher& Batcher;
    UISystem& System;
    float Alpha = 1;
};

class Graphic : public Component {
public:
    Color TintColor = Color::White();
    /// Multiplied in on top of TintColor; buttons drive it from their state.
    Color StateTint = Color::White();
    bool RaycastTarget = true;

    RectTransform& GetRect() const;
    /// TintColor × StateTint × alpha.
    Color DrawColor(float alpha) const;
    virtual void Draw(UIDrawContext& context) = 0;
    /// Runs for every graphic of a frame before any of it is drawn: a graphic that draws from a
    /// page the UI shares (the glyph atlas) puts what it needs there now, so that the page is
    /// complete and uploaded before the first batch of the frame goes out.
    virtual void PrepareDraw(UISystem& system) { (void)system; }

    static void Describe(FieldTable<Graphic>& fields);

protected:
    void Awake() override;
};

} // namespace Engine
