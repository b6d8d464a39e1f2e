/// A colour picked from a palette library by palette id and swatch index, set as data on widgets
/// and animation clips. The first successful lookup is kept for the field's life.
#pragma once
#include "framework/palettes/PaletteLibrary.h"

namespace Vantle {

class PaletteColorField {
public:
    Engine::Handle<PaletteLibrary> _paletteLibrary;
    std::string _paletteId;
    int _swatchIndex = 0;

    /// White while the colour cannot be found; the next conversion tries again.
    Engine::Color GetColor() const;
    operator Engine::Color() const { return GetColor(); }

    static void Describe(Engine::FieldTable<PaletteColorField>& fields);

private:
    mutable bool mHasCachedColor = false;
    mutable Engine::Color mCachedColor = Engine::Color::White();
};

} // namespace Vantle
