/*
 * Converts between values in memory and JSON text by walking a FieldType description, with
 * nlohmann's ordered_json as the tree in between. Writer::Write and Reader::Read are matching
 * switches on the type's Kind: they call themselves for elements and hand tables to WriteStruct
 * and ReadStruct, which call back for the fields. Owned objects get their concrete type from
 * TypeRegistry, and references go through the JsonReferences in the options. Reading parses the
 * whole text before touching the value, then stores fields as it goes, so a JsonError part way
 * leaves the earlier ones changed.
 */
#include "engine/core/fields/JsonFields.h"

#include "engine/core/fields/TypeRegistry.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

Json WriteFloat(double value, bool isDouble) {
    // JSON has no number for these, so they become strings; the Float case of Reader::Read accepts
    // the same three spellings.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (isDouble) return value;
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    std::string text = fmt::format("{}", static_cast<float>(value));
    // Widening 0.1f directly would give 0.10000000149011612. Formatting it as a float gives "0.1",
    // and parsing that gives the double that prints as 0.1.
    double shortest = 0;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

class Writer {
public:
    explicit Writer(const JsonOptions& options) : mOptions(options) {}

    Json Write(const void* value, const FieldType& type) const {
        switch (type.Kind) {
        case FieldKind::Bool:
            return static_cast<const BoolType&>(type).Get(value);
        case FieldKind::Integer: {
            const auto& integer = static_cast<const IntegerType&>(type);
            // The two signs stay apart so that a uint64_t above the int64_t maximum is not turned
            // into a negative number.
            if (integer.Signed) return integer.GetSigned(value);
            return integer.GetUnsigned(value);
        }
        case FieldKind::Float:
            return WriteFloat(static_cast<const FloatType&>(type).Get(value),
                              static_cast<const FloatType&>(type).IsDouble);
        case FieldKind::String:
            return static_cast<const StringType&>(type).Get(value);
        case FieldKind::Enum:
            return static_cast<const EnumType&>(type).Get(value);
        case FieldKind::Struct:
            return WriteStruct(value, static_cast<const StructType&>(type).Table());
        case FieldKind::Sequence: {
            const auto& sequence = static_cast<const SequenceType&>(type);
            Json array = Json::array();
            for (size_t i = 0, n = sequence.Size(value); i < n; ++i)
                array.push_back(Write(sequence.At(value, i), sequence.Element()));
            return array;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapType&>(type);
            Json object = Json::object();
            // The object keeps insertion order, so members come out in the order Visit supplies
            // them.
            map.Visit(value, [&](const std::string& key, const void* element) {
                object[key] = Write(element, map.Element());
            });
            return object;
        }
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalType&>(type);
            return optional.HasValue(value) ? Write(optional.Value(value), optional.Element()) : Json();
        }
        case FieldKind::Reference: {
            Object* target = static_cast<const ReferenceType&>(type).Get(value);
            // A reference that points nowhere and one that cannot be named both end up as null.
            if (!target || !mOptions.References) return nullptr;
            return mOptions.References->NameOf(*target);
        }
        case FieldKind::Owned: {
            const auto& owned = static_cast<const OwnedType&>(type);
            void* object = owned.Get(value);
            if (!object) return nullptr;
            // The lookup uses the type of the object actually held, not the declared base, so a
            // derived object is written with its own table and can be made again from its name.
            const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(owned.DynamicType(value));
            if (!entry) throw JsonError("the type of an " + type.Name + " is not registered");
            Json out = Json::object();
            // Set before the fields are merged in, so that it comes first in the text; ReadOwned
            // needs it to choose what to create.
            out["Type"] = entry->Name;
            out.update(WriteStruct(object, *entry->Table));
            return out;
        }
        }
        // Reached only if Kind holds none of the values above, as each case returns or throws.
        return nullptr;
    }

    Json WriteStruct(const void* object, const FieldTableBase& table) const {
        // Must run before the loop reads the fields, so that whatever the hook changes in them is
        // what gets written. Nested structs come through here too and get their own call.
        table.BeforeWrite(object);
        Json out = Json::object();
        for (const FieldInfo& field : table.Fields())
            out[field.Name] = Write(field.Get(object), field.Type());
        return out;
    }

private:
    // Held by reference, which is enough because a Writer lives only for one ToJson call.
    const JsonOptions& mOptions;
};

class Reader {
public:
    explicit Reader(const JsonOptions& options) : mOptions(options) {}

