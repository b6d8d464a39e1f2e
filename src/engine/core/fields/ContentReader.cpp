/*
 * Fills objects from parsed content by walking the node and the field type together, and
 * separately checks that required fields are set. Read switches on the type's kind and calls
 * itself for elements, while structs go through ReadStruct and owned objects through ReadOwned,
 * which starts a second reader with its own reserved keys. mPath grows before a nested value and
 * is cut back afterwards, so references are resolved with the right path. Values are written in
 * place, so a failure part way leaves earlier fields changed. The required check is its own pass
 * because one read may set only some fields.
 */
#include "engine/core/fields/ContentReader.h"

#include "engine/core/fields/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {

namespace {

// Levenshtein distance with letter case ignored, keeping one row instead of the whole grid. When
// row i starts, row[j] is the cost of turning the first i - 1 characters of a into the first j of
// b. "Widht" against "Width" costs 2, since a swap counts as two edits.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because it is the diagonal of the next column.
            size_t above = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates drop a character of a, add one of b, or match or replace.
            // row[j] still holds the previous row's value here.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Suggestion(std::string_view key, const FieldTableBase& table) {
    const FieldInfo* best = nullptr;
    // One more than the largest distance accepted, as the test below is strict. A key of up to 8
    // characters allows 2 edits and one of 12 allows 4. On a tie the earlier field wins.
    size_t bestDistance = std::max<size_t>(2, key.size() / 3) + 1;
    for (const FieldInfo& field : table.Fields()) {
        size_t d = EditDistance(key, field.Name);
        if (d < bestDistance) {
            bestDistance = d;
            best = &field;
        }
    }
    return best ? " (did you mean " + best->Name + "?)" : std::string();
}

// Returns the node so that callers can take its text in the same expression. A null node fails
// here, so kinds that accept null must test for it first.
const ContentNode& ExpectScalar(const ContentNode& node, const FieldType& type) {
    if (!node.IsScalar()) throw node.Error("expected " + type.Name + ", found " + node.Describe());
    return node;
}

// The sign is taken off first and the digits are parsed as unsigned, so hexadecimal can carry a
// sign too: "-0x10" gives -16.
std::optional<int64_t> ParseSigned(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = text.substr(negative || (!text.empty() && text[0] == '+') ? 1 : 0);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // from_chars stops at the first character it cannot use, so the comparison of end is what
    // rejects "12px". Overflow is reported through error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (!negative)
        return magnitude <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::optional<int64_t>(static_cast<int64_t>(magnitude))
                   : std::nullopt;
    // The negative range reaches one further than the positive: 9223372036854775808 is accepted
    // with a minus sign and refused without one.
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return std::nullopt;
    // The subtraction wraps in unsigned arithmetic and the cast then gives the negative number.
    // Negating a signed value would overflow for the smallest one.
    return static_cast<int64_t>(0 - magnitude);
}

// from_chars takes no minus sign for an unsigned type, so negative text returns nothing. Read then
// looks at the first character to choose its message.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    // from_chars does not know the dotted YAML spellings, so they are matched by hand before it is
    // called.
    if (text == ".inf" || text == "+.inf" || text == ".Inf" || text == "inf" || text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-.inf" || text == "-.Inf" || text == "-inf" || text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text == ".nan" || text == ".NaN" || text == "nan" || text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string EnumNames(const EnumType& type) {
    std::string names;
    for (const EnumValue& v : type.Values())
        names += (names.empty() ? "" : ", ") + v.Name;
    return names;
}

} // namespace

