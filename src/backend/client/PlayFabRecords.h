/// The records of the service's calls that the game reads field by field. Values that stay
/// opaque to the client (function arguments and results, data values) travel as JSON text.
#pragma once

#include "engine/core/DateTime.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantle::PlayFab {

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
};

/// Which revision of the cloud functions runs a call.
enum class CloudScriptRevisionOption { Live = 0, Latest = 1, Specific = 2 };

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    std::string FunctionParameter = "{}"; ///< JSON text of the argument object.
    std::optional<CloudScriptRevisionOption> RevisionSelection;
    std::optional<int> SpecificRevision;
};

struct LogStatement {
    std::string Level;
    std::string Message;
};

struct ScriptExecutionError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    std::string FunctionResult; ///< JSON text of what the function returned; empty for nothing.
    std::vector<LogStatement> Logs;
    std::optional<ScriptExecutionError> Error;
};

struct UserDataRecord {
    std::string Value; ///< JSON text.
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
};

} // namespace Vantle::PlayFab

namespace Vantle::PlayFab {

struct TagModel {
    std::string TagValue;
};

struct StatisticModel {
    std::string Name;
    int Value = 0;
    int Version = 0;
};

/// A player's public profile, holding the parts its view constraints asked for.
struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::vector<TagModel> Tags;
    std::vector<StatisticModel> Statistics;
};

struct PlayerLeaderboardEntry {
    std::string DisplayName;
    std::string PlayFabId;
    int Position = 0; ///< 0 is the top of the board.
    int StatValue = 0;
    std::optional<PlayerProfileModel> Profile;
};

struct UserFacebookInfo {
    std::string FacebookId;
    std::string FullName;
};

struct UserAccountInfo {
    std::string PlayFabId;
    std::optional<UserFacebookInfo> FacebookInfo;
};

struct CatalogItem {
    std::string ItemId;
    std::string ItemClass;
    std::string DisplayName;
    std::string Description;
    std::map<std::string, unsigned> VirtualCurrencyPrices;
    std::string CustomData; ///< Whatever the catalogue holds; usually JSON text. Empty when none.
    std::map<std::string, unsigned> BundledVirtualCurrencies;
};

struct StoreItem {
    std::string ItemId;
    std::map<std::string, unsigned> VirtualCurrencyPrices;
    std::string CustomData;
    std::optional<unsigned> DisplayPosition;
};

struct ItemInstance {
    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string DisplayName;
    std::string UnitCurrency;
    unsigned UnitPrice = 0;
};

struct MatchmakeResult {
    std::string Ticket;
    std::string Status; ///< "Complete" once a server was found.
    std::string ServerIPV4Address;
    int ServerPort = 0;
};

/// Readers of the records from a call's JSON data. Each is lenient about members it does not know
/// and strict about the shape it needs: false (or nothing) when the text is not that record.
namespace Records {
bool ReadLeaderboard(const std::string& json, std::vector<PlayerLeaderboardEntry>& rows);
bool ReadCombinedProfile(const std::string& json, std::optional<PlayerProfileModel>& profile,
                         std::optional<UserAccountInfo>& account);
bool ReadCatalog(const std::string& json, std::vector<CatalogItem>& items);
bool ReadStore(const std::string& json, std::vector<StoreItem>& items);
bool ReadPurchase(const std::string& json, std::vector<ItemInstance>& items);
bool ReadMatchmake(const std::string& json, MatchmakeResult& result);
/// The text under the member named, when it is a string.
std::optional<std::string> ReadString(const std::string& json, const char* member);
} // namespace Records

} // namespace Vantle::PlayFab
