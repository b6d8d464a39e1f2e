/// Keeps a data object's string, float and int fields in the shared preferences, each under the
/// key "<file name>.<field name>".
#pragma once
#include "framework/data/Serializer.h"

namespace Vantle {

class LocalPrefsSerializer : public Serializer {
public:
    /// Stops at the first field of another type, with the fields before it already stored.
    void Serialize(Serializable& serializable) override;
    /// Fields without a stored key become the empty string or 0.
    void Deserialize(Serializable& serializable) override;

    static void Describe(Engine::FieldTable<LocalPrefsSerializer>& fields) { fields.Base<Serializer>(); }
};

} // namespace Vantle
