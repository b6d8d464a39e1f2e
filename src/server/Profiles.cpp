/*
 * Builds two JSON views of a stored player through the caller's StoreTx: a profile whose members
 * Show selects, and an account view. Both fetch the summary first and stop with the text null when
 * there is none, before any other read.
 */
#include "server/Profiles.h"

#include "server/TimeText.h"

#include <nlohmann/json.hpp>

namespace Tandor::Profiles {

using Json = nlohmann::ordered_json;

std::string TagValue(const std::string& tag) {
    return "title.TANDOR." + tag;
}

std::string ProfileJson(StoreTx& tx, const std::string& playerId, const Show& show) {
    auto summary = tx.Summary(playerId);
    if (!summary) return "null";
    Json j{{"PlayerId", summary->Id}, {"TitleId", "TANDOR"}};
    if (show.DisplayName) j["DisplayName"] = summary->DisplayName;
    if (show.Created) j["Created"] = TimeText::Format(summary->CreatedMs);
    if (show.LastLogin) j["LastLogin"] = TimeText::Format(summary->LastLoginMs);
    // An empty array is still written, so a player without tags gets Tags as [] when it is asked
    // for; Statistics works the same way.
    if (show.Tags) {
        Json tags = Json::array();
        for (const std::string& t : summary->Tags)
            tags.push_back({{"TagValue", TagValue(t)}});
        j["Tags"] = tags;
    }
    if (show.Statistics) {
        Json stats = Json::array();
        for (const auto& [name, value] : tx.Statistics(playerId))
            stats.push_back({{"Name", name}, {"Value", value}, {"Version", 0}});
        j["Statistics"] = stats;
    }
    // A plain dump throws on text that is not valid UTF-8; this handler writes U+FFFD in place of
    // the bad bytes.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string AccountInfoJson(StoreTx& tx, const std::string& playerId) {
    auto summary = tx.Summary(playerId);
    if (!summary) return "null";
    Json j{{"PlayFabId", summary->Id},
           {"Created", TimeText::Format(summary->CreatedMs)},
           {"TitleInfo",
            {{"DisplayName", summary->DisplayName},
             {"Created", TimeText::Format(summary->CreatedMs)},
             {"LastLogin", TimeText::Format(summary->LastLoginMs)},
             {"isBanned", summary->Banned}}}};
    // Without such an identity the whole FacebookInfo member is absent, rather than null.
    if (auto social = tx.IdentityLabel(playerId, "Facebook")) j["FacebookInfo"] = {{"FacebookId", *social}};
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Tandor::Profiles
