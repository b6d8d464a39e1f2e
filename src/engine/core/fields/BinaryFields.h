/// A compact little-endian binary form of values with field tables, for baked data. Every count and
/// index is checked against what the data can hold, so a corrupt file fails with a clear error
/// instead of crashing or asking for a huge allocation.
#pragma once
#include "engine/core/fields/FieldTable.h"

#include <span>
#include <stdexcept>

namespace Engine {

class BinaryFormatError : public std::runtime_error {
public:
    BinaryFormatError(size_t offset, const std::string& message)
        : std::runtime_error("at byte " + std::to_string(offset) + ": " + message), Offset(offset) {}
    size_t Offset;
};

class BinaryWriter {
public:
    std::vector<uint8_t> Bytes;

    void U8(uint8_t v) { Bytes.push_back(v); }
    void Fixed(uint64_t v, int bytes);
    void U32(uint32_t v) { Fixed(v, 4); }
    void U64(uint64_t v) { Fixed(v, 8); }
    void F32(float v);
    void F64(double v);
    /// LEB128: small counts and indices take one byte.
    void VarUInt(uint64_t v);
    void VarInt(int64_t v);
    void String(std::string_view s);
    void Raw(std::span<const uint8_t> bytes) { Bytes.insert(Bytes.end(), bytes.begin(), bytes.end()); }
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}

    uint8_t U8();
    uint64_t Fixed(int bytes);
    uint32_t U32() { return static_cast<uint32_t>(Fixed(4)); }
    uint64_t U64() { return Fixed(8); }
    float F32();
    double F64();
    uint64_t VarUInt();
    int64_t VarInt();
    std::string String();
    std::span<const uint8_t> Raw(size_t count);
    /// A count of items that take at least `minBytes` each; fails when the rest cannot hold them.
    size_t Count(size_t minBytes);
    /// An index below `limit`.
    size_t Index(size_t limit, std::string_view what);

    size_t Offset() const { return mOffset; }
    size_t Remaining() const { return mBytes.size() - mOffset; }
    [[noreturn]] void Fail(const std::string& message) const { throw BinaryFormatError(mOffset, message); }

private:
    void Need(size_t count);
    std::span<const uint8_t> mBytes;
    size_t mOffset = 0;
};

/// How references are stored: as 1-based indices into a table of objects that the caller keeps.
class BinaryReferences {
public:
    virtual ~BinaryReferences() = default;
    /// 0 for a target that is not stored (or none).
    virtual uint32_t IndexOf(const Object& target) = 0;
    /// The object at a 1-based index; null when the index names nothing of the referenced type.
    virtual Object* At(uint32_t index, const ReferenceType& type) = 0;
};

void WriteBinary(BinaryWriter& out, const void* value, const FieldType& type,
                 BinaryReferences* references = nullptr);
void ReadBinary(BinaryReader& in, void* value, const FieldType& type, BinaryReferences* references = nullptr);

/// A hash of a type's field layout (names, kinds, nested types): data written under one layout is
/// refused when read under another instead of being misread.
uint64_t LayoutHash(const FieldType& type);
uint64_t LayoutHash(const FieldTableBase& table);

template <class T>
void WriteBinary(BinaryWriter& out, const T& value, BinaryReferences* references = nullptr) {
    WriteBinary(out, &value, FieldTypeOf<T>(), references);
}
template <class T>
void ReadBinary(BinaryReader& in, T& value, BinaryReferences* references = nullptr) {
    ReadBinary(in, &value, FieldTypeOf<T>(), references);
}

} // namespace Engine
