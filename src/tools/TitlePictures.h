/// The pictures the title data names: each tier's icon, background and reward badge, each track's
/// picture and each mission's icon, with what the bake needs to make them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tandor::Tools {

struct TitlePicture {
    enum class Kinds { TrackView, TierBackground, TierIcon, TierReward, MissionIcon };
    Kinds Kind = Kinds::TrackView;
    std::string Path;  ///< Where the game looks for it: "UI-TrackData/Tier_easy_Icon".
    std::string Owner; ///< What names it, for messages: "tier usa_easy".
    std::string Scene; ///< Views: the track scene seen from its preview viewpoint.
    int Rank = 0;      ///< Tier pictures: the tier's place in its region, from 0.
};

/// The title data's file under a content folder.
std::filesystem::path TitleDataFile(const std::filesystem::path& contentRoot);

/// Every picture the title data names, once each, in the data's order. Throws std::runtime_error
/// when the file cannot be read or parsed.
std::vector<TitlePicture> ListTitlePictures(const std::filesystem::path& titleData);

} // namespace Tandor::Tools