// Null empties strings, sequences without a fixed size, maps, optionals, references and owned
// members; for the other kinds it is an error. The value must really be of the given type, as it
// is reached through an untyped pointer.
void ContentReader::Read(const ContentNode& node, void* value, const FieldType& type) const {
    switch (type.Kind) {
    case FieldKind::Bool: {
        const std::string& t = ExpectScalar(node, type).Text;
        if (t == "true" || t == "True" || t == "TRUE")
            static_cast<const BoolType&>(type).Set(value, true);
        else if (t == "false" || t == "False" || t == "FALSE")
            static_cast<const BoolType&>(type).Set(value, false);
        else
            throw node.Error("expected true or false, found " + node.Describe());
        return;
    }
    case FieldKind::Integer: {
        const auto& integer = static_cast<const IntegerType&>(type);
        const std::string& t = ExpectScalar(node, type).Text;
        if (integer.Signed) {
            std::optional<int64_t> v = ParseSigned(t);
            if (!v) throw node.Error("expected a whole number (" + type.Name + "), found " + node.Describe());
            if (!integer.Fits(*v)) throw node.Error(t + " does not fit in " + type.Name);
            integer.SetSigned(value, *v);
        } else {
            std::optional<uint64_t> v = ParseUnsigned(t);
            if (!v)
                throw node.Error(!t.empty() && t[0] == '-' ? t + " does not fit in " + type.Name
                                                           : "expected a whole number (" + type.Name +
                                                                 "), found " + node.Describe());
            if (!integer.Fits(*v)) throw node.Error(t + " does not fit in " + type.Name);
            integer.SetUnsigned(value, *v);
        }
        return;
    }
    case FieldKind::Float: {
        std::optional<double> v = ParseFloat(ExpectScalar(node, type).Text);
        if (!v) throw node.Error("expected a number, found " + node.Describe());
        static_cast<const FloatType&>(type).Set(value, *v);
        return;
    }
    case FieldKind::String:
        if (node.IsNull())
            static_cast<const StringType&>(type).Set(value, {});
        else
            static_cast<const StringType&>(type).Set(value, ExpectScalar(node, type).Text);
        return;
    case FieldKind::Enum: {
        const auto& e = static_cast<const EnumType&>(type);
        const std::string& t = ExpectScalar(node, type).Text;
        if (const EnumValue* named = e.Find(t)) {
            e.Set(value, named->Value);
            return;
        }
        std::optional<int64_t> number = ParseSigned(t);
        // Names are tried before numbers. A number must match a listed value, unless the enum
        // lists none, in which case any number that parses is taken.
        if (number && (e.Values().empty() || e.Find(*number))) {
            e.Set(value, *number);
            return;
        }
        throw node.Error(t + " is not a value of " + type.Name +
                         (e.Values().empty() ? std::string() : " (" + EnumNames(e) + ")"));
    }
    case FieldKind::Struct:
        ReadStruct(node, value, static_cast<const StructType&>(type).Table(), false);
        return;
    case FieldKind::Sequence: {
        const auto& sequence = static_cast<const SequenceType&>(type);
        if (node.IsNull() && !sequence.FixedSize()) {
            sequence.Reset(value, 0);
            return;
        }
        if (!node.IsSequence())
            throw node.Error("expected a list (" + type.Name + "), found " + node.Describe());
        // Checked before Reset, so a list of the wrong length leaves the value untouched.
        if (sequence.FixedSize() && *sequence.FixedSize() != node.Items.size())
            throw node.Error("expected " + std::to_string(*sequence.FixedSize()) + " items, found " +
                             std::to_string(node.Items.size()));
        sequence.Reset(value, node.Items.size());
        // The path length to return to. Cutting back to it before each item drops the previous
        // index, so item 2 of "Slots" is read under "Slots[2]".
        size_t mark = mPath.size();
        for (size_t i = 0; i < node.Items.size(); ++i) {
            mPath.resize(mark);
            mPath += "[" + std::to_string(i) + "]";
            Read(node.Items[i], sequence.At(value, i), sequence.Element());
        }
        mPath.resize(mark);
        return;
    }
    case FieldKind::Map: {
        const auto& map = static_cast<const MapType&>(type);
        if (node.IsNull()) {
            map.Clear(value);
            return;
        }
        if (!node.IsMap()) throw node.Error("expected a map (" + type.Name + "), found " + node.Describe());
        // Nothing is cleared here, unlike for a null node: the keys are inserted into what the map
        // already holds, so an override can add entries without repeating the others.
        size_t mark = mPath.size();
        for (const ContentMember& member : node.Members) {
            mPath.resize(mark);
            mPath += "[" + member.Key + "]";
            Read(member.Value, map.Insert(value, member.Key), map.Element());
        }
        mPath.resize(mark);
        return;
    }
    case FieldKind::Optional: {
        const auto& optional = static_cast<const OptionalType&>(type);
        // Null is used up at this level, so an optional string becomes unset instead of holding an
        // empty text.
        if (node.IsNull())
            optional.ResetValue(value);
        else
            Read(node, optional.Emplace(value), optional.Element());
        return;
    }
    case FieldKind::Reference: {
        const auto& reference = static_cast<const ReferenceType&>(type);
        if (node.IsNull()) {
            reference.Set(value, nullptr);
            return;
        }
        ExpectScalar(node, type);
        // A reader without a resolver still reads null references and all other kinds.
        if (!mReferences) throw node.Error("references cannot be resolved here");
        mReferences->Resolve(value, reference, node, mPath);
        return;
    }
    case FieldKind::Owned:
        ReadOwned(node, value, static_cast<const OwnedType&>(type));
        return;
    }
}

