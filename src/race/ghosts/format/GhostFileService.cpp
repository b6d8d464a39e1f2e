/*
 * Wraps the throwing reader and writer so that callers get an empty optional instead of an
 * exception. Loading from a stream gathers its bytes and hands them to LoadGhostFromBytes, which
 * adds logging to TryParse, where the parsing happens. Saving runs Ghost::Serialize into a fresh
 * buffer, so a failure never hands out half a file.
 */
#include "race/ghosts/format/GhostFileService.h"

#include "engine/core/Log.h"

#include "race/ghosts/format/GhostReader.h"
#include "race/ghosts/format/GhostWriter.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <iterator>

namespace Tandor {

namespace {

void LogError(std::string_view message) {
    Engine::Log::Error(message);
}

} // namespace

std::optional<Ghost> GhostFileService::TryParse(std::span<const std::uint8_t> bytes, std::string* error) {
    try {
        GhostReader reader(bytes);
        return Ghost::Deserialize(reader);
    } catch (const std::exception& e) {
        // The error text is written only on failure; after a success it still holds whatever the
        // caller had in it. A null pointer means the reason is not wanted.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Ghost> GhostFileService::LoadGhostFromBytes(std::span<const std::uint8_t> bytes) {
    std::string error;
    auto ghost = TryParse(bytes, &error);
    if (!ghost) {
        LogError("Invalid or corrupt ghost file.");
        LogError("Exception: " + error);
    }
    return ghost;
}

std::optional<Ghost> GhostFileService::LoadGhostFromStream(std::istream& stream) {
    std::vector<std::uint8_t> bytes;
    try {
        // Stream buffer iterators take the bytes raw, whitespace included. An empty stream gives
        // no bytes and fails later in the parser, where the version needs 4 bytes and 0 are left.
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        LogError("Invalid or corrupt ghost file.");
        LogError(std::string("Exception: ") + e.what());
        return std::nullopt;
    }
    return LoadGhostFromBytes(bytes);
}

std::optional<std::vector<std::uint8_t>> GhostFileService::SerializeToBytes(const Ghost& ghost) {
    try {
        GhostWriter writer;
        ghost.Serialize(writer);
        // Bytes() returns a reference, so without the move the whole buffer would be copied into
        // the result.
        return std::move(writer.Bytes());
    } catch (const std::exception& e) {
        LogError("Could not serialize object.");
        LogError(std::string("Exception: ") + e.what());
        return std::nullopt;
    }
}

std::string GhostFileService::HeaderJson(const Ghost& ghost) {
    // The ordered variant keeps the fields in the order they are set here; the plain one would
    // sort them by name.
    nlohmann::ordered_json j;
    j["Version"] = ghost.Version;
    j["Id"] = ghost.Id;
    j["Name"] = ghost.Name;
    j["TrackId"] = ghost.TrackId;
    j["RaceType"] = ghost.RaceType;
    j["Time"] = ghost.Time;
    j["Finished"] = ghost.Finished;
    j["Length"] = ghost.Length;
    j["RecordedDateUTC"] = ghost.RecordedDateUTC.ToIsoString();
    j["RecordedFrameRate"] = ghost.RecordedFrameRate;
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Tandor
