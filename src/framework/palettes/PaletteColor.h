/// Applies a palette colour to the UI graphic (an image, a label) on its object when the object is
/// created.
#pragma once
#include "engine/scene/Component.h"
#include "framework/palettes/PaletteColorField.h"

namespace Vantle {

class PaletteColor : public Engine::Component {
public:
    PaletteColorField _paletteColor;

    static void Describe(Engine::FieldTable<PaletteColor>& fields);

protected:
    /// Without a graphic on the object, does nothing.
    void Awake() override;
};

} // namespace Vantle
