/// A baked sound's samples as a content asset: what a bank's sound plays.
#pragma once

#include "engine/audio/WavFile.h"
#include "engine/scene/Asset.h"

namespace Engine {

class SoundClip : public Asset {
public:
    /// Where the bake puts clips, under the baked content folder, and so their catalogue folder.
    static constexpr const char* Folder = "audio/clips";

    WavFile Data;

    /// Lets the catalogue read ".wav" files as clips. Safe to call more than once.
    static void RegisterImporter();

    static void Describe(FieldTable<SoundClip>& fields) { fields.Base<Asset>(); }
};

} // namespace Engine
