/// Copies values field by field through their tables: owned members are copied deeply, and each
/// reference is handed to the caller, who decides what the copy refers to.
#pragma once
#include "engine/core/fields/FieldTable.h"

namespace Engine {

class CopyReferences {
public:
    virtual ~CopyReferences() = default;
    /// What a copy of a reference to `original` refers to (the original itself when shared).
    virtual Object* Map(Object* original) = 0;
};

/// `destination` and `source` are values of `type`. Without `references`, references are copied as
/// they are. Owned members need their dynamic types registered; std::logic_error otherwise.
void CopyValue(void* destination, const void* source, const FieldType& type,
               CopyReferences* references = nullptr);
void CopyFields(void* destination, const void* source, const FieldTableBase& table,
                CopyReferences* references = nullptr);

template <class T>
void CopyFields(T& destination, const T& source, CopyReferences* references = nullptr) {
    CopyFields(&destination, &source, FieldTable<T>::Instance(), references);
}

} // namespace Engine
