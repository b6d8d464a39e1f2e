/// Keeps a data object as a JSON object whose members are strings, each holding the JSON text of
/// one field's value, as the backend stores data values.
#pragma once
#include "framework/data/TextFileSerializer.h"

namespace Vantle {

class PlayFabJsonSerializer : public TextFileSerializer {
public:
    static void Describe(Engine::FieldTable<PlayFabJsonSerializer>& fields) {
        fields.Base<TextFileSerializer>();
    }

protected:
    std::string Write(const Serializable& serializable) const override;
    /// Members that name no field of the object are skipped.
    void Read(std::string_view text, Serializable& serializable) const override;
};

} // namespace Vantle
