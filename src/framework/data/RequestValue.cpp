#include "framework/data/RequestValue.h"

#include "engine/core/fields/FieldCopy.h"
#include "engine/core/fields/JsonFields.h"

#include <stdexcept>

namespace Vantle {

void RequestValue::ApplyTo(void* field, const Engine::FieldType& type) const {
    if (!mType) {
        Engine::FromJson(mJson, field, type);
        return;
    }
    // Field types are singletons, so one description is one type.
    if (mType != &type)
        throw std::invalid_argument("a " + mType->Name + " cannot fill a field of type " + type.Name);
    Engine::CopyValue(field, mValue.get(), type);
}

} // namespace Vantle
