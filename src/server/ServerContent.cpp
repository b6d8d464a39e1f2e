/*
 * Turns a content folder's JSON files into the title rules, catalogue and settings, and finds that
 * folder on disk. Load reads the title data first, because measured times are merged into it
 * before it is checked, and because its track list later decides which measured reference times
 * and geometry are accepted. Required members are read with at(), which throws when they are
 * absent, while Get supplies a fallback for optional ones. The Find functions walk the list from
 * Roots in order and take the first match, so the order of that list sets which content wins.
 */
#include "server/ServerContent.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

// A member that is an object, or a shared empty object; a reference, so it can be iterated.
const Json& ObjectAt(const Json& j, const char* key) {
    // A missing member and one of another type, such as null or an array, both read as empty, so
    // tables fetched this way are optional. Otherwise the reference points into j, which must
    // outlive it.
    static const Json empty = Json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}
} // namespace

namespace {

// Content files carry notes under the key "//"; they are for people, not for clients.
void StripNotes(Json& j) {
    // Runs right after parsing, so neither the loaders nor the raw title text see a note. It goes
    // down through nested objects and arrays, but removes only members with exactly this key, not
    // strings that contain it.
    if (j.is_object()) {
        j.erase("//");
        for (auto& [k, v] : j.items())
            StripNotes(v);
    } else if (j.is_array()) {
        for (auto& v : j)
            StripNotes(v);
    }
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json j = Json::parse(text.str());
        StripNotes(j);
        return j;
    } catch (const std::exception& e) {
        // Parser messages do not say which file they concern, so the path is put in front.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
    }
}

// Absent and null both give the fallback, but a value of the wrong type, such as text for a
// number, throws. T is taken from the fallback, which is why calls passing "" must name
// std::string.
template <class T>
T Get(const Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<T>();
}

std::map<std::string, unsigned> Prices(const Json& j) {
    std::map<std::string, unsigned> out;
    if (j.is_object())
        for (auto& [k, v] : j.items())
            out[k] = v.get<unsigned>();
    return out;
}

