/// Writes and reads a `Serializable` somewhere: a JSON file, a built-in resource or the stored
/// preferences. Neither operation throws: failures are logged and the object keeps whatever state
/// it had reached.
#pragma once
#include "engine/scene/Asset.h"

namespace Vantle {

class Serializable;

class Serializer : public Engine::Asset {
public:
    virtual void Serialize(Serializable& serializable) = 0;
    virtual void Deserialize(Serializable& serializable) = 0;

    static void Describe(Engine::FieldTable<Serializer>&) {}

protected:
    Serializer() = default;
};

} // namespace Vantle
