/// Named palettes of numbered colour swatches, from which widgets and animation clips pick their
/// colours instead of typing them in.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"

#include <span>
#include <string>
#include <vector>

namespace Vantle {

class PaletteLibrary : public Engine::Asset {
public:
    class Swatch {
    public:
        /// The number lookups use; not necessarily the swatch's place in the list.
        int SwatchIndex() const { return _index; }
        const std::string& Name() const { return _name; }
        Engine::Color Color() const { return _color; }

        static void Describe(Engine::FieldTable<Swatch>& fields);

        int _index = 0;
        std::string _name;
        Engine::Color _color = Engine::Color::White();
    };

    class Palette {
    public:
        const std::string& Id() const { return _id; }
        std::span<const Swatch> Swatches() const { return _swatches; }

        static void Describe(Engine::FieldTable<Palette>& fields);

        std::string _id;
        std::vector<Swatch> _swatches;
    };

    std::span<const Palette> Palettes() const { return _palettes; }

    /// White unless found. An index not below the palette's swatch count is never found.
    bool TryGetColor(const std::string& paletteId, int swatchIndex, Engine::Color& color) const;
    /// By the swatch's exact name.
    bool TryGetColor(const std::string& paletteId, const std::string& swatchName, Engine::Color& color) const;
    /// Null unless found; unlike `TryGetColor`, any index is looked up.
    bool TryGetSwatch(const std::string& paletteId, int swatchIndex, const Swatch*& swatch) const;

    static void Describe(Engine::FieldTable<PaletteLibrary>& fields);

    std::vector<Palette> _palettes;

private:
    /// Built on the first lookup and kept: later changes to the palettes are not seen. The first
    /// palette with swatches wins an id; empty palettes are never found.
    const Palette* FindPalette(const std::string& paletteId) const;

    mutable Engine::OrderedMap<std::string, const Palette*> mPaletteMap;
    mutable bool mInitialized = false;
};

} // namespace Vantle