// Clients get custom data as text, so a string passes through unchanged and any other value is
// written as compact JSON: an object {"a": 1} becomes the text {"a":1}. Absent or null gives an
// empty string.
std::string CustomDataText(const Json& item) {
    auto it = item.find("CustomData");
    if (it == item.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

TitleRules LoadTitle(const Json& j) {
    TitleRules t;
    // Each top-level value is kept as JSON text, including keys that no rule below reads. Measured
    // times are already merged in by now, so the raw text and the parsed rules agree. A string
    // value keeps its quotes.
    for (auto& [key, value] : j.items())
        t.RawData[key] = value.dump();
    t.ServerBuildVersion = Get<std::string>(j, "ServerBuildVersion", "");
    t.ServerBuildRegion = Get<std::string>(j, "ServerBuildRegion", "");

    const Json& p = j.at("Parameters");
    ServerTitleParameters& q = t.Parameters;
    // Passing the current member as the fallback keeps the default that ServerTitleParameters sets
    // when the content leaves a parameter out.
    q.XPPerLevel = Get(p, "XPPerLevel", q.XPPerLevel);
    q.XPPerMillisecond = Get(p, "XPPerMillisecond", q.XPPerMillisecond);
    q.PremiumUpgradeCostPerMinute = Get(p, "PremiumUpgradeCostPerMinute", q.PremiumUpgradeCostPerMinute);
    q.PremiumUpgradeMinimumMinutesRemaining =
        Get(p, "PremiumUpgradeMinimumMinutesRemaining", q.PremiumUpgradeMinimumMinutesRemaining);
    q.DailyPointsTargetThreshold = Get(p, "DailyPointsTargetThreshold", q.DailyPointsTargetThreshold);
    q.TrackUnlockCurrencyCostCap = Get(p, "TrackUnlockCurrencyCostCap", q.TrackUnlockCurrencyCostCap);
    q.TrackCurrencyPerThresholdReward =
        Get(p, "TrackCurrencyPerThresholdReward", q.TrackCurrencyPerThresholdReward);
    q.TicketsPerThresholdReward = Get(p, "TicketsPerThresholdReward", q.TicketsPerThresholdReward);
    q.BenchmarkId = Get<std::string>(p, "BenchmarkId", "");
    q.TicketRefreshDuration = Get(p, "TicketRefreshDuration", q.TicketRefreshDuration);
    q.TicketRefreshDurationVIP = Get(p, "TicketRefreshDurationVIP", q.TicketRefreshDurationVIP);
    q.TicketCurrencyCap = Get(p, "TicketCurrencyCap", q.TicketCurrencyCap);
    q.TicketCurrencyCapVIP = Get(p, "TicketCurrencyCapVIP", q.TicketCurrencyCapVIP);
    // Unlike the parameters above, this name is read from the top level of the title data.
    q.WorldRecordFallbackName = Get(j, "WorldRecordFallbackName", q.WorldRecordFallbackName);
    if (q.TicketRefreshDuration <= 0 || q.TicketRefreshDurationVIP <= 0)
        throw std::runtime_error("ticket refresh durations must be above 0");

    // Tiers must be loaded before tracks, since each track's tier is looked up in them below.
    for (auto& [id, tier] : j.at("Tiers").items())
        t.Tiers[id] =
            TierRules{id, Get<std::string>(tier, "RegionId", ""), Get(tier, "RequiredDriverLevel", 0)};

    for (auto& [id, track] : j.at("Tracks").items()) {
        TrackRules r;
        r.Id = id;
        r.RegionId = Get<std::string>(track, "RegionId", "");
        r.TierId = Get<std::string>(track, "TierId", "");
        r.UnlockCurrencyCost = Get(track, "UnlockCurrencyCost", 0);
        r.QualifyingTime = track.at("QualifyingTime").get<int>();
        auto medals = track.at("MedalTimes").get<std::vector<int>>();
        auto xp = track.at("XPReward").get<std::vector<int>>();
        // The sizes are checked before the loop copies exactly three of each.
        if (medals.size() != 3 || xp.size() != 3)
            throw std::runtime_error(fmt::format("track {} needs three medal times and three rewards", id));
        for (int i = 0; i < 3; ++i) {
            r.MedalTimes[i] = medals[i];
            r.XPReward[i] = xp[i];
        }
        // Index 0 is the slowest medal and 2 is gold. With a qualifying time of 60000, medals of
        // 55000, 50000 and 45000 pass; equal neighbours pass too, but a gold time of 0 is refused.
        // This also runs on measured times, as they are merged in beforehand.
        if (!(r.MedalTimes[2] <= r.MedalTimes[1] && r.MedalTimes[1] <= r.MedalTimes[0] &&
              r.MedalTimes[0] <= r.QualifyingTime && r.MedalTimes[2] > 0))
            throw std::runtime_error(
                fmt::format("track {}: medal times must fall from qualifying to gold", id));
        if (!t.FindTier(r.TierId)) throw std::runtime_error(fmt::format("track {} names no known tier", id));
        t.Tracks[id] = r;
    }

    for (auto& [id, m] : j.at("Missions").items())
        t.Missions[id] = MissionTemplate{id, m.at("Function").get<std::string>(),
                                         m.at("PointsReward").get<int>(), Get(m, "Value", 1)};
    return t;
}

Catalog LoadCatalog(const Json& j) {
    Catalog c;
    c.Version = Get<std::string>(j, "CatalogVersion", c.Version);
    for (const Json& item : j.at("Items")) {
        CatalogItem ci;
        ci.ItemId = item.at("ItemId").get<std::string>();
        ci.ItemClass = Get<std::string>(item, "ItemClass", "");
        ci.DisplayName = Get<std::string>(item, "DisplayName", "");
        ci.Description = Get<std::string>(item, "Description", "");
        ci.CustomData = CustomDataText(item);
        // A missing price table is replaced by an empty object, so the item simply has no prices.
        ci.Prices = Prices(item.value("VirtualCurrencyPrices", Json::object()));
        if (auto b = item.find("Bundle"); b != item.end())
            for (auto& [k, v] : ObjectAt(*b, "BundledVirtualCurrencies").items())
                ci.BundledCurrencies[k] = v.get<int>();
        c.Items.push_back(std::move(ci));
    }
    for (auto& [storeId, items] : ObjectAt(j, "Stores").items()) {
        // Indexing creates the store even when its list is empty, so it still exists in the
        // catalogue.
        auto& list = c.Stores[storeId];
        for (const Json& item : items) {
            StoreEntry e;
            e.ItemId = item.at("ItemId").get<std::string>();
            e.Prices = Prices(item.value("VirtualCurrencyPrices", Json::object()));
            e.CustomData = CustomDataText(item);
            // Without a position in the content, the entry keeps StoreEntry's own default.
            if (item.contains("DisplayPosition")) e.DisplayPosition = item["DisplayPosition"].get<unsigned>();
            list.push_back(std::move(e));
        }
    }
    return c;
}

Engine::Vector3 Vec(const Json& j) {
    auto v = j.get<std::vector<float>>();
    if (v.size() != 3) throw std::runtime_error("a position needs three numbers");
    return {v[0], v[1], v[2]};
}

/// The per-track tables of the settings, which the track bake measures too: each track's
/// reference time and where its grid and finish lie. A table names each track at most once; a
/// later read replaces what an earlier one said of the same track.
void ReadTrackTables(const Json& j, ServerSettings& s) {
    // Absent tables add nothing, and tracks that are not named keep what s already holds. Grid and
    // Finish are required for each track listed; Radius falls back to 15 metres.
    for (auto& [track, ms] : ObjectAt(j, "ReferenceTimes").items())
        s.ReferenceTimes[track] = ms.get<int>();
    for (auto& [track, g] : ObjectAt(j, "TrackGeometry").items())
        s.Geometry[track] = TrackGeometry{Vec(g.at("Grid")), Vec(g.at("Finish")), Get(g, "Radius", 15.0f)};
}

ServerSettings LoadSettings(const Json& j) {
    ServerSettings s;
    // Every default lives in ServerSettings; a setting missing from the content keeps it.
    s.ClientVersion = Get(j, "ClientVersion", s.ClientVersion);
    s.NewAccountPremiumCurrency = Get(j, "NewAccountPremiumCurrency", s.NewAccountPremiumCurrency);
    s.NewAccountBasicPassDays = Get(j, "NewAccountBasicPassDays", s.NewAccountBasicPassDays);
    s.RaceEntryMinutes = Get(j, "RaceEntryMinutes", s.RaceEntryMinutes);
    s.RaceSessionExtraMinutes = Get(j, "RaceSessionExtraMinutes", s.RaceSessionExtraMinutes);
    s.HeartbeatLeaseSeconds = Get(j, "HeartbeatLeaseSeconds", s.HeartbeatLeaseSeconds);
    s.SessionTicketHours = Get(j, "SessionTicketHours", s.SessionTicketHours);
    s.UploadTicketMinutes = Get(j, "UploadTicketMinutes", s.UploadTicketMinutes);
    s.SocialTokenDays = Get(j, "SocialTokenDays", s.SocialTokenDays);
    s.ReportsPerDay = Get(j, "ReportsPerDay", s.ReportsPerDay);
    s.MaxBodyBytes = Get(j, "MaxBodyBytes", s.MaxBodyBytes);
    s.MaxGhostBytes = Get(j, "MaxGhostBytes", s.MaxGhostBytes);
    s.MaxUserDataBytes = Get(j, "MaxUserDataBytes", s.MaxUserDataBytes);
    s.MaxSpeedKph = Get(j, "MaxSpeedKph", s.MaxSpeedKph);
    s.CatalogVersion = Get(j, "CatalogVersion", s.CatalogVersion);
    s.GhostUploadGameMode = Get(j, "GhostUploadGameMode", s.GhostUploadGameMode);
    s.Regions = Get(j, "Regions", std::vector<std::string>{});
    s.BlockedNameWords = Get(j, "BlockedNameWords", std::vector<std::string>{});
    s.ReservedNames = Get(j, "ReservedNames", std::vector<std::string>{});
    for (const Json& d : j.value("ComputerDrivers", Json::array()))
        s.ComputerDrivers.push_back({d.at("Name").get<std::string>(), Get(d, "TimeFactor", 1.0f)});
    ReadTrackTables(j, s);
    // A lease of exactly 120 s is refused too, because it would run out just as the next beat
    // falls due; 121 is the smallest whole number accepted.
    if (s.HeartbeatLeaseSeconds <= 120)
        throw std::runtime_error("a heartbeat lease must outlast the 120 s between beats");
    return s;
}

// The bake measures every track's medal and qualifying times, skill ratings and legend ghost;
// they take the place of the hand-written title data's placeholders, track by track. Tracks the
// title data does not list are ignored, so a stale file cannot add a track.
void MergeMeasuredTimes(Json& title, const Json& measured) {
    const Json& times = ObjectAt(measured, "Tracks");
    if (title.contains("Tracks") && title["Tracks"].is_object())
        for (auto& [id, track] : title["Tracks"].items()) {
            auto it = times.find(id);
            // A track the bake did not measure keeps its hand-written times.
            if (it == times.end() || !it->is_object() || !track.is_object()) continue;
            // Each field is replaced on its own. If only QualifyingTime was measured, the
            // hand-written medal times stay and must still fit under it, or LoadTitle refuses the
            // track.
            for (const char* field : {"QualifyingTime", "MedalTimes"})
                if (it->contains(field)) track[field] = (*it)[field];
        }
    for (const char* table : {"TrackSkillRatings", "TrackLegendGhosts"}) {
        // The table is created first so that entries can be added by id. Hand-written entries for
        // tracks without a measured value remain.
        if (!title.contains(table) || !title[table].is_object()) title[table] = Json::object();
        for (auto& [id, value] : ObjectAt(measured, table).items())
            if (title["Tracks"].contains(id)) title[table][id] = value;
    }
}

} // namespace

std::filesystem::path ServerContent::FindMeasuredTimes(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // The error_code overloads make an unreadable or missing path count as not found instead of
    // throwing.
    std::error_code ec;
    if (fs::exists(folder / "track-times.json", ec)) return folder / "track-times.json";
    const fs::path installed = FindFolder();
    // Only the programs' own folder may borrow a file from another root; any other folder, such as
    // one made for a test, gets no measured times it does not hold itself. The search is needed
    // because title data may come from the source tree while the bake wrote its times under the
    // build folder.
    if (installed.empty() || !fs::equivalent(folder, installed, ec)) return {};
    for (const auto& root : Roots())
        if (fs::exists(root / "server" / "track-times.json", ec)) return root / "server" / "track-times.json";
    return {};
}

ServerContent ServerContent::Load(const std::filesystem::path& folder,
                                  const std::filesystem::path& measured) {
    ServerContent c;
    // Reading stays outside the try because ReadJson already names the file; the catch adds the
    // path to faults found while interpreting the values.
    auto load = [&](const char* name, auto&& fn) {
        auto file = folder / name;
        Json j = ReadJson(file);
        try {
            fn(j);
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
        }
    };
    load("title-data.json", [&](const Json& j) {
        // A copy, because the merge changes the data and the callback receives it as const.
        Json title = j;
        if (!measured.empty()) {
            try {
                MergeMeasuredTimes(title, ReadJson(measured));
            } catch (const std::exception& e) {
                throw std::runtime_error(fmt::format("{}: {}", measured.string(), e.what()));
            }
        }
        c.Title = LoadTitle(title);
    });
    load("catalog.json", [&](const Json& j) { c.Store = LoadCatalog(j); });
    load("settings.json", [&](const Json& j) { c.Settings = LoadSettings(j); });
    if (!measured.empty()) {
        // The measured tables take the place of the settings' own, for the title data's tracks.
        ServerSettings tables;
        try {
            ReadTrackTables(ReadJson(measured), tables);
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("{}: {}", measured.string(), e.what()));
        }
        // Only tracks in the loaded title data are taken over, one by one: if the settings list A
        // and B and the bake measured A, B keeps its own time. Geometry is replaced as a whole, so
        // a measured entry without a Radius gets 15.
        for (const auto& [track, ms] : tables.ReferenceTimes)
            if (c.Title.FindTrack(track)) c.Settings.ReferenceTimes[track] = ms;
        for (const auto& [track, g] : tables.Geometry)
            if (c.Title.FindTrack(track)) c.Settings.Geometry[track] = g;
    }
    return c;
}

