/*
 * Keeps a list of the enabled canvases and answers which canvas draws a given one by climbing its
 * parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed twice; OnDisable takes the pointer out again.
    if (std::find(sCanvases.begin(), sCanvases.end(), this) == sCanvases.end()) sCanvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(sCanvases, this);
}

Canvas* Canvas::ParentCanvas() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRoot() const {
    return ParentCanvas() == nullptr;
}

const Canvas& Canvas::DrawingCanvas() const {
    const Canvas* canvas = this;
    // Climbs until a canvas sorts on its own or has no parent, so a root returns itself whatever
    // its OverrideSorting says.
    while (!canvas->OverrideSorting) {
        const Canvas* parent = canvas->ParentCanvas();
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

RectTransform& Canvas::GetRect() const {
    return *GetComponent<RectTransform>();
}

void Canvas::Describe(FieldTable<Canvas>& fields) {
    fields.Add("SortOrder", &Canvas::SortOrder);
    fields.Add("OverrideSorting", &Canvas::OverrideSorting);
}

} // namespace Engine
