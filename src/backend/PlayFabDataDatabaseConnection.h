/// The backend's database connection: reads that the service can answer together go out as one
/// combined player-info read per batch, the others alone; writes go one call each; and the data
/// objects' cloud functions run through it.
#pragma once

#include "backend/client/PlayFabError.h"
#include "framework/data/DatabaseConnection.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantle::PlayFab {

enum class DataRequestType {
    TitleData = 0,
    UserData = 1,
    UserReadOnlyData = 2,
    UserPublisherData = 3,
    UserPublisherReadOnlyData = 4
};

inline void DescribeEnum(Engine::EnumTable<DataRequestType>& values) {
    values.Add("TitleData", DataRequestType::TitleData);
    values.Add("UserData", DataRequestType::UserData);
    values.Add("UserReadOnlyData", DataRequestType::UserReadOnlyData);
    values.Add("UserPublisherData", DataRequestType::UserPublisherData);
    values.Add("UserPublisherReadOnlyData", DataRequestType::UserPublisherReadOnlyData);
}

struct ProfileConstraints {
    bool ShowDisplayName = false;
    bool ShowCreated = false;
    bool ShowLastLogin = false;
    bool ShowStatistics = false;
    bool ShowTags = false;
};

class PlayFabDataDatabaseConnection : public DatabaseConnection {
public:
    /// Key/value data. Reads name keys (none: all); writes carry values, nullopt removing a key.
    class DataRequest : public DatabaseRequest {
    public:
        DataRequestType RequestType = DataRequestType::UserData;
        std::vector<std::string> Keys;
        std::vector<std::pair<std::string, std::optional<std::string>>> Data;
    };
    class InventoryRequest : public DatabaseRequest {};
    class PlayerStatisticsRequest : public DatabaseRequest {
    public:
        std::vector<std::string> StatisticNames;
        /// Asking for particular versions needs a call of its own.
        std::vector<std::pair<std::string, int>> StatisticNameVersions;
    };
    class PlayerProfileRequest : public DatabaseRequest {
    public:
        std::string PlayFabId;
        ProfileConstraints Constraints;
    };
    class PlayerAccountRequest : public DatabaseRequest {};
    class CombinedPlayerInfoRequest : public DatabaseRequest {
    public:
        std::string InfoRequestParametersJson = "{}";
    };
    class LeaderboardRequest : public DatabaseRequest {
    public:
        enum class Kinds { Leaderboard, FriendLeaderboard, AroundPlayer, FriendAroundPlayer };
        Kinds Kind = Kinds::Leaderboard;
        std::string BodyJson = "{}"; ///< The call's arguments.
    };

    void Run(const std::string& functionName, const std::string& functionParameter,
             std::function<void(bool)> onComplete) override;
    void RunForResult(const std::string& functionName, const std::string& functionParameter,
                      std::function<void(std::optional<std::string>)> onComplete) override;
    using DatabaseConnection::Run;

    /// The distinct names of both lists, the first list's first.
    static std::vector<std::string> MergeList(const std::vector<std::string>& destination,
                                              const std::vector<std::string>& source);
    static ProfileConstraints MergeProfileConstraints(ProfileConstraints destination,
                                                      const ProfileConstraints& source);
    /// The constraints as the service's JSON object, in text.
    static std::string ProfileConstraintsJson(const ProfileConstraints& constraints);

    static void Describe(Engine::FieldTable<PlayFabDataDatabaseConnection>& fields) {
        fields.Base<DatabaseConnection>();
    }

protected:
    void ProcessReadRequests(std::vector<Request> requests) override;
    void ProcessWriteRequests(std::vector<Request> requests) override;

private:
    void ProcessIndividualRequest(const Request& request);
    static void OnError(const Request& request, const PlayFabError& error);
};

} // namespace Vantle::PlayFab
