/*
 * Resolves a palette id and swatch index to a colour, and copies that colour into a graphic's tint
 * when the component awakes.
 */
#include "framework/palettes/PaletteColor.h"

#include "engine/ui/Graphic.h"

namespace Vantle {

void PaletteColorField::Describe(Engine::FieldTable<PaletteColorField>& fields) {
    fields.Add("PaletteLibrary", &PaletteColorField::_paletteLibrary);
    fields.Add("PaletteId", &PaletteColorField::_paletteId);
    fields.Add("SwatchIndex", &PaletteColorField::_swatchIndex);
}

Engine::Color PaletteColorField::GetColor() const {
    // After one success the id, index and library are no longer consulted, so changing them has no
    // effect.
    if (mHasCachedColor) return mCachedColor;
    Engine::Color color;
    if (const PaletteLibrary* library = _paletteLibrary.TryGet();
        library && library->TryGetColor(_paletteId, _swatchIndex, color)) {
        mCachedColor = color;
        mHasCachedColor = true;
        return color;
    }
    mHasCachedColor = false;
    mCachedColor = Engine::Color::White();
    return mCachedColor;
}

void PaletteColor::Describe(Engine::FieldTable<PaletteColor>& fields) {
    fields.Add("PaletteColor", &PaletteColor::_paletteColor);
}

void PaletteColor::Awake() {
    // The assignment converts the field through GetColor once; the tint does not follow later
    // changes.
    if (auto* graphic = GetComponent<Engine::Graphic>()) graphic->TintColor = _paletteColor;
}

} // namespace Vantle
