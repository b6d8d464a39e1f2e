/// Reads parsed content into objects through their field tables. A map sets only the fields it
/// names, so the same reader applies a template's values and then the overrides of its instances.
#pragma once
#include "engine/core/fields/ContentNode.h"
#include "engine/core/fields/FieldTable.h"

#include <span>

namespace Engine {

/// Where references in content go: the loader decides what a reference's text names and whether it
/// can be settled at once or only when everything it may name exists.
class ContentReferences {
public:
    virtual ~ContentReferences() = default;
    /// `handle` is a value of `type`; `node` is the scalar that names the target; `fieldPath` says
    /// where the handle sits in the object being read (see FieldPath.h).
    virtual void Resolve(void* handle, const ReferenceType& type, const ContentNode& node,
                         const std::string& fieldPath) = 0;
};

class ContentReader {
public:
    explicit ContentReader(ContentReferences* references = nullptr) : mReferences(references) {}

    /// Keys that a map may hold beside the fields (for instance "Type" or "Template").
    std::vector<std::string> ReservedKeys;

    /// Reads `node` into `value`; throws ContentError naming the node's file and line.
    void Read(const ContentNode& node, void* value, const FieldType& type) const;
    /// Sets the fields that the map names; unknown keys are errors unless reserved.
    void ReadFields(const ContentNode& map, void* object, const FieldTableBase& table) const;

    template <class T>
    void Read(const ContentNode& node, T& value) const {
        Read(node, &value, FieldTypeOf<T>());
    }

private:
    void ReadStruct(const ContentNode& node, void* object, const FieldTableBase& table, bool reserved) const;
    void ReadOwned(const ContentNode& node, void* value, const OwnedType& type) const;

    ContentReferences* mReferences;
    mutable std::string mPath; ///< Where the value being read sits, for references.
};

/// Throws ContentError at `where` for the first required field of `object` (or of any value nested in
/// it) that is unset: an empty reference, owned member, optional or string. `setLater` may name the
/// field paths of references that are settled elsewhere (inside a template, say).
void CheckRequiredFields(const void* object, const FieldTableBase& table, const ContentLocation& where,
                         const std::function<bool(const std::string& path)>& setLater = {});

} // namespace Engine
