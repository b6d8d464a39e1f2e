/*
 * Reads the title data's JSON and flattens it into one list of pictures to be made. Tiers are
 * walked first, then tracks, then missions, and each named image passes through one helper that
 * builds its path and drops repeats. Sections or entries of the wrong shape are skipped, while an
 * unreadable or malformed file throws.
 */
#include "tools/TitlePictures.h"

#include "gamedata/Globals.h"

#include "engine/core/Files.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace Tandor::Tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A missing key and a value that is not a string both give an empty string, which the callers' add
// then skips.
std::string Text(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

fs::path TitleDataFile(const fs::path& contentRoot) {
    return contentRoot / "server" / "title-data.json";
}

std::vector<TitlePicture> ListTitlePictures(const fs::path& titleData) {
    const std::optional<std::string> text = Engine::Files::ReadText(titleData);
    if (!text) throw std::runtime_error("cannot read " + titleData.string());
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported below
    // with the file's name.
    Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object())
        throw std::runtime_error(titleData.string() + " is not a JSON object");

    std::vector<TitlePicture> pictures;
    std::set<std::string> seen;
    auto add = [&](TitlePicture picture, const char* folder, const std::string& id) {
        if (id.empty()) return;
        picture.Path = std::string(folder) + "/" + id;
        // The first to name a path wins: if a tier and a track share an image, the tier's entry
        // stays, kind and owner included.
        if (seen.insert(picture.Path).second) pictures.push_back(std::move(picture));
    };
    // Stands in for an absent section; the references below may bind to it, so it must live as
    // long as they do.
    const Json empty = Json::object();
    const Json& tiers = data.contains("Tiers") && data["Tiers"].is_object() ? data["Tiers"] : empty;
    const Json& tracks = data.contains("Tracks") && data["Tracks"].is_object() ? data["Tracks"] : empty;
    const Json& missions =
        data.contains("Missions") && data["Missions"].is_object() ? data["Missions"] : empty;

    std::map<std::string, int> tiersInRegion;
    for (const auto& [id, tier] : tiers.items()) {
        if (!tier.is_object()) continue;
        TitlePicture picture;
        picture.Owner = "tier " + id;
        // Counts in file order, which ordered_json preserves: tiers of regions A, B, A get ranks
        // 0, 0, 1. A sorted JSON type would change the ranks.
        picture.Rank = tiersInRegion[Text(tier, "RegionId")]++;
        // The tier's background looks at its last track, the hardest it holds.
        for (const auto& [trackId, track] : tracks.items())
            if (track.is_object() && Text(track, "TierId") == id) picture.Scene = Text(track, "SceneName");
        picture.Kind = TitlePicture::Kinds::TierIcon;
        add(picture, Globals::UITrackDataResourceKey, Text(tier, "IconImageId"));
        picture.Kind = TitlePicture::Kinds::TierBackground;
        add(picture, Globals::UITrackDataResourceKey, Text(tier, "BackgroundImageId"));
        picture.Kind = TitlePicture::Kinds::TierReward;
        add(picture, Globals::UITrackDataResourceKey, Text(tier, "RewardImageId"));
    }
    for (const auto& [id, track] : tracks.items()) {
        if (!track.is_object()) continue;
        TitlePicture picture;
        picture.Kind = TitlePicture::Kinds::TrackView;
        picture.Owner = "track " + id;
        picture.Scene = Text(track, "SceneName");
        add(picture, Globals::UITrackDataResourceKey, Text(track, "ImageId"));
    }
    for (const auto& [id, mission] : missions.items()) {
        if (!mission.is_object()) continue;
        TitlePicture picture;
        picture.Kind = TitlePicture::Kinds::MissionIcon;
        picture.Owner = "mission " + id;
        add(picture, Globals::UIDailyMissionsDataResourceKey, Text(mission, "ImageId"));
    }
    return pictures;
}

} // namespace Tandor::Tools
