/// Assets read whole from a content file that is not YAML: text (strings tables, JSON, XML) and raw
/// bytes (baked data). Other file kinds register their own importers with the catalogue.
#pragma once
#include "engine/scene/Asset.h"

#include <cstdint>
#include <vector>

namespace Engine {

class TextAsset final : public Asset {
public:
    std::string Text; ///< UTF-8, without a leading byte-order mark.
    static void Describe(FieldTable<TextAsset>& fields) {
        fields.Base<Asset>();
        fields.Add("Text", &TextAsset::Text);
    }
};

class BytesAsset final : public Asset {
public:
    std::vector<uint8_t> Bytes;
    static void Describe(FieldTable<BytesAsset>& fields) {
        fields.Base<Asset>();
        fields.Add("Bytes", &BytesAsset::Bytes);
    }
};

} // namespace Engine
