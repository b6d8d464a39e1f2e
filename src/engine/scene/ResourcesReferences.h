/// References to catalogue assets by their paths, for values read and written outside the catalogue's
/// own loading: JSON files and YAML snippets that name assets.
#pragma once
#include "engine/core/fields/ContentReader.h"
#include "engine/core/fields/JsonFields.h"

namespace Engine {

class ResourcesReferences final : public JsonReferences, public ContentReferences {
public:
    /// The shared instance; it holds no state.
    static ResourcesReferences& Instance();

    /// An asset's catalogue path; an asset made at run time has none and is written as its name.
    std::string NameOf(const Object& target) override;
    /// The catalogue asset at `name` when it is of the referenced type, else null.
    Object* Find(std::string_view name, const ReferenceType& type) override;
    /// Sets the reference to the catalogue asset the node names; throws ContentError when there is
    /// none of the referenced type.
    void Resolve(void* handle, const ReferenceType& type, const ContentNode& node,
                 const std::string& fieldPath) override;
};

} // namespace Engine
