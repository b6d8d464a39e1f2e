/*
 * Turns values into a compact little-endian byte stream and back, guided by field descriptions
 * instead of code per type. WriteBinary and ReadBinary switch on the type's kind and recurse
 * through structs, containers and owned objects, so for each kind both must handle the same bytes
 * in the same order. Field names are not stored; LayoutHash digests them with the type names and
 * kinds so that two layouts can be compared. Counts are checked against the bytes left before
 * storage is sized, and a read that throws can leave its target partly filled.
 */
#include "engine/core/fields/BinaryFields.h"

#include "engine/core/fields/TypeRegistry.h"

#include <bit>
#include <cstring>
#include <set>

namespace Engine {

// Low byte first on any machine: 0x0102 in 2 bytes becomes 02 01. bytes must not exceed 8, as a
// shift by 64 or more is undefined.
void BinaryWriter::Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        Bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void BinaryWriter::F32(float v) {
    // Stores the bit pattern, so negative zero and infinities come back exactly.
    U32(std::bit_cast<uint32_t>(v));
}

void BinaryWriter::F64(double v) {
    U64(std::bit_cast<uint64_t>(v));
}

void BinaryWriter::VarUInt(uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit set while more follow. 300 becomes AC
    // 02: the low seven bits 2C plus 80, then 300 >> 7 = 2.
    while (v >= 0x80) {
        Bytes.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    Bytes.push_back(static_cast<uint8_t>(v));
}

void BinaryWriter::VarInt(int64_t v) {
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. v >> 63 is all ones for a negative v and zero otherwise.
    VarUInt((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

void BinaryWriter::String(std::string_view s) {
    // The length counts bytes, not characters, and there is no terminator, so zero bytes inside
    // the text survive.
    VarUInt(s.size());
    Bytes.insert(Bytes.end(), s.begin(), s.end());
}

void BinaryReader::Need(size_t count) {
    // Compares with what is left instead of adding to the offset, so a huge count cannot wrap
    // around. Callers read straight afterwards and rely on Fail not returning.
    if (count > Remaining())
        Fail("the data ends early (" + std::to_string(count) + " bytes needed, " +
             std::to_string(Remaining()) + " left)");
}

uint8_t BinaryReader::U8() {
    Need(1);
    return mBytes[mOffset++];
}

uint64_t BinaryReader::Fixed(int bytes) {
    // The whole width is checked first, so a short read throws without moving the offset.
    Need(static_cast<size_t>(bytes));
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(mBytes[mOffset++]) << (8 * i);
    return v;
}

float BinaryReader::F32() {
    return std::bit_cast<float>(U32());
}

double BinaryReader::F64() {
    return std::bit_cast<double>(U64());
}

uint64_t BinaryReader::VarUInt() {
    uint64_t v = 0;
    // shift runs 0, 7, ... 63, which allows ten bytes, enough for 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
        uint8_t b = U8();
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return v;
    }
    Fail("a number runs over ten bytes");
}

int64_t BinaryReader::VarInt() {
    uint64_t z = VarUInt();
    // Undoes the folding in VarInt's writer: 3 gives 1 with the low bit set, and 1 xor all ones is
    // -2.
    return static_cast<int64_t>((z >> 1) ^ (0 - (z & 1)));
}

std::string BinaryReader::String() {
    // Each character takes one byte, so the length is held to the bytes left before the string is
    // allocated.
    size_t size = Count(1);
    std::span<const uint8_t> bytes = Raw(size);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> BinaryReader::Raw(size_t count) {
    Need(count);
    // A view into the reader's own data, not a copy; it must not outlive that data.
    std::span<const uint8_t> bytes = mBytes.subspan(mOffset, count);
    mOffset += count;
    return bytes;
}

// minBytes is the least one item can take. With 100 bytes left and minBytes 4, a count above 25 is
// refused, so a damaged count cannot cause a huge allocation.
size_t BinaryReader::Count(size_t minBytes) {
    // Kept so the error points at the start of the number, not past it.
    size_t at = mOffset;
    uint64_t count = VarUInt();
    // Items that take no bytes cannot be checked against the rest of the data: cap them instead.
    uint64_t limit = minBytes == 0 ? 1u << 16 : Remaining() / minBytes;
    if (count > limit)
        throw BinaryFormatError(at,
                                "a count of " + std::to_string(count) + " is more than the data can hold");
    return static_cast<size_t>(count);
}

size_t BinaryReader::Index(size_t limit, std::string_view what) {
    size_t at = mOffset;
    uint64_t index = VarUInt();
    // limit is exclusive, so a limit of 0 refuses every index.
    if (index >= limit)
        throw BinaryFormatError(at, std::string(what) + " " + std::to_string(index) + " is out of range (" +
                                        std::to_string(limit) + ")");
    return static_cast<size_t>(index);
}

namespace {

/// The fewest bytes a value of the type can take, to bound counts before allocating.
size_t MinSize(const FieldType& type, int depth = 0) {
    switch (type.Kind) {
    case FieldKind::Integer:
        return static_cast<size_t>(static_cast<const IntegerType&>(type).Bytes);
    case FieldKind::Float:
        return static_cast<const FloatType&>(type).IsDouble ? 8 : 4;
    case FieldKind::Struct: {
        // Giving up with 0 ends deep recursion, and 0 is still a true minimum: the sum only comes
        // out smaller.
        if (depth > 8) return 0;
        size_t sum = 0;
        for (const FieldInfo& field : static_cast<const StructType&>(type).Table().Fields())
            sum += MinSize(field.Type(), depth + 1);
        return sum;
    }
    case FieldKind::Sequence: {
        const auto& sequence = static_cast<const SequenceType&>(type);
        // A fixed-size sequence stores no count, so its elements make up its whole size. Others
        // may be empty and then take one byte, for the count.
        return sequence.FixedSize() ? *sequence.FixedSize() * MinSize(sequence.Element(), depth + 1) : 1;
    }
    default:
        // The remaining kinds start with a flag, a length or a variable-length number, each at
        // least one byte.
        return 1;
    }
}

/// Bytes per element when a run of `element` values is stored exactly as it lies in memory (numbers
/// only, little-endian, no padding, no hooks), judged from two neighbouring elements; else 0.
size_t PlainStride(const FieldType& element, const void* first, const void* second);

// Returns 0 as soon as one part is stored differently from memory. Three adjacent floats give 12;
// a one-byte integer followed by a float aligned to 4 gives 0, because the float is not at offset
// 1. Flags and enums also give 0: flags need checking on read, and enums are stored with variable
// length.
size_t PlainSize(const FieldType& type, const uint8_t* base, const uint8_t* at) {
    switch (type.Kind) {
    case FieldKind::Integer:
        return static_cast<size_t>(static_cast<const IntegerType&>(type).Bytes);
    case FieldKind::Float:
        return static_cast<const FloatType&>(type).IsDouble ? 8 : 4;
    case FieldKind::Struct: {
        const FieldTableBase& table = static_cast<const StructType&>(type).Table();
        // A block copy would skip the hooks, which have to run for each object.
        if (table.HasHooks() || table.Fields().empty()) return 0;
        size_t size = 0;
        for (const FieldInfo& field : table.Fields()) {
            auto* where = static_cast<const uint8_t*>(field.Get(static_cast<const void*>(at)));
            if (where != at + size) return 0;
            size_t part = PlainSize(field.Type(), base, where);
            if (part == 0) return 0;
            size += part;
        }
        return size;
    }
    default:
        return 0;
    }
}

size_t PlainStride(const FieldType& element, const void* first, const void* second) {
    // Elsewhere memory order differs from the stream, so elements go one by one and the bytes stay
    // the same.
    if constexpr (std::endian::native != std::endian::little) return 0;
    auto* a = static_cast<const uint8_t*>(first);
    auto* b = static_cast<const uint8_t*>(second);
    size_t size = PlainSize(element, a, a);
    // Catches padding at the end of an element: a double and a float make 12 plain bytes, but
    // elements usually lie 16 apart.
    return size != 0 && b == a + size ? size : 0;
}

void WriteStruct(BinaryWriter& out, const void* object, const FieldTableBase& table,
                 BinaryReferences* references) {
    // Runs before any field is read, so the fields are written as the hook leaves them.
    table.BeforeWrite(object);
    for (const FieldInfo& field : table.Fields())
        WriteBinary(out, field.Get(object), field.Type(), references);
}

void ReadStruct(BinaryReader& in, void* object, const FieldTableBase& table, BinaryReferences* references) {
    for (const FieldInfo& field : table.Fields())
        ReadBinary(in, field.Get(object), field.Type(), references);
    // Runs once all fields are filled; if one of them throws, the hook is skipped.
    table.AfterRead(object);
}

} // namespace

// value must really have the given type, because the casts are unchecked. If this throws, the
// bytes already written stay in out.
void WriteBinary(BinaryWriter& out, const void* value, const FieldType& type, BinaryReferences* references) {
    switch (type.Kind) {
    case FieldKind::Bool:
        out.U8(static_cast<const BoolType&>(type).Get(value) ? 1 : 0);
        return;
    case FieldKind::Integer: {
        const auto& integer = static_cast<const IntegerType&>(type);
        // Signed numbers go out as raw bits too: -2 in one byte is FE. ReadBinary restores the
        // sign.
        out.Fixed(integer.GetUnsigned(value), integer.Bytes);
        return;
    }
    case FieldKind::Float: {
        const auto& number = static_cast<const FloatType&>(type);
        if (number.IsDouble)
            out.F64(number.Get(value));
        else
            out.F32(static_cast<float>(number.Get(value)));
        return;
    }
    case FieldKind::String:
        out.String(static_cast<const StringType&>(type).Get(value));
        return;
    case FieldKind::Enum:
        out.VarInt(static_cast<const EnumType&>(type).Get(value));
        return;
    case FieldKind::Struct:
        WriteStruct(out, value, static_cast<const StructType&>(type).Table(), references);
        return;
    case FieldKind::Sequence: {
        const auto& sequence = static_cast<const SequenceType&>(type);
        size_t n = sequence.Size(value);
        // With a fixed size the reader takes the count from the type.
        if (!sequence.FixedSize()) out.VarUInt(n);
        // Runs of plain numbers (vertices, indices) go in one copy.
        if (n >= 2) {
            auto* first = static_cast<const uint8_t*>(sequence.At(value, 0));
            size_t stride = PlainStride(sequence.Element(), first, sequence.At(value, 1));
            // Two neighbours do not prove the whole run is contiguous, since storage may be split
            // into blocks; the last element's address is checked as well.
            if (stride != 0 && sequence.At(value, n - 1) == first + (n - 1) * stride) {
                out.Raw(std::span(first, n * stride));
                return;
            }
        }
        for (size_t i = 0; i < n; ++i)
            WriteBinary(out, sequence.At(value, i), sequence.Element(), references);
        return;
    }
    case FieldKind::Map: {
        const auto& map = static_cast<const MapType&>(type);
        out.VarUInt(map.Size(value));
        map.Visit(value, [&](const std::string& key, const void* element) {
            out.String(key);
            WriteBinary(out, element, map.Element(), references);
        });
        return;
    }
    case FieldKind::Optional: {
        const auto& optional = static_cast<const OptionalType&>(type);
        out.U8(optional.HasValue(value) ? 1 : 0);
        if (optional.HasValue(value)) WriteBinary(out, optional.Value(value), optional.Element(), references);
        return;
    }
    case FieldKind::Reference: {
        Object* target = static_cast<const ReferenceType&>(type).Get(value);
        // 0 means null, so IndexOf must not return 0 for a live object. Without a references table
        // each reference is written as null.
        out.VarUInt(target && references ? references->IndexOf(*target) : 0);
        return;
    }
    case FieldKind::Owned: {
        const auto& owned = static_cast<const OwnedType&>(type);
        void* object = owned.Get(value);
        // The empty name marks null, so a registered type needs a non-empty name.
        if (!object) {
            out.String("");
            return;
        }
        // Looks up the type actually held, not the declared base, so a derived object is written
        // with its own table.
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(owned.DynamicType(value));
        if (!entry) throw std::logic_error("the type held by an " + type.Name + " is not registered");
        out.String(entry->Name);
        WriteStruct(out, object, *entry->Table, references);
        return;
    }
    }
}

namespace {

/// Owned members can nest as deep as the data says; a damaged file must not run the stack out.
constexpr int kMaxReadDepth = 512;
// Per thread, so reads running in parallel do not add to each other's depth.
thread_local int sReadDepth = 0;

struct DepthGuard {
    explicit DepthGuard(BinaryReader& in) {
        if (++sReadDepth > kMaxReadDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back here;
            // otherwise each failure would lower the depth left for later reads on this thread.
            --sReadDepth;
            in.Fail("values nest too deeply");
        }
    }
    ~DepthGuard() { --sReadDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

void ReadBinary(BinaryReader& in, void* value, const FieldType& type, BinaryReferences* references) {
    DepthGuard depth(in);
    switch (type.Kind) {
    case FieldKind::Bool: {
        uint8_t b = in.U8();
        if (b > 1) in.Fail("a flag holds " + std::to_string(b));
        static_cast<const BoolType&>(type).Set(value, b == 1);
        return;
    }
    case FieldKind::Integer: {
        const auto& integer = static_cast<const IntegerType&>(type);
        uint64_t raw = in.Fixed(integer.Bytes);
        if (integer.Signed && integer.Bytes < 8) {
            // Sign-extend from the stored width.
            int shift = 64 - 8 * integer.Bytes;
            // Moves the stored sign bit to the top, then shifts back to copy it down: FE with
            // shift 56 becomes -2. Eight-byte values already have their sign in place.
            integer.SetSigned(value, static_cast<int64_t>(raw << shift) >> shift);
        } else {
            integer.SetUnsigned(value, raw);
        }
        return;
    }
    case FieldKind::Float: {
        const auto& number = static_cast<const FloatType&>(type);
        number.Set(value, number.IsDouble ? in.F64() : static_cast<double>(in.F32()));
        return;
    }
    case FieldKind::String:
        static_cast<const StringType&>(type).Set(value, in.String());
        return;
    case FieldKind::Enum: {
        const auto& e = static_cast<const EnumType&>(type);
        int64_t v = in.VarInt();
        // An enum with no listed values accepts any number.
        if (!e.Values().empty() && !e.Find(v)) in.Fail(std::to_string(v) + " is not a value of " + type.Name);
        e.Set(value, v);
        return;
    }
    case FieldKind::Struct:
        ReadStruct(in, value, static_cast<const StructType&>(type).Table(), references);
        return;
    case FieldKind::Sequence: {
        const auto& sequence = static_cast<const SequenceType&>(type);
        size_t n = sequence.FixedSize() ? *sequence.FixedSize() : in.Count(MinSize(sequence.Element()));
        // Sized before At is called, since the elements are read in place and resizing could move
        // them.
        sequence.Reset(value, n);
        if (n >= 2) {
            // Tests this program's memory, not how the data was written. Both paths use the same
            // bytes, so data written one by one can be read in one copy and the other way round.
            if (size_t stride = PlainStride(sequence.Element(), sequence.At(value, 0), sequence.At(value, 1));
                stride != 0 && sequence.At(value, n - 1) ==
                                   static_cast<uint8_t*>(sequence.At(value, 0)) + (n - 1) * stride) {
                std::span<const uint8_t> bytes = in.Raw(n * stride);
                std::memcpy(sequence.At(value, 0), bytes.data(), bytes.size());
                return;
            }
        }
        for (size_t i = 0; i < n; ++i)
            ReadBinary(in, sequence.At(value, i), sequence.Element(), references);
        return;
    }
    case FieldKind::Map: {
        const auto& map = static_cast<const MapType&>(type);
        // Each entry has at least one byte for the key's length plus its element: with 4-byte
        // elements and 50 bytes left, at most 10 entries pass.
        size_t n = in.Count(1 + MinSize(map.Element()));
        map.Clear(value);
        for (size_t i = 0; i < n; ++i) {
            std::string key = in.String();
            ReadBinary(in, map.Insert(value, key), map.Element(), references);
        }
        return;
    }
    case FieldKind::Optional: {
        const auto& optional = static_cast<const OptionalType&>(type);
        uint8_t has = in.U8();
        if (has > 1) in.Fail("an optional's flag holds " + std::to_string(has));
        if (has)
            ReadBinary(in, optional.Emplace(value), optional.Element(), references);
        else
            optional.ResetValue(value);
        return;
    }
    case FieldKind::Reference: {
        const auto& reference = static_cast<const ReferenceType&>(type);
        size_t at = in.Offset();
        uint64_t index = in.VarUInt();
        if (index == 0) {
            reference.Set(value, nullptr);
            return;
        }
        // The range is tested before the cast; otherwise 4294967297 would shrink to 1 and name the
        // wrong object. Without a references table, any index but 0 fails.
        Object* target = references && index <= UINT32_MAX
                             ? references->At(static_cast<uint32_t>(index), reference)
                             : nullptr;
        if (!target)
            throw BinaryFormatError(at, "reference " + std::to_string(index) + " names no " +
                                            type.Name.substr(13));
        reference.Set(value, target);
        return;
    }
    case FieldKind::Owned: {
        const auto& owned = static_cast<const OwnedType&>(type);
        size_t at = in.Offset();
        std::string name = in.String();
        if (name.empty()) {
            owned.ResetValue(value);
            return;
        }
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(name);
        // A known name is not enough: the type must derive from the declared base, or Upcast would
        // have no such base to reach.
        if (!entry || !entry->DerivesFrom(owned.BaseType()))
            throw BinaryFormatError(at, name + " is not a registered kind of " + type.Name.substr(6));
        void* object = entry->Table->Create();
        // Nothing owns the new object until Adopt, so a failed read has to destroy it here. The
        // member keeps its old value in that case.
        try {
            ReadStruct(in, object, *entry->Table, references);
        } catch (...) {
            entry->Table->Destroy(object);
            throw;
        }
        // The base part may lie at another address than the object itself, so the pointer is
        // converted before it is handed over.
        owned.Adopt(value, entry->Upcast(object, owned.BaseType()));
        return;
    }
    }
}

namespace {

void HashText(uint64_t& h, std::string_view text) {
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    // An end mark that does not occur in UTF-8 text. Without it "ab", "c" and "a", "bc" would hash
    // alike.
    h ^= 0xff;
    h *= 0x100000001b3ull;
}

void HashType(uint64_t& h, const FieldType& type, std::set<const FieldTableBase*>& seen);

void HashTable(uint64_t& h, const FieldTableBase& table, std::set<const FieldTableBase*>& seen) {
    // Each table is expanded once per hash, which also stops a type that contains a sequence of
    // itself from recursing forever.
    if (!seen.insert(&table).second) return;
    for (const FieldInfo& field : table.Fields()) {
        // Fields are hashed in table order, so renaming or swapping them changes the result, as it
        // should for a stream that relies on order.
        HashText(h, field.Name);
        HashType(h, field.Type(), seen);
    }
}

void HashType(uint64_t& h, const FieldType& type, std::set<const FieldTableBase*>& seen) {
    HashText(h, type.Name);
    // The kind's number goes in, so renumbering FieldKind changes the hashes.
    HashText(h, std::to_string(static_cast<int>(type.Kind)));
    const FieldType* element = nullptr;
    switch (type.Kind) {
    case FieldKind::Struct:
        HashTable(h, static_cast<const StructType&>(type).Table(), seen);
        return;
    case FieldKind::Sequence:
        element = &static_cast<const SequenceType&>(type).Element();
        break;
    case FieldKind::Map:
        element = &static_cast<const MapType&>(type).Element();
        break;
    case FieldKind::Optional:
        element = &static_cast<const OptionalType&>(type).Element();
        break;
    // References and owned members end here with their name and kind; a change to the fields of
    // the type they point to does not alter this hash.
    default:
        return;
    }
    HashType(h, *element, seen);
}

} // namespace

uint64_t LayoutHash(const FieldTableBase& table) {
    uint64_t h = 0xcbf29ce484222325ull;
    std::set<const FieldTableBase*> seen;
    // Hashes the name without a kind, unlike the overload for a FieldType, so compare hashes only
    // with others from the same overload.
    HashText(h, table.Name());
    HashTable(h, table, seen);
    return h;
}

uint64_t LayoutHash(const FieldType& type) {
    uint64_t h = 0xcbf29ce484222325ull;
    std::set<const FieldTableBase*> seen;
    HashType(h, type, seen);
    return h;
}

} // namespace Engine
