/// The list of a type's data fields, by name and in order, written once next to the type in its
/// `static void Describe(FieldTable<T>& fields)`. Content loading, JSON, the baked binary form,
/// cloning and data bindings all read and write values through it.
#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/fields/FieldType.h"

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

namespace Engine {

enum class FieldFlags : uint32_t {
    None = 0,
    /// Content must set it: a reference or owned member must not stay empty, an optional must hold a
    /// value and a string must not be empty once the object has loaded.
    Required = 1u << 0,
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class FieldInfo {
public:
    using TypeGetter = const FieldType& (*)();
    using Accessor = std::function<void*(void*)>;

    FieldInfo(std::string name, TypeGetter type, Accessor access, FieldFlags flags)
        : Name(std::move(name)), Flags(flags), mType(type), mAccess(std::move(access)) {}
    /// The same field reached through another accessor (a base's field seen from a derived type).
    FieldInfo(const FieldInfo& field, Accessor access) : FieldInfo(field) { mAccess = std::move(access); }

    std::string Name;
    FieldFlags Flags;
    bool Inherited = false; ///< Listed by a base type's table.

    bool Required() const { return HasFlag(Flags, FieldFlags::Required); }
    /// Resolved on first use, so a type may hold lists of itself.
    const FieldType& Type() const { return mType(); }
    void* Get(void* object) const { return mAccess(object); }
    const void* Get(const void* object) const { return mAccess(const_cast<void*>(object)); }

private:
    TypeGetter mType;
    Accessor mAccess;
};

class FieldTableBase {
public:
    FieldTableBase(const FieldTableBase&) = delete;
    FieldTableBase& operator=(const FieldTableBase&) = delete;
    virtual ~FieldTableBase() = default;

    const std::string& Name() const { return mName; }
    std::type_index Type() const { return mType; }
    /// Base types' fields first, then the type's own, each in the order listed.
    std::span<const FieldInfo> Fields() const { return mFields; }
    const FieldInfo* Find(std::string_view name) const;

    /// Small value types (vectors, colours) are written as a flow list of their fields in order;
    /// readers take that list or a map by field name.
    bool Compact = false;
    /// Optional text form of the whole value, tried for a scalar in content ("#FF8800" for a colour).
    bool (*ParseText)(std::string_view text, void* object) = nullptr;

    /// Hooks the type may declare as `OnBeforeSerialize()` and `OnAfterDeserialize()`.
    void BeforeWrite(const void* object) const {
        if (mBeforeWrite) mBeforeWrite(const_cast<void*>(object));
    }
    void AfterRead(void* object) const {
        if (mAfterRead) mAfterRead(object);
    }
    bool HasHooks() const { return mBeforeWrite || mAfterRead; }

    /// The `to` part of `object` when `to` is this type or a base listed with `Base<B>()`, else null.
    void* Upcast(void* object, std::type_index to) const;
    bool DerivesFrom(std::type_index base) const;

    /// Default construction and destruction, when the type allows them.
    bool CanCreate() const { return static_cast<bool>(mCreate); }
    void* Create() const { return mCreate ? mCreate() : nullptr; }
    void Destroy(void* object) const {
        if (object) mDestroy(object);
    }

protected:
    FieldTableBase(std::type_index type, std::string name) : mType(type), mName(std::move(name)) {}
    FieldInfo& AddField(FieldInfo field);
    void AddBase(const FieldTableBase& base, void* (*toBase)(void*));

    struct Upcaster {
        std::type_index To;
        std::function<void*(void*)> Cast;
    };

