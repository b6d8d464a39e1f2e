/// A named, shared data asset: settings, styles, tables and templates that content sets up and
/// many objects refer to. Assets may refer to each other, in cycles too.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"

namespace Engine {

class Asset : public Object {
public:
    /// Where the catalogue found it ("ui/Buttons/Primary"); empty for assets made at run time
    /// (copies, baked data written by tools).
    std::string Path;

    /// Runs once the asset's fields are set and every asset it refers to exists: after it loads,
    /// and after a copy of it is made.
    virtual void OnEnable() {}
    /// Runs when a loaded asset or a copy is destroyed.
    virtual void OnDisable() {}

    static void Describe(FieldTable<Asset>&) {}

protected:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
    void OnDestroyRequested() override { OnDisable(); }
};

} // namespace Engine
