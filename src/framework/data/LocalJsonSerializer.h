/// Keeps a data object as a JSON object with one member per field of the game's types (those it
/// inherits from `Serializable` are configuration, not data), in a file under the data folder or
/// in a built-in text resource.
#pragma once
#include "framework/data/TextFileSerializer.h"

namespace Vantle {

class LocalJsonSerializer : public TextFileSerializer {
public:
    static void Describe(Engine::FieldTable<LocalJsonSerializer>& fields) {
        fields.Base<TextFileSerializer>();
    }

protected:
    std::string Write(const Serializable& serializable) const override;
    void Read(std::string_view text, Serializable& serializable) const override;
};

} // namespace Vantle