std::vector<std::filesystem::path> ServerContent::Roots() {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    // An empty variable counts as unset. A non-empty one replaces the search below altogether,
    // with nothing added from the build or source tree.
    if (const char* list = std::getenv("TANDOR_CONTENT_PATH"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            // Empty parts are skipped, so "/a::/b" gives /a and /b. Both uses of min keep the last
            // part, which has no ':' after it, within the text.
            std::size_t end = std::min(rest.find(':'), rest.size());
            if (end > 0) roots.emplace_back(std::string(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return roots;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path source, baked;
    // Starts at the running program's folder, or at the working directory if the link cannot be
    // read. For /p/build/bin/server it passes /p/build, where a CMakeCache.txt gives
    // /p/build/content, then /p, where src and CMakeLists.txt give /p/content. The empty() tests
    // keep the nearest match of each kind.
    for (fs::path dir = ec ? fs::current_path() : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (baked.empty() && fs::exists(dir / "CMakeCache.txt", ec)) baked = dir / "content";
        if (source.empty() && fs::is_directory(dir / "src", ec) && fs::exists(dir / "CMakeLists.txt", ec))
            source = dir / "content";
        // The parent of "/" is "/" itself, so without this the loop would not end.
        if (dir == dir.parent_path()) break;
    }
    if (!baked.empty()) roots.push_back(baked);
    if (!source.empty()) roots.push_back(source);
    return roots;
}

std::filesystem::path ServerContent::FindFolder() {
    std::error_code ec;
    // A root counts only if it holds title data; one with nothing but measured times is passed
    // over.
    for (const auto& root : Roots())
        if (std::filesystem::exists(root / "server" / "title-data.json", ec)) return root / "server";
    return {};
}

std::filesystem::path ServerContent::FindLegendGhostFolder() {
    std::error_code ec;
    // Searched separately from FindFolder, so the ghosts may come from a different root than the
    // title data.
    for (const auto& root : Roots())
        if (std::filesystem::is_directory(root / "ghosts", ec)) return root / "ghosts";
    return {};
}

} // namespace Tandor