    // Stores json into value as the kind of type demands, or throws. The path is where value sits
    // below the root, such as "items[2].name", and is empty at the root, in which case the message
    // has no prefix.
    void Read(const Json& json, void* value, const FieldType& type, const std::string& path) const {
        // Always throws. The void return type lets the cases below write "return fail(...)" to
        // leave in one statement.
        auto fail = [&](const std::string& message) -> void {
            throw JsonError((path.empty() ? std::string() : path + ": ") + message);
        };
        auto expected = [&](const std::string& what) { fail("expected " + what + ", found " + json.dump()); };
        switch (type.Kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) return expected("true or false");
            static_cast<const BoolType&>(type).Set(value, json.get<bool>());
            return;
        case FieldKind::Integer: {
            const auto& integer = static_cast<const IntegerType&>(type);
            // The parser stores whole numbers without a minus sign as unsigned, so 5 takes this
            // branch even for a signed field. Fits has to pass before the cast to int64_t, which
            // would otherwise wrap for very large values.
            if (json.is_number_unsigned()) {
                uint64_t v = json.get<uint64_t>();
                if (!integer.Fits(v)) return fail(json.dump() + " does not fit in " + type.Name);
                integer.Signed ? integer.SetSigned(value, static_cast<int64_t>(v))
                               : integer.SetUnsigned(value, v);
            } else if (json.is_number_integer()) {
                // Only negative numbers from parsed text get here. Signed is not consulted, so
                // Fits is what must refuse -1 for an unsigned type. A number such as 3.0 is parsed
                // as floating point and falls to the error below.
                int64_t v = json.get<int64_t>();
                if (!integer.Fits(v)) return fail(json.dump() + " does not fit in " + type.Name);
                integer.SetSigned(value, v);
            } else {
                return expected("a whole number");
            }
            return;
        }
        case FieldKind::Float: {
            const auto& number = static_cast<const FloatType&>(type);
            if (json.is_number())
                number.Set(value, json.get<double>());
            else if (json == "NaN")
                number.Set(value, std::numeric_limits<double>::quiet_NaN());
            else if (json == "Infinity")
                number.Set(value, std::numeric_limits<double>::infinity());
            else if (json == "-Infinity")
                number.Set(value, -std::numeric_limits<double>::infinity());
            else
                expected("a number");
            return;
        }
        case FieldKind::String:
            // Null is taken as an empty string rather than refused.
            if (json.is_null())
                static_cast<const StringType&>(type).Set(value, {});
            else if (json.is_string())
                static_cast<const StringType&>(type).Set(value, json.get<std::string>());
            else
                expected("a string");
            return;
        case FieldKind::Enum: {
            const auto& e = static_cast<const EnumType&>(type);
            // With no listed values any integer is accepted; otherwise the number must be one of
            // them.
            if (json.is_number_integer() && (e.Values().empty() || e.Find(json.get<int64_t>())))
                e.Set(value, json.get<int64_t>());
            else if (const EnumValue* named = json.is_string() ? e.Find(json.get<std::string>()) : nullptr)
                e.Set(value, named->Value);
            else
                fail(json.dump() + " is not a value of " + type.Name);
            return;
        }
        case FieldKind::Struct:
            ReadStruct(json, value, static_cast<const StructType&>(type).Table(), path, false);
            return;
        case FieldKind::Sequence: {
            const auto& sequence = static_cast<const SequenceType&>(type);
            if (!json.is_array()) return expected("a list");
            // Checked before Reset, so a list of the wrong length leaves the sequence as it was.
            if (sequence.FixedSize() && *sequence.FixedSize() != json.size())
                return fail("expected " + std::to_string(*sequence.FixedSize()) + " items, found " +
                            std::to_string(json.size()));
            // The size is set up front because the loop asks for the address of each element by
            // index and reads straight into it.
            sequence.Reset(value, json.size());
            for (size_t i = 0; i < json.size(); ++i)
                Read(json[i], sequence.At(value, i), sequence.Element(),
                     path + "[" + std::to_string(i) + "]");
            return;
        }
        case FieldKind::Map: {
            const auto& map = static_cast<const MapType&>(type);
            if (!json.is_object()) return expected("an object");
            // Entries from before the read are dropped, so a map is replaced as a whole, unlike a
            // struct, whose unmentioned fields stay.
            map.Clear(value);
            for (const auto& [key, element] : json.items())
                Read(element, map.Insert(value, key), map.Element(),
                     std::string(path).append("[").append(key).append("]"));
            return;
        }
        case FieldKind::Optional: {
            const auto& optional = static_cast<const OptionalType&>(type);
            // Null has to be tested first: it means "no value" here and is never passed on to the
            // element type.
            if (json.is_null())
                optional.ResetValue(value);
            else
                Read(json, optional.Emplace(value), optional.Element(), path);
            return;
        }
        case FieldKind::Reference: {
            const auto& reference = static_cast<const ReferenceType&>(type);
            // Null clears the reference without a lookup, so it works even when the options have
            // no References.
            if (json.is_null()) return reference.Set(value, nullptr);
            if (!json.is_string()) return expected("a name");
            Object* target =
                mOptions.References ? mOptions.References->Find(json.get<std::string>(), reference) : nullptr;
            if (!target) return fail("nothing named " + json.dump() + " to refer to");
            reference.Set(value, target);
            return;
        }
        case FieldKind::Owned:
            ReadOwned(json, value, static_cast<const OwnedType&>(type), path);
            return;
        }
    }

    // Fills an object from JSON members, or from a bare list if the table is Compact. The owned
    // flag says that the JSON came through ReadOwned and so carries a "Type" member that need not
    // be a field.
    void ReadStruct(const Json& json, void* object, const FieldTableBase& table, const std::string& path,
                    bool owned) const {
        std::span<const FieldInfo> fields = table.Fields();
        if (json.is_array() && table.Compact) {
            // Items are matched to fields by position. For three fields, a list of two sets the
            // first two and leaves the third alone, while a list of four is refused before
            // anything is stored.
            if (json.size() > fields.size())
                throw JsonError(path + ": " + table.Name() + " has only " + std::to_string(fields.size()) +
                                " fields");
            for (size_t i = 0; i < json.size(); ++i)
                Read(json[i], fields[i].Get(object), fields[i].Type(), Join(path, fields[i].Name));
        } else if (json.is_object()) {
            for (const auto& [key, element] : json.items()) {
                // Looping over the JSON members rather than the fields is what leaves absent
                // fields untouched. The "Type" exemption below applies only to owned objects;
                // elsewhere it counts as unknown like any other name.
                const FieldInfo* field = table.Find(key);
                if (field)
                    Read(element, field->Get(object), field->Type(), Join(path, key));
                else if (mOptions.RejectUnknownFields && !(owned && key == "Type"))
                    throw JsonError(Join(path, key) + ": unknown field in " + table.Name());
            }
        } else {
            throw JsonError((path.empty() ? "" : path + ": ") + "expected an object for " + table.Name() +
                            ", found " + json.dump());
        }
        // Runs only once every member has been read, and is skipped if one throws. Nested structs
        // finish their own AfterRead before the enclosing one starts.
        table.AfterRead(object);
    }

    void ReadOwned(const Json& json, void* value, const OwnedType& type, const std::string& path) const {
        if (json.is_null()) return type.ResetValue(value);
        // The contains test must come first, since indexing a const object with a missing key is
        // not allowed.
        const Json* name = json.is_object() && json.contains("Type") ? &json["Type"] : nullptr;
        if (!name || !name->is_string())
            throw JsonError(path + ": expected an object with a Type for " + type.Name);
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(name->get<std::string>());
        // Checked before creating anything, so a name of an unrelated type costs no construction
        // and Upcast below has a base to find.
        if (!entry || !entry->DerivesFrom(type.BaseType()))
            throw JsonError(path + ": " + name->dump() + " is not a registered kind of " +
                            type.Name.substr(6));
        // An object of the same type is updated in place: it keeps its address and the fields the
        // JSON leaves out. A different type starts from a newly created object instead.
        if (type.Get(value) && type.DynamicType(value) == entry->Type)
            return ReadStruct(json, type.Get(value), *entry->Table, path, true);
        void* object = entry->Table->Create();
        // The new object is a raw pointer with no owner yet, so a failed read must destroy it
        // here. The value still holds its previous object at that point, as Adopt comes only after
        // success.
        try {
            ReadStruct(json, object, *entry->Table, path, true);
        } catch (...) {
            entry->Table->Destroy(object);
            throw;
        }
        // The base part may lie at a different address than the whole object, so the pointer is
        // converted before being handed over.
        type.Adopt(value, entry->Upcast(object, type.BaseType()));
    }

private:
    // Join("", "size") gives "size" and Join("items[2]", "size") gives "items[2].size".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    const JsonOptions& mOptions;
};

} // namespace

std::string ToJson(const void* value, const FieldType& type, const JsonOptions& options) {
    return Writer(options).Write(value, type).dump(options.Indent);
}

void FromJson(std::string_view text, void* value, const FieldType& type, const JsonOptions& options) {
    // With exceptions turned off, bad syntax yields a discarded value, which becomes a JsonError
    // instead of nlohmann's own exception.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw JsonError("the text is not valid JSON");
    Reader(options).Read(json, value, type, "");
}

std::string ToJson(const void* object, const FieldTableBase& table, const JsonOptions& options) {
    return Writer(options).WriteStruct(object, table).dump(options.Indent);
}

void FromJson(std::string_view text, void* object, const FieldTableBase& table, const JsonOptions& options) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw JsonError("the text is not valid JSON");
    // Starts at ReadStruct with owned false, so a top-level "Type" member is not exempt when
    // unknown fields are rejected.
    Reader(options).ReadStruct(json, object, table, "", false);
}

} // namespace Engine
