/*
 * Finds colours and swatches by palette id, then by swatch number or name. Each lookup goes
 * through FindPalette, which builds the id map on first use, and then scans that palette's
 * swatches in list order, so the first of several equal numbers or names wins.
 */
#include "framework/palettes/PaletteLibrary.h"

namespace Vantle {

void PaletteLibrary::Swatch::Describe(Engine::FieldTable<Swatch>& fields) {
    fields.Add("Index", &Swatch::_index);
    fields.Add("Name", &Swatch::_name);
    fields.Add("Color", &Swatch::_color);
}

void PaletteLibrary::Palette::Describe(Engine::FieldTable<Palette>& fields) {
    fields.Add("Id", &Palette::_id);
    fields.Add("Swatches", &Palette::_swatches);
}

void PaletteLibrary::Describe(Engine::FieldTable<PaletteLibrary>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Palettes", &PaletteLibrary::_palettes);
}

const PaletteLibrary::Palette* PaletteLibrary::FindPalette(const std::string& paletteId) const {
    if (!mInitialized) {
        // The map holds pointers into _palettes, so that vector must not be resized or reassigned
        // once a lookup has run.
        mPaletteMap.clear();
        for (const Palette& palette : _palettes)
            if (!palette._swatches.empty()) mPaletteMap.try_emplace(palette._id, &palette);
        mInitialized = true;
    }
    // An empty id means no palette was chosen, and it fails even if a palette with an empty id is
    // in the map.
    if (paletteId.empty()) return nullptr;
    auto found = mPaletteMap.find(paletteId);
    return found == mPaletteMap.end() ? nullptr : found->second;
}

bool PaletteLibrary::TryGetColor(const std::string& paletteId, int swatchIndex, Engine::Color& color) const {
    color = Engine::Color::White();
    const Palette* palette = FindPalette(paletteId);
    // The bound is the count, not the highest number: with three swatches numbered 1, 2 and 3,
    // index 3 fails here although TryGetSwatch finds it.
    if (!palette || swatchIndex >= static_cast<int>(palette->_swatches.size())) return false;
    for (const Swatch& swatch : palette->_swatches)
        if (swatch._index == swatchIndex) {
            color = swatch._color;
            return true;
        }
    return false;
}

bool PaletteLibrary::TryGetColor(const std::string& paletteId, const std::string& swatchName,
                                 Engine::Color& color) const {
    // Set before the search, so the caller's previous colour is overwritten on failure too.
    color = Engine::Color::White();
    const Palette* palette = FindPalette(paletteId);
    if (!palette) return false;
    for (const Swatch& swatch : palette->_swatches)
        if (swatch._name == swatchName) {
            color = swatch._color;
            return true;
        }
    return false;
}

bool PaletteLibrary::TryGetSwatch(const std::string& paletteId, int swatchIndex,
                                  const Swatch*& swatch) const {
    swatch = nullptr;
    const Palette* palette = FindPalette(paletteId);
    if (!palette) return false;
    for (const Swatch& candidate : palette->_swatches)
        if (candidate._index == swatchIndex) {
            // The pointer refers to the library's own swatch and lasts only as long as that list
            // is left unchanged.
            swatch = &candidate;
            return true;
        }
    return false;
}

} // namespace Vantle