// Reserved keys apply at this level only. Read passes false for nested structs, where the same key
// must be a field.
void ContentReader::ReadFields(const ContentNode& map, void* object, const FieldTableBase& table) const {
    ReadStruct(map, object, table, true);
}

// Accepts up to three forms: text that the table can parse, a list by position when the table is
// compact, and a map by name. AfterRead comes last in each, once the fields are set.
void ContentReader::ReadStruct(const ContentNode& node, void* object, const FieldTableBase& table,
                               bool reserved) const {
    // Text that ParseText refuses falls through to the map check below, which raises the error.
    if (node.IsScalar() && table.ParseText && table.ParseText(node.Text, object)) {
        table.AfterRead(object);
        return;
    }
    if (node.IsSequence() && table.Compact) {
        std::span<const FieldInfo> fields = table.Fields();
        // Fewer items than fields are allowed: with fields X, Y and Z, the list [1, 2] sets X and
        // Y and leaves Z as it was.
        if (node.Items.size() > fields.size())
            throw node.Error(table.Name() + " has " + std::to_string(fields.size()) +
                             " fields, the list gives " + std::to_string(node.Items.size()));
        size_t mark = mPath.size();
        for (size_t i = 0; i < node.Items.size(); ++i) {
            mPath.resize(mark);
            mPath += (mark == 0 ? "" : ".") + fields[i].Name;
            Read(node.Items[i], fields[i].Get(object), fields[i].Type());
        }
        mPath.resize(mark);
        table.AfterRead(object);
        return;
    }
    if (!node.IsMap())
        throw node.Error("expected " + table.Name() + " as a map" + (table.Compact ? " or a list" : "") +
                         ", found " + node.Describe());
    for (const ContentMember& member : node.Members) {
        // This comes before the field lookup, so a field that shares its name with a reserved key
        // is not set from this map.
        if (reserved && std::find(ReservedKeys.begin(), ReservedKeys.end(), member.Key) != ReservedKeys.end())
            continue;
        const FieldInfo* field = table.Find(member.Key);
        if (!field)
            throw ContentError(member.KeyLocation, "unknown field " + member.Key + " in " + table.Name() +
                                                       Suggestion(member.Key, table));
        size_t mark = mPath.size();
        mPath += (mark == 0 ? "" : ".") + field->Name;
        Read(member.Value, field->Get(object), field->Type());
        mPath.resize(mark);
    }
    table.AfterRead(object);
}

// The type comes from the Type key, else from the object already held, else from the member's base
// type. An override can therefore change a few fields without repeating Type.
void ContentReader::ReadOwned(const ContentNode& node, void* value, const OwnedType& type) const {
    if (node.IsNull()) {
        type.ResetValue(value);
        return;
    }
    if (!node.IsMap())
        throw node.Error("expected a map with a Type for " + type.Name + ", found " + node.Describe());
    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeRegistry::Entry* entry = nullptr;
    if (const ContentNode* typeName = node.Find("Type")) {
        if (!typeName->IsScalar()) throw typeName->Error("Type must name a type");
        entry = registry.Find(typeName->Text);
        if (!entry) throw typeName->Error("unknown type " + typeName->Text);
        if (!entry->DerivesFrom(type.BaseType()))
            throw typeName->Error(typeName->Text + " is not a kind of " + type.Name.substr(6));
    } else if (type.Get(value)) {
        entry = registry.Find(type.DynamicType(value));
    } else {
        entry = registry.Find(type.BaseType());
    }
    if (!entry) throw node.Error(type.Name + " needs a Type");

    // A separate reader is used because only "Type" is reserved inside an owned object, whatever
    // the outer reader reserves. Copying the path keeps reference paths counted from the outermost
    // object.
    ContentReader inner(mReferences);
    inner.ReservedKeys = {"Type"};
    inner.mPath = mPath;
    // An object of the same type is updated in place and keeps the fields the map does not name. A
    // change of type starts from a new object and carries nothing over.
    if (type.Get(value) && type.DynamicType(value) == entry->Type) {
        inner.ReadFields(node, type.Get(value), *entry->Table);
        return;
    }
    // Filled before the member adopts it, so a failed read leaves the member holding its old
    // object.
    void* object = entry->Table->Create();
    try {
        inner.ReadFields(node, object, *entry->Table);
    } catch (...) {
        // Only the base part is owned by the member, so the new object goes through its own table.
        entry->Table->Destroy(object);
        throw;
    }
    // The base part may sit at another address than the whole object, so the pointer must be
    // converted before it is handed over.
    type.Adopt(value, entry->Upcast(object, type.BaseType()));
}

