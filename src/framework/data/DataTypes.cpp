/*
 * Enters the serializers, the palette types and the addressable resource interface into the
 * engine's registry under fixed names, once however often it is called.
 */
#include "framework/data/DataTypes.h"

#include "engine/scene/Template.h"
#include "framework/data/LocalJsonSerializer.h"
#include "framework/data/LocalPrefsSerializer.h"
#include "framework/data/PlayFabJsonSerializer.h"
#include "framework/palettes/PaletteColor.h"
#include "framework/resources/AddressableAssetResourceInterface.h"

namespace Vantle {

void RegisterDataTypes() {
    // The first call runs the lambda as the static's initializer; if a registration throws, the
    // static stays uninitialized and the next call starts again from the first one.
    static const bool registered = [] {
        Engine::RegisterAsset<LocalJsonSerializer>("LocalJsonSerializer");
        Engine::RegisterAsset<PlayFabJsonSerializer>("PlayFabJsonSerializer");
        Engine::RegisterAsset<LocalPrefsSerializer>("LocalPrefsSerializer");
        Engine::RegisterAsset<PaletteLibrary>("PaletteLibrary");
        Engine::RegisterAsset<AddressableAssetResourceInterface>("AddressableAssetResourceInterface");
        Engine::RegisterComponent<PaletteColor>("PaletteColor");
        return true;
    }();
    (void)registered;
}

} // namespace Vantle
