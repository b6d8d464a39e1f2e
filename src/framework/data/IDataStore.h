/// A named slot of a data manager: a template data object and, while the store is live, the
/// working copy made from it that the game reads and writes.
#pragma once
#include "engine/scene/Object.h"

namespace Vantle {

class IDataStore {
public:
    virtual ~IDataStore() = default;
    /// The working copy, or null.
    virtual Engine::Object* Instance() const = 0;
    virtual void CreateInstance() = 0;
    virtual void DestroyInstance() = 0;
    virtual void Update() = 0;
};

} // namespace Vantle