    std::type_index mType;
    std::string mName;
    std::vector<FieldInfo> mFields;
    std::vector<Upcaster> mUpcasts;
    void (*mBeforeWrite)(void*) = nullptr;
    void (*mAfterRead)(void*) = nullptr;
    void* (*mCreate)() = nullptr;
    void (*mDestroy)(void*) = nullptr;
};

template <class T>
class FieldTable;

/// The named values of an enum, listed by an ADL-found `void DescribeEnum(EnumTable<E>&)` (a hidden
/// friend for an enum nested in a class). Enums without one read and write as numbers only.
template <class E>
class EnumTable {
public:
    void Add(std::string name, E value) { Values.push_back({std::move(name), static_cast<int64_t>(value)}); }
    std::vector<EnumValue> Values;
};

namespace FieldDetail {
std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(std::type_index type);
} // namespace FieldDetail

template <class V>
struct FieldTypeTraits; // specialised below for every supported field kind

/// The run-time description of a field value type.
template <class V>
const FieldType& FieldTypeOf() {
    return FieldTypeTraits<V>::Get();
}

template <class T>
concept MemberDescribed = requires(FieldTable<T>& fields) {
    T::Describe(fields);
};
template <class T>
concept FreeDescribed = requires(FieldTable<T>& fields) {
    DescribeFields(fields);
};
/// A type with a field table: a member `Describe` or an ADL-found `DescribeFields`.
template <class T>
concept Described = std::is_class_v<T> &&(MemberDescribed<T> || FreeDescribed<T>);

template <class T>
class FieldTable final : public FieldTableBase {
public:
    static const FieldTable& Instance() {
        static const FieldTable table;
        return table;
    }

    /// Lists a field; `member` may belong to a base of T.
    template <class V, class C>
    requires std::is_base_of_v<C, T> FieldInfo& Add(std::string name, V C::*member,
                                                    FieldFlags flags = FieldFlags::None) {
        auto access = [member](void* object) -> void* {
            return &(static_cast<C&>(*static_cast<T*>(object)).*member);
        };
        return AddField(FieldInfo(std::move(name), &FieldTypeOf<V>, std::move(access), flags));
    }

    /// Lists the fields of base B first and lets owned members of type `B` hold a T.
    template <class B>
    requires std::is_base_of_v<B, T> && Described<B>
    void Base() {
        AddBase(FieldTable<B>::Instance(),
                [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
    }

private:
    FieldTable() : FieldTableBase(typeid(T), FieldDetail::ReadableTypeName(typeid(T))) {
        mUpcasts.push_back({typeid(T), [](void* o) { return o; }});
        if constexpr (requires(T & t) { t.OnBeforeSerialize(); })
            mBeforeWrite = [](void* o) { static_cast<T*>(o)->OnBeforeSerialize(); };
        if constexpr (requires(T & t) { t.OnAfterDeserialize(); })
            mAfterRead = [](void* o) { static_cast<T*>(o)->OnAfterDeserialize(); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            mCreate = []() -> void* { return new T(); };
            mDestroy = [](void* o) { delete static_cast<T*>(o); };
        }
        // A registered type without fields of its own (a marker component, say) needs no Describe.
        if constexpr (MemberDescribed<T>)
            T::Describe(*this);
        else if constexpr (FreeDescribed<T>)
            DescribeFields(*this);
    }
};

// The value types of the engine's maths; declared here so that fields of these types just work.
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Bounds;
struct Matrix4x4;
void DescribeFields(FieldTable<Vector2>& fields);
void DescribeFields(FieldTable<Vector3>& fields);
void DescribeFields(FieldTable<Vector4>& fields);
void DescribeFields(FieldTable<Quaternion>& fields);
void DescribeFields(FieldTable<Color>& fields);
void DescribeFields(FieldTable<Bounds>& fields);
void DescribeFields(FieldTable<Matrix4x4>& fields);
// Curves' enums are named here, beside the curve, so every file sees the same names.
void DescribeEnum(EnumTable<Keyframe::WeightedModes>& values);
void DescribeEnum(EnumTable<AnimationCurve::WrapModes>& values);
void DescribeFields(FieldTable<Keyframe>& fields);
void DescribeFields(FieldTable<AnimationCurve>& fields);

} // namespace Engine

#include "engine/core/fields/FieldTypeTraits.h"