namespace {

// Holds only references, so it must not outlive the call that builds it. Struct and Value call
// each other and build paths such as "Slots[2].Icon", the same form that ContentReader gives to
// references.
struct RequiredCheck {
    const ContentLocation& Where;
    const std::string& TypeName;
    const std::function<bool(const std::string&)>& SetLater;

    [[noreturn]] void Missing(const std::string& path) const {
        throw ContentError(Where, TypeName + "." + path + " is required but not set");
    }

    void Struct(const void* object, const FieldTableBase& table, const std::string& path) const {
        for (const FieldInfo& field : table.Fields())
            Value(field.Get(object), field.Type(), path.empty() ? field.Name : path + "." + field.Name,
                  field.Required());
    }

    // The required flag is the field's own and is not passed on to elements. A required list may
    // be empty, and empty strings in it pass, but structs in it have their fields checked by their
    // own flags.
    void Value(const void* value, const FieldType& type, const std::string& path, bool required) const {
        switch (type.Kind) {
        case FieldKind::String:
            if (required && static_cast<const StringType&>(type).Get(value).empty()) Missing(path);
            return;
        case FieldKind::Reference:
            // SetLater is asked only about empty references, and is itself tested first because
            // calling an empty std::function throws.
            if (required && !static_cast<const ReferenceType&>(type).Get(value) &&
                !(SetLater && SetLater(path)))
                Missing(path);
            return;
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalType&>(type);
            if (!optional.HasValue(value)) {
                if (required) Missing(path);
                return;
            }
            // Having a value already meets the requirement, so an optional string that holds an
            // empty text passes.
            Value(optional.Value(value), optional.Element(), path, false);
            return;
        }
        case FieldKind::Owned: {
            const auto& owned = static_cast<const OwnedType&>(type);
            void* object = owned.Get(value);
            if (!object) {
                if (required) Missing(path);
                return;
            }
            // Looked up by the object's actual type, so fields added by a derived type are checked
            // as well as those of the base.
            if (const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(owned.DynamicType(value)))
                Struct(object, *entry->Table, path);
            return;
        }
        case FieldKind::Struct:
            Struct(value, static_cast<const StructType&>(type).Table(), path);
            return;
        case FieldKind::Sequence: {
            const auto& sequence = static_cast<const SequenceType&>(type);
            for (size_t i = 0, n = sequence.Size(value); i < n; ++i)
                Value(sequence.At(value, i), sequence.Element(), path + "[" + std::to_string(i) + "]", false);
            return;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapType&>(type);
            map.Visit(value, [&](const std::string& key, const void* element) {
                Value(element, map.Element(), path + "[" + key + "]", false);
            });
            return;
        }
        // Booleans, numbers and enums have no unset state, so marking them required has no effect
        // here.
        default:
            return;
        }
    }
};

} // namespace

void CheckRequiredFields(const void* object, const FieldTableBase& table, const ContentLocation& where,
                         const std::function<bool(const std::string&)>& setLater) {
    // The path starts empty and the table's name stands before it, giving messages like
    // "Button.Icon is required but not set". The name stays that of the outermost table even for
    // nested fields.
    RequiredCheck{where, table.Name(), setLater}.Struct(object, table, "");
}

} // namespace Engine
