/// How each C++ field type maps onto a `FieldType`: scalars, enums, described structs, lists, fixed
/// arrays, string-keyed maps, optionals, weak handles and owned polymorphic members.
#pragma once
#include "engine/core/fields/FieldTable.h"

#include <array>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

namespace FieldDetail {

// The implementations below cast the `void*` straight to the C++ type, so the caller must pass the
// address of exactly that type; the cast itself checks nothing at run time.
struct BoolImpl final : BoolType {
    bool Get(const void* v) const override { return *static_cast<const bool*>(v); }
    void Set(void* v, bool b) const override { *static_cast<bool*>(v) = b; }
};

// The name comes from sign and width, not from the C++ spelling: a 4-byte signed type is "int32",
// a 2-byte unsigned one "uint16".
template <class I>
std::string IntegerName() {
    return std::string(std::is_signed_v<I> ? "int" : "uint") + std::to_string(sizeof(I) * 8);
}

template <class I>
struct IntegerImpl final : IntegerType {
    // These limits are what Fits checks against: for an 8-bit unsigned field Min is 0 and Max is
    // 255, so -1 and 256 are refused.
    IntegerImpl()
        : IntegerType(IntegerName<I>(), std::is_signed_v<I>, sizeof(I),
                      static_cast<int64_t>(std::numeric_limits<I>::min()),
                      static_cast<uint64_t>(std::numeric_limits<I>::max())) {}
    int64_t GetSigned(const void* v) const override {
        return static_cast<int64_t>(*static_cast<const I*>(v));
    }
    uint64_t GetUnsigned(const void* v) const override {
        return static_cast<uint64_t>(*static_cast<const I*>(v));
    }
    // The cast does not check the range; a value that skipped Fits would be cut down, 300 becoming
    // 44 in an 8-bit unsigned field.
    void SetSigned(void* v, int64_t x) const override { *static_cast<I*>(v) = static_cast<I>(x); }
    void SetUnsigned(void* v, uint64_t x) const override { *static_cast<I*>(v) = static_cast<I>(x); }
};

template <class F>
struct FloatImpl final : FloatType {
    FloatImpl() : FloatType(std::is_same_v<F, float> ? "float" : "double", std::is_same_v<F, double>) {}
    double Get(const void* v) const override { return static_cast<double>(*static_cast<const F*>(v)); }
    void Set(void* v, double x) const override { *static_cast<F*>(v) = static_cast<F>(x); }
};

struct StringImpl final : StringType {
    const std::string& Get(const void* v) const override { return *static_cast<const std::string*>(v); }
    void Set(void* v, std::string s) const override { *static_cast<std::string*>(v) = std::move(s); }
};

template <class E>
struct EnumImpl final : EnumType {
    EnumImpl() : EnumType(FieldKind::Enum, ReadableTypeName(typeid(E))) {
        // DescribeEnum is looked up at compile time through its argument; an enum without one
        // leaves mValues empty and so has only numbers.
        if constexpr (requires(EnumTable<E> & t) { DescribeEnum(t); }) {
            EnumTable<E> table;
            DescribeEnum(table);
            mValues = std::move(table.Values);
        }
    }
    int64_t Get(const void* v) const override { return static_cast<int64_t>(*static_cast<const E*>(v)); }
    // The number is stored whether it is named or not; a reader that wants only listed values must
    // ask Find first.
    void Set(void* v, int64_t x) const override { *static_cast<E*>(v) = static_cast<E>(x); }
    const std::vector<EnumValue>& Values() const override { return mValues; }

private:
    std::vector<EnumValue> mValues;
};

template <class T>
struct StructImpl final : StructType {
    // Only the name is taken here, without visiting the fields. A list builds its element's
    // description first, so for a struct that holds a list of itself, visiting them would enter a
    // static that is still being built.
    StructImpl() : StructType(FieldKind::Struct, ReadableTypeName(typeid(T))) {}
    const FieldTableBase& Table() const override { return FieldTable<T>::Instance(); }
};

template <class E>
struct VectorImpl final : SequenceType {
    VectorImpl() : SequenceType(FieldKind::Sequence, "list of " + FieldTypeOf<E>().Name) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    std::optional<size_t> FixedSize() const override { return std::nullopt; }
    size_t Size(const void* v) const override { return static_cast<const std::vector<E>*>(v)->size(); }
    void Reset(void* v, size_t n) const override {
        auto& list = *static_cast<std::vector<E>*>(v);
        // Clearing first makes every element a fresh default; resize alone would keep the old
        // values of the first elements. Pointers from an earlier At are invalid afterwards.
        list.clear();
        list.resize(n);
    }
    void* At(void* v, size_t i) const override { return &(*static_cast<std::vector<E>*>(v))[i]; }
    const void* At(const void* v, size_t i) const override {
        return &(*static_cast<const std::vector<E>*>(v))[i];
    }
};

// vector<bool> packs its bits, so its elements have no address: it is not a field type.
template <>
struct VectorImpl<bool>;

template <class E, size_t N>
struct ArrayImpl final : SequenceType {
    ArrayImpl()
        : SequenceType(FieldKind::Sequence, "array of " + std::to_string(N) + " " + FieldTypeOf<E>().Name) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    std::optional<size_t> FixedSize() const override { return N; }
    size_t Size(const void*) const override { return N; }
    // The count is ignored because the array cannot change size, so a caller must compare its
    // count with FixedSize itself. Assigning {} sets every element to its default.
    void Reset(void* v, size_t) const override { *static_cast<std::array<E, N>*>(v) = {}; }
    void* At(void* v, size_t i) const override { return &(*static_cast<std::array<E, N>*>(v))[i]; }
    const void* At(const void* v, size_t i) const override {
        return &(*static_cast<const std::array<E, N>*>(v))[i];
    }
};

/// A built-in array `E value[N]`.
template <class E, size_t N>
struct CArrayImpl final : SequenceType {
    CArrayImpl()
        : SequenceType(FieldKind::Sequence, "array of " + std::to_string(N) + " " + FieldTypeOf<E>().Name) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    std::optional<size_t> FixedSize() const override { return N; }
    size_t Size(const void*) const override { return N; }
    void Reset(void* v, size_t) const override { std::fill_n(static_cast<E*>(v), N, E{}); }
    // The array's address is also that of element 0, so a pointer to the field serves as an E* and
    // `i` steps by whole elements.
    void* At(void* v, size_t i) const override { return static_cast<E*>(v) + i; }
    const void* At(const void* v, size_t i) const override { return static_cast<const E*>(v) + i; }
};

template <class M>
struct MapImpl final : MapType {
    using E = typename M::mapped_type;
    MapImpl() : MapType(FieldKind::Map, "map of " + FieldTypeOf<E>().Name) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    size_t Size(const void* v) const override { return static_cast<const M*>(v)->size(); }
    void Clear(void* v) const override { static_cast<M*>(v)->clear(); }
    void* Insert(void* v, const std::string& key) const override {
        auto& map = *static_cast<M*>(v);
        // try_emplace leaves an existing entry alone, so inserting a key twice returns the first
        // element with its contents. Use the pointer before the next insertion, as some maps move
        // their elements when they grow.
        auto it = map.try_emplace(key).first;
        // tsl's ordered map hands out const iterators; its values stay writable through value().
        if constexpr (requires { it.value(); })
            return &it.value();
        else
            return &it->second;
    }
    void ForEach(const void* v, void (*visit)(void*, const std::string&, const void*),
                 void* context) const override {
        for (const auto& [key, element] : *static_cast<const M*>(v))
            visit(context, key, &element);
    }
};

template <class E>
struct OptionalImpl final : OptionalType {
    OptionalImpl() : OptionalType(FieldKind::Optional, "optional " + FieldTypeOf<E>().Name) {}
    const FieldType& Element() const override { return FieldTypeOf<E>(); }
    bool HasValue(const void* v) const override {
        return static_cast<const std::optional<E>*>(v)->has_value();
    }
    // Dereferences without a check, so HasValue must have returned true.
    const void* Value(const void* v) const override { return &**static_cast<const std::optional<E>*>(v); }
    void* Emplace(void* v) const override {
        auto& o = *static_cast<std::optional<E>*>(v);
        // A held value is kept: the path lookup relies on this to get a writable pointer without
        // disturbing the contents.
        if (!o) o.emplace();
        return &*o;
    }
    void ResetValue(void* v) const override { static_cast<std::optional<E>*>(v)->reset(); }
};

template <class B>
struct OwnedImpl final : OwnedType {
    OwnedImpl() : OwnedType(FieldKind::Owned, "owned " + ReadableTypeName(typeid(B))) {}
    std::type_index BaseType() const override { return typeid(B); }
    void* Get(const void* v) const override {
        const auto& p = *static_cast<const std::unique_ptr<B>*>(v);
        // dynamic_cast to void* gives the start of the most derived object, which is what the
        // accessors of the dynamic type's table expect. With several bases the B part may lie at
        // an offset, and p.get() would then be the wrong address.
        return p ? dynamic_cast<void*>(const_cast<std::remove_const_t<B>*>(p.get())) : nullptr;
    }
    std::type_index DynamicType(const void* v) const override {
        const auto& p = *static_cast<const std::unique_ptr<B>*>(v);
        return p ? std::type_index(typeid(*p)) : std::type_index(typeid(void));
    }
    void Adopt(void* v, void* base) const override {
        // `base` must point to the B part, because a cast from void* cannot adjust the address;
        // FieldTableBase::Upcast to BaseType() produces that pointer. The old object is deleted
        // through B*, so B needs a virtual destructor when derived objects are held.
        static_cast<std::unique_ptr<B>*>(v)->reset(static_cast<B*>(base));
    }
    void ResetValue(void* v) const override { static_cast<std::unique_ptr<B>*>(v)->reset(); }
};

template <class H>
struct HandleImpl final : ReferenceType {
    using Target = std::remove_pointer_t<decltype(std::declval<const H&>().TryGet())>;
    HandleImpl() : ReferenceType(FieldKind::Reference, "reference to " + ReadableTypeName(typeid(Target))) {}
    Object* Get(const void* v) const override {
        Target* target = static_cast<const H*>(v)->TryGet();
        return target ? static_cast<Object*>(target) : nullptr;
    }
    // Null clears the handle. A target of another type also ends up as null, since the
    // dynamic_cast fails, so call Accepts first to tell the two apart.
    void Set(void* v, Object* target) const override {
        *static_cast<H*>(v) = H(target ? dynamic_cast<Target*>(target) : nullptr);
    }
    // False for null as well, so clearing a reference has to bypass this check.
    bool Accepts(const Object* target) const override {
        return dynamic_cast<const Target*>(target) != nullptr;
    }
};

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
// Matches only the default deleter, the form that OwnedImpl casts to.
template <class E>
struct IsUniquePtr<std::unique_ptr<E>> : std::true_type {};

// Ordered and unordered maps are recognised alike by what they can do. MapImpl::Insert calls
// try_emplace with the key alone, so the mapped type must be default-constructible.
template <class M>
concept StringKeyedMap = std::same_as<typename M::key_type, std::string> &&
    requires(M& m, const std::string& k) {
    typename M::mapped_type;
    m.try_emplace(k);
    m.clear();
};

/// A weak handle to an engine object: it names its target type and reads its target without throwing.
template <class H>
concept WeakHandle = requires(const H& h) {
    { h.TryGet() } -> std::same_as<std::remove_pointer_t<decltype(h.TryGet())>*>;
    // Asking for LifeBlock() as well keeps out a class that merely happens to have a TryGet
    // returning a pointer.
    h.LifeBlock();
};

template <class V>
const FieldType& Single() {
    // One shared description per type, built on first use and kept until the program ends, so
    // references to it may be stored. Initialisation of a local static is thread-safe.
    static const V type;
    return type;
}

} // namespace FieldDetail

