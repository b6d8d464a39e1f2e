/// An answer gathered for one database field during a fetch: either a decoded value of the field's
/// own type, or JSON text that is read into the field when the refresh is applied.
#pragma once
#include "engine/core/fields/FieldTable.h"

#include <memory>
#include <string>

namespace Vantle {

class RequestValue {
public:
    template <class V>
    static RequestValue Of(V value) {
        RequestValue made;
        made.mType = &Engine::FieldTypeOf<V>();
        made.mValue = std::make_shared<V>(std::move(value));
        return made;
    }
    static RequestValue Json(std::string text) {
        RequestValue made;
        made.mJson = std::move(text);
        return made;
    }

    /// Sets `field` (a value of `type`). Throws when the value is of another type or the JSON
    /// does not read as the field's type.
    void ApplyTo(void* field, const Engine::FieldType& type) const;

private:
    const Engine::FieldType* mType = nullptr; ///< Null for JSON text.
    std::shared_ptr<const void> mValue;
    std::string mJson;
};

} // namespace Vantle
