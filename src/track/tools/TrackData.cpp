/*
 * Keeps a track layout in memory, edits it and converts it to and from XML text. Loading builds a
 * new record from the text through the Read helpers and only then replaces Data; saving upgrades
 * Data and writes it through ToXml. Edits that add, remove or replace one segment or free dressing
 * piece upgrade first, while calls that set a segment's own dressing work on Data as it stands.
 * Loading does not upgrade, so old ids stay until the next such edit or save.
 */
#include "track/tools/TrackData.h"

#include "track/tools/TrackEditorDB.h"

#include "engine/core/Files.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <sstream>
#include <stdexcept>

namespace Tandor {

std::string TrackData::GetFileExtension(FileFormat format) {
    return format == FileFormat::BasicXML ? "tatd_xml" : "";
}

TrackData::FileFormat TrackData::GetFileFormat(std::string_view) {
    // BasicXML is the only format, and also what an unknown extension falls back to.
    return FileFormat::BasicXML;
}

namespace {

std::string Trimmed(const char* text) {
    std::string s(text);
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text comes back empty, which the number and bool readers refuse. Past this point a
    // visible character exists, so the search from the end must find one too.
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

/// The value as it may appear inside a one-line message: control characters escaped, and a long
/// value cut short.
std::string Quoted(const std::string& text) {
    constexpr size_t kMaxShown = 40;
    std::string shown;
    // Past the limit, only the rest of a character already begun is kept.
    size_t i = 0;
    // The limit counts bytes, and a UTF-8 continuation byte has 10 as its top two bits. A
    // three-byte character that begins at byte 39 is kept through byte 41, and the loop stops at
    // 42.
    for (; i < text.size() && (i < kMaxShown || (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c < 0x20 || c == 0x7F ? fmt::format("\\x{:02X}", c) : std::string(1, text[i]);
    }
    if (i < text.size()) shown += "…";
    return shown;
}

// Being noreturn lets ReadBool end with this call and no return value.
[[noreturn]] void Refuse(const pugi::xml_node& node, const std::string& text, const char* what) {
    throw std::runtime_error(
        fmt::format("layout: <{}> holds '{}', which is not {}", node.name(), Quoted(text), what));
}

int ReadInt(const pugi::xml_node& node) {
    const std::string text = Trimmed(node.child_value());
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing into a long long lets 2147483648 be read and then refused by the range check. The
    // test on end refuses trailing text: "12abc" stops after the 2, short of the end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < INT32_MIN ||
        value > INT32_MAX)
        Refuse(node, text, "a 32-bit integer");
    return static_cast<int>(value);
}

float ReadFloat(const pugi::xml_node& node) {
    const std::string text = Trimmed(node.child_value());
    // Parsed as double so that a value beyond float range is caught rather than turned into inf.
    std::istringstream in(text);
    // The classic locale keeps the point as the decimal sign, whatever the global locale says.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // The end of the stream must have been reached, so "1.5x" is refused: reading stops at the x.
    // Zero and negative values pass, as the limit is on the absolute value.
    if (text.empty() || in.fail() || !in.eof() || !std::isfinite(value) || std::abs(value) > 1e7)
        Refuse(node, text, "a finite number within ±1e7");
    return static_cast<float>(value);
}

bool ReadBool(const pugi::xml_node& node) {
    const std::string text = Trimmed(node.child_value());
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Refuse(node, text, "true or false");
}

// An axis that is missing keeps the value v came in with, and elements with other names are
// skipped.
void ReadVector(const pugi::xml_node& node, Engine::Vector3& v) {
    for (pugi::xml_node c : node.children()) {
        const std::string_view n = c.name();
        if (n == "x") v.x = ReadFloat(c);
        if (n == "y") v.y = ReadFloat(c);
        if (n == "z") v.z = ReadFloat(c);
    }
}

SerializedTrackData::SegmentData ReadSegment(const pugi::xml_node& node) {
    SerializedTrackData::SegmentData s;
    for (pugi::xml_node c : node.children()) {
        const std::string_view n = c.name();
        // Ids are taken exactly as they stand in the file, without the trimming that numbers get.
        // An element that is absent leaves the field at its default.
        if (n == "SegmentId") s.SegmentId = c.child_value();
        if (n == "OBSOLETEDressingId") s.OBSOLETEDressingId = c.child_value();
        if (n == "DefaultDressing") s.DefaultDressing = ReadBool(c);
        if (n == "DressingIds")
            for (pugi::xml_node id : c.children("string"))
                s.DressingIds.emplace_back(id.child_value());
    }
    return s;
}

SerializedTrackData::DressingData ReadDressing(const pugi::xml_node& node) {
    SerializedTrackData::DressingData d;
    for (pugi::xml_node c : node.children()) {
        const std::string_view n = c.name();
        if (n == "DressingId") d.DressingId = c.child_value();
        if (n == "Position") ReadVector(c, d.Position);
        if (n == "Rotation") ReadVector(c, d.Rotation);
    }
    return d;
}

/// The shortest text that reads back to the same float.
std::string FloatText(float v) {
    // The shortest form of any float fits well within 32 bytes. For example 0.1f is written as
    // 0.1, not as the longer decimal expansion of its stored value.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void WriteVector(pugi::xml_node parent, const char* name, Engine::Vector3 v) {
    pugi::xml_node node = parent.append_child(name);
    node.append_child("x").text().set(FloatText(v.x).c_str());
    node.append_child("y").text().set(FloatText(v.y).c_str());
    node.append_child("z").text().set(FloatText(v.z).c_str());
}

void WriteString(pugi::xml_node parent, const char* name, const std::optional<std::string>& value) {
    // An unset value writes no element, so it reads back as the field's default; a value that is
    // set but empty still writes one.
    if (value) parent.append_child(name).text().set(value->c_str());
}

} // namespace

std::string TrackData::ToXml(const SerializedData& data) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("SerializedData");
    root.append_child("Version").text().set(data.Version);
    WriteString(root, "EnvironmentId", data.EnvironmentId);
    WriteString(root, "SegmentLibId", data.SegmentLibId);
    pugi::xml_node start = root.append_child("StartPosition");
    start.append_child("x").text().set(data.StartPosition.x);
    start.append_child("y").text().set(data.StartPosition.y);
    start.append_child("z").text().set(data.StartPosition.z);
    root.append_child("StartRotation").text().set(data.StartRotation);
    pugi::xml_node segments = root.append_child("Segments");
    for (const SerializedData::SegmentData& s : data.Segments) {
        pugi::xml_node node = segments.append_child("SegmentData");
        WriteString(node, "SegmentId", s.SegmentId);
        WriteString(node, "OBSOLETEDressingId", s.OBSOLETEDressingId);
        node.append_child("DefaultDressing").text().set(s.DefaultDressing ? "true" : "false");
        // Written even when there are no ids; an element without children reads back as an empty
        // list.
        pugi::xml_node ids = node.append_child("DressingIds");
        for (const std::string& id : s.DressingIds)
            ids.append_child("string").text().set(id.c_str());
    }
    pugi::xml_node dressing = root.append_child("Dressing");
    for (const SerializedData::DressingData& d : data.Dressing) {
        pugi::xml_node node = dressing.append_child("DressingData");
        WriteString(node, "DressingId", d.DressingId);
        WriteVector(node, "Position", d.Position);
        WriteVector(node, "Rotation", d.Rotation);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

TrackData::SerializedData TrackData::FromXml(std::string_view xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error(
            fmt::format("layout: malformed XML at byte {}: {}", parsed.offset, parsed.description()));
    pugi::xml_node root = doc.child("SerializedData");
    if (!root) throw std::runtime_error("layout: the root element is not <SerializedData>");
    // Elements the file leaves out keep the defaults of the record: a StartPosition holding only x
    // = 5 gives (5, 1, 0). Unknown elements are skipped, and a repeated scalar element takes its
    // last value.
    SerializedData data;
    for (pugi::xml_node c : root.children()) {
        const std::string_view n = c.name();
        if (n == "Version") data.Version = ReadInt(c);
        if (n == "EnvironmentId") data.EnvironmentId = c.child_value();
        if (n == "SegmentLibId") data.SegmentLibId = c.child_value();
        if (n == "StartPosition")
            for (pugi::xml_node a : c.children()) {
                const std::string_view axis = a.name();
                if (axis == "x") data.StartPosition.x = ReadInt(a);
                if (axis == "y") data.StartPosition.y = ReadInt(a);
                if (axis == "z") data.StartPosition.z = ReadInt(a);
            }
        if (n == "StartRotation") data.StartRotation = ReadInt(c);
        if (n == "Segments")
            for (pugi::xml_node s : c.children("SegmentData"))
                data.Segments.push_back(ReadSegment(s));
        if (n == "Dressing")
            for (pugi::xml_node d : c.children("DressingData"))
                data.Dressing.push_back(ReadDressing(d));
    }
    return data;
}

void TrackData::SaveToFile(const std::filesystem::path& filename, FileFormat format) {
    // This changes Data in memory as well as what is written, so ids held by a caller may no
    // longer match after a save.
    UpgradeToLatestFormat();
    if (format != FileFormat::BasicXML) return;
    // Replaced whole or not at all: a full disk leaves the old layout in place and says so.
    std::string error;
    if (!Engine::Files::WriteText(filename, ToXml(Data), false, &error)) throw std::runtime_error(error);
}

void TrackData::LoadFromFile(const std::filesystem::path& filename, FileFormat format) {
    if (format != FileFormat::BasicXML) return;
    const std::optional<std::string> text = Engine::Files::ReadText(filename);
    if (!text) throw std::runtime_error("cannot read " + filename.string());
    // Assigned only after the whole text has been parsed, so an exception from FromXml leaves the
    // old layout untouched.
    Data = FromXml(*text);
}

void TrackData::LoadFromTextAsset(std::string_view text) {
    Data = FromXml(text);
}

namespace {
// The other fields keep their defaults: default dressing on and no chosen ids.
SerializedTrackData::SegmentData NewEntry(const std::string& id) {
    SerializedTrackData::SegmentData s;
    s.SegmentId = id;
    return s;
}
} // namespace

void TrackData::InsertSegment(const std::string& segmentId, int position) {
    UpgradeToLatestFormat();
    // A position equal to the count is allowed and appends; with three segments, 0 to 3 are valid.
    // The upgrade above adds and removes no segments, so the caller's position still means the
    // same place.
    if (position < 0 || position > static_cast<int>(Data.Segments.size()))
        throw std::out_of_range(
            fmt::format("segment position {} is outside 0 … {}", position, Data.Segments.size()));
    Data.Segments.insert(Data.Segments.begin() + position, NewEntry(segmentId));
}

void TrackData::AppendSegment(const std::string& segmentId) {
    UpgradeToLatestFormat();
    Data.Segments.push_back(NewEntry(segmentId));
}

void TrackData::RemoveSegment(int index) {
    UpgradeToLatestFormat();
    // An index out of range is ignored here, unlike in InsertSegment, which throws.
    if (InRange(index)) Data.Segments.erase(Data.Segments.begin() + index);
}

void TrackData::RemoveLastSegment() {
    UpgradeToLatestFormat();
    if (!Data.Segments.empty()) Data.Segments.pop_back();
}

void TrackData::ReplaceSegment(int index, const std::string& segmentId) {
    UpgradeToLatestFormat();
    // The whole entry is replaced, so the dressing chosen for the old segment is dropped and the
    // new one starts with its defaults.
    if (InRange(index)) Data.Segments[static_cast<size_t>(index)] = NewEntry(segmentId);
}

void TrackData::ClearSegmentDressing(int index) {
    if (!InRange(index)) return;
    auto& s = Data.Segments[static_cast<size_t>(index)];
    s.DefaultDressing = false;
    s.DressingIds.clear();
}

void TrackData::ClearSegmentDressingToDefaults(int index) {
    if (!InRange(index)) return;
    auto& s = Data.Segments[static_cast<size_t>(index)];
    s.DefaultDressing = true;
    s.DressingIds.clear();
}

void TrackData::SetSegmentDressing(int index, const std::string& dressingId, bool enabled) {
    if (!InRange(index)) return;
    auto& s = Data.Segments[static_cast<size_t>(index)];
    // Any explicit choice turns the defaults off, even when it only disables an id. Removing the
    // last id therefore leaves the segment bare rather than back on its defaults;
    // ClearSegmentDressingToDefaults does that.
    s.DefaultDressing = false;
    auto found = std::find(s.DressingIds.begin(), s.DressingIds.end(), dressingId);
    // Added only when absent, so enabling twice leaves one entry, and the erase below needs to
    // remove only one.
    if (enabled && found == s.DressingIds.end()) s.DressingIds.push_back(dressingId);
    if (!enabled && found != s.DressingIds.end()) s.DressingIds.erase(found);
}

bool TrackData::GetSegmentDressing(int index, const std::string& dressingId) const {
    if (!InRange(index)) return false;
    // Looks at chosen ids alone: a segment on its default dressing answers false for every id.
    const auto& ids = Data.Segments[static_cast<size_t>(index)].DressingIds;
    return std::find(ids.begin(), ids.end(), dressingId) != ids.end();
}

bool TrackData::GetSegmentDressingDefaults(int index) const {
    if (!InRange(index)) return false;
    const auto& s = Data.Segments[static_cast<size_t>(index)];
    // Chosen ids outrank the flag, so a segment with DefaultDressing true and one id is not on its
    // defaults.
    return s.DressingIds.empty() && s.DefaultDressing;
}

void TrackData::AddDressing(const std::string& name, Engine::Vector3 localPosition,
                            Engine::Vector3 localEuler) {
    UpgradeToLatestFormat();
    // The values fill DressingData by position, so their order must follow the struct's fields.
    Data.Dressing.push_back({name, localPosition, localEuler});
}

void TrackData::RemoveDressing(int index) {
    UpgradeToLatestFormat();
    // InRange cannot serve here, since it tests against the segment count.
    if (index >= 0 && index < static_cast<int>(Data.Dressing.size()))
        Data.Dressing.erase(Data.Dressing.begin() + index);
}

namespace {
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again and the
    // loop ends even if it contained the text sought.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
} // namespace

void TrackData::UpgradeToLatestFormat() {
    const TrackEditorDB* db = TrackEditorDB::Get();
    for (SerializedData::SegmentData& s : Data.Segments) {
        if (s.OBSOLETEDressingId && !s.OBSOLETEDressingId->empty()) {
            if (std::find(s.DressingIds.begin(), s.DressingIds.end(), *s.OBSOLETEDressingId) ==
                s.DressingIds.end())
                s.DressingIds.push_back(*s.OBSOLETEDressingId);
            // Emptied once moved, or an id the user later removes from DressingIds would come back
            // at the next upgrade.
            s.OBSOLETEDressingId = std::string();
        }
        if (!s.SegmentId) continue;
        // Without the settings object the renames are skipped, but the corner spellings below are
        // still corrected.
        if (db)
            for (const TrackEditorDB::RenamePair& rename : db->SegmentRenames) {
                if (rename.From.empty() || rename.To.empty()) continue;
                // Renames apply in list order to the current id, so A to B followed by B to C
                // turns A into C in one pass. They come before the spelling changes, so a From
                // written with _cnr_ can still match an old id.
                if (*s.SegmentId == rename.From) s.SegmentId = rename.To;
            }
        ReplaceAll(*s.SegmentId, "_cnr_", "_cor_");
        ReplaceAll(*s.SegmentId, "_crn_", "_cor_");
    }
}

} // namespace Tandor