// FieldTypeTraits has no general definition, so a field whose type matches none of these
// specialisations fails to compile. A type that met two unrelated constraints would be ambiguous.
template <class V>
requires std::same_as<V, bool>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::BoolImpl>(); }
};
// bool is integral in C++, so it is excluded here to reach BoolImpl.
template <class V>
requires std::integral<V> &&(!std::same_as<V, bool>)struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::IntegerImpl<V>>(); }
};
template <class V>
requires std::floating_point<V>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::FloatImpl<V>>(); }
};
template <class V>
requires std::same_as<V, std::string>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::StringImpl>(); }
};
template <class V>
requires std::is_enum_v<V>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::EnumImpl<V>>(); }
};
template <class V>
requires Described<V>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::StructImpl<V>>(); }
};
template <class V>
requires FieldDetail::IsStdVector<V>::value struct FieldTypeTraits<V> {
    static const FieldType& Get() {
        return FieldDetail::Single<FieldDetail::VectorImpl<typename V::value_type>>();
    }
};
template <class V>
requires FieldDetail::IsStdArray<V>::value struct FieldTypeTraits<V> {
    static const FieldType& Get() {
        return FieldDetail::Single<FieldDetail::ArrayImpl<typename V::value_type, std::tuple_size_v<V>>>();
    }
};
// Only one-dimensional arrays match: float[4] does, while float[4][4] has rank 2 and does not.
template <class V>
requires std::is_bounded_array_v<V> &&(std::rank_v<V> == 1) struct FieldTypeTraits<V> {
    static const FieldType& Get() {
        return FieldDetail::Single<FieldDetail::CArrayImpl<std::remove_extent_t<V>, std::extent_v<V>>>();
    }
};
// A map class with its own field table is treated as a struct; without the exclusion it would
// match two specialisations.
template <class V>
requires FieldDetail::StringKeyedMap<V> &&(!Described<V>)struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::MapImpl<V>>(); }
};
template <class V>
requires FieldDetail::IsOptional<V>::value struct FieldTypeTraits<V> {
    static const FieldType& Get() {
        return FieldDetail::Single<FieldDetail::OptionalImpl<typename V::value_type>>();
    }
};
// The pointee must have a virtual function, because OwnedImpl finds the real object and its type
// with dynamic_cast and typeid.
template <class V>
requires FieldDetail::IsUniquePtr<V>::value && std::is_polymorphic_v<typename V::element_type>
struct FieldTypeTraits<V> {
    static const FieldType& Get() {
        return FieldDetail::Single<FieldDetail::OwnedImpl<typename V::element_type>>();
    }
};
template <class V>
requires FieldDetail::WeakHandle<V>
struct FieldTypeTraits<V> {
    static const FieldType& Get() { return FieldDetail::Single<FieldDetail::HandleImpl<V>>(); }
};

} // namespace Engine
