/// The run-time description of one kind of field value: what every reader, writer and copier needs
/// to read and write a value through a `void*` without knowing its C++ type.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Object;
class FieldTableBase;

enum class FieldKind {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Struct,
    Sequence,
    Map,
    Optional,
    Reference,
    Owned
};

class FieldType {
public:
    FieldType(FieldKind kind, std::string name) : Kind(kind), Name(std::move(name)) {}
    FieldType(const FieldType&) = delete;
    FieldType& operator=(const FieldType&) = delete;
    virtual ~FieldType() = default;

    const FieldKind Kind;
    const std::string Name; ///< As error messages show it: "float", "list of Vector3", "ChargedGate".
};

class BoolType : public FieldType {
public:
    BoolType() : FieldType(FieldKind::Bool, "bool") {}
    virtual bool Get(const void* value) const = 0;
    virtual void Set(void* value, bool v) const = 0;
};

class IntegerType : public FieldType {
public:
    IntegerType(std::string name, bool isSigned, int bytes, int64_t min, uint64_t max)
        : FieldType(FieldKind::Integer, std::move(name)), Signed(isSigned), Bytes(bytes), Min(min), Max(max) {
    }
    const bool Signed;
    const int Bytes;    ///< 1, 2, 4 or 8.
    const int64_t Min;  ///< Smallest value the field holds.
    const uint64_t Max; ///< Largest value the field holds.
    bool Fits(int64_t v) const { return v >= Min && (v < 0 || static_cast<uint64_t>(v) <= Max); }
    bool Fits(uint64_t v) const { return v <= Max; }
    /// Signed fields read as int64; unsigned ones read as uint64 through `GetUnsigned`.
    virtual int64_t GetSigned(const void* value) const = 0;
    virtual uint64_t GetUnsigned(const void* value) const = 0;
    /// The value must fit (see `Fits`).
    virtual void SetSigned(void* value, int64_t v) const = 0;
    virtual void SetUnsigned(void* value, uint64_t v) const = 0;
};

class FloatType : public FieldType {
public:
    FloatType(std::string name, bool isDouble)
        : FieldType(FieldKind::Float, std::move(name)), IsDouble(isDouble) {}
    const bool IsDouble;
    virtual double Get(const void* value) const = 0;
    virtual void Set(void* value, double v) const = 0;
};

class StringType : public FieldType {
public:
    StringType() : FieldType(FieldKind::String, "string") {}
    virtual const std::string& Get(const void* value) const = 0;
    virtual void Set(void* value, std::string v) const = 0;
};

struct EnumValue {
    std::string Name;
    int64_t Value;
};

class EnumType : public FieldType {
public:
    using FieldType::FieldType;
    virtual int64_t Get(const void* value) const = 0;
    virtual void Set(void* value, int64_t v) const = 0;
    /// The named values in declaration order; empty when the enum only reads and writes as a number.
    virtual const std::vector<EnumValue>& Values() const = 0;

    const EnumValue* Find(std::string_view name) const {
        for (const EnumValue& v : Values())
            if (v.Name == name) return &v;
        return nullptr;
    }
    const EnumValue* Find(int64_t value) const {
        for (const EnumValue& v : Values())
            if (v.Value == value) return &v;
        return nullptr;
    }
};

class StructType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldTableBase& Table() const = 0;
};

/// Lists, fixed arrays and other indexed runs of one element type.
class SequenceType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Element() const = 0;
    /// Set for fixed arrays: they hold exactly this many elements.
    virtual std::optional<size_t> FixedSize() const = 0;
    virtual size_t Size(const void* value) const = 0;
    /// Empties the run and fills it with `count` default elements; fixed arrays only take their own size.
    virtual void Reset(void* value, size_t count) const = 0;
    virtual void* At(void* value, size_t index) const = 0;
    virtual const void* At(const void* value, size_t index) const = 0;
};

/// Maps from string keys, visited in their own order (insertion order for ordered maps).
class MapType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Element() const = 0;
    virtual size_t Size(const void* value) const = 0;
    virtual void Clear(void* value) const = 0;
    /// The value under `key`, default-made when it was absent.
    virtual void* Insert(void* value, const std::string& key) const = 0;
    virtual void ForEach(const void* value,
                         void (*visit)(void* context, const std::string& key, const void* element),
                         void* context) const = 0;

    template <class F>
    void Visit(const void* value, F&& f) const {
        ForEach(
            value,
            [](void* c, const std::string& key, const void* element) { (*static_cast<F*>(c))(key, element); },
            &f);
    }
};

class OptionalType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& Element() const = 0;
    virtual bool HasValue(const void* value) const = 0;
    virtual const void* Value(const void* value) const = 0;
    /// The held value, default-made when there was none.
    virtual void* Emplace(void* value) const = 0;
    virtual void ResetValue(void* value) const = 0;
};

/// A weak reference to an engine object: a scene object, a component or an asset.
class ReferenceType : public FieldType {
public:
    using FieldType::FieldType;
    /// The live target, or null when unset or destroyed.
    virtual Object* Get(const void* value) const = 0;
    /// Points the reference at `target`, which must be accepted (null clears it).
    virtual void Set(void* value, Object* target) const = 0;
    /// Whether `target` is of the referenced type.
    virtual bool Accepts(const Object* target) const = 0;
};

/// An owned polymorphic member (`std::unique_ptr<Base>`) whose value names a registered type.
class OwnedType : public FieldType {
public:
    using FieldType::FieldType;
    virtual std::type_index BaseType() const = 0;
    /// The most derived object and its dynamic type; null when empty.
    virtual void* Get(const void* value) const = 0;
    virtual std::type_index DynamicType(const void* value) const = 0;
    /// Takes ownership of `object` (a pointer to the base part of a new object), replacing the old one.
    virtual void Adopt(void* value, void* baseObject) const = 0;
    virtual void ResetValue(void* value) const = 0;
};

} // namespace Engine
