/// The operations of one transaction on the server's database, in the server's own terms.
#pragma once

#include "server/PlayerState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class StoreConnection;

/// Where a key/value pair lives; the numbers are stored.
enum class DataScope { User = 0, ReadOnly = 1, Publisher = 2, PublisherReadOnly = 3, Internal = 9 };

struct SessionRow {
    std::string PlayerId;
    std::int64_t ExpiresMs = 0;
    std::string SealedDevice; ///< Empty until a call reported the device.
};

struct PlayerSummary {
    std::string Id;
    std::string DisplayName;
    bool Banned = false;
    bool UploadBanned = false;
    bool Computer = false;
    std::int64_t CreatedMs = 0;
    std::int64_t LastLoginMs = 0;
    std::vector<std::string> Tags;
};

struct DataRow {
    std::string Key;
    std::string Value;
    std::int64_t UpdatedMs = 0;
};

struct BoardRow {
    std::string PlayerId;
    int Value = 0;
    int Position = 0; ///< Zero-based rank.
};

struct EventRow {
    std::int64_t Id = 0;
    std::string PlayerId;
    std::string Name;
    std::string Body;
    std::int64_t TimeMs = 0;
};

struct SocialTokenRow {
    std::string SocialId;
    std::string Name;
    std::int64_t ExpiresMs = 0;
};

class StoreTx {
public:
    explicit StoreTx(StoreConnection& connection) : mConnection(connection) {}

    std::optional<std::string> Meta(const std::string& key);
    void SetMeta(const std::string& key, const std::string& value);

    // Identities: a kind ("CustomId", "Facebook", ...) and a keyed hash of the identifier.
    std::optional<std::string> FindIdentity(const std::string& kind, const std::string& keyHash);
    void AddIdentity(const std::string& kind, const std::string& keyHash, const std::string& playerId,
                     const std::string& label = {});
    bool RemoveIdentity(const std::string& kind, const std::string& keyHash, const std::string& playerId);
    void RemoveIdentitiesOfKind(const std::string& playerId, const std::string& kind);
    /// The label of the player's identity of that kind (a social account's id), if linked.
    std::optional<std::string> IdentityLabel(const std::string& playerId, const std::string& kind);

    bool PlayerExists(const std::string& id);
    void CreatePlayer(PlayerState& player, std::int64_t createdMs, bool computer = false);
    PlayerState LoadPlayer(const std::string& id); ///< Throws when there is no such player.
    /// Writes what changed; nowMs dates the read-only records it rewrites.
    void SavePlayer(const PlayerState& player, std::int64_t nowMs);
    std::optional<PlayerSummary> Summary(const std::string& id);
    void TouchLogin(const std::string& id, std::int64_t ms);
    bool DisplayNameTaken(const std::string& name, const std::string& exceptId);
    void SetDisplayName(const std::string& id, const std::string& name);
    void SetBanned(const std::string& id, bool banned, bool uploadsOnly);
    std::vector<PlayerSummary> ListPlayers(int limit);
    int PlayerCount();

    void AddSession(const std::string& ticketHash, const std::string& playerId, std::int64_t expiresMs);
    std::optional<SessionRow> FindSession(const std::string& ticketHash);
    void SetSessionDevice(const std::string& ticketHash, const std::string& sealed);
    void EndSessionsOf(const std::string& playerId);

    /// Keys of the scope; all when keys is empty.
    std::vector<DataRow> ReadData(const std::string& playerId, DataScope scope,
                                  const std::vector<std::string>& keys);
    void WriteData(const std::string& playerId, DataScope scope, const std::string& key,
                   const std::string& value, std::int64_t ms);
    void RemoveData(const std::string& playerId, DataScope scope, const std::string& key);
    std::size_t DataBytes(const std::string& playerId, DataScope scope);

    std::vector<std::pair<std::string, int>> Statistics(const std::string& playerId);

    std::vector<BoardRow> Top(const std::string& statistic, int start, int count);
    /// Rows centred on the player; empty when the player has no value for the statistic.
    std::vector<BoardRow> Around(const std::string& statistic, const std::string& playerId, int count);
    /// Among the given players only; positions count within them.
    std::vector<BoardRow> Among(const std::string& statistic, const std::vector<std::string>& playerIds);

    void AddFriends(const std::string& a, const std::string& b);
    std::vector<std::string> FriendsOf(const std::string& playerId);

    std::int64_t AddEvent(const std::string& playerId, const std::string& name, const std::string& body,
                          std::int64_t ms);
    std::vector<EventRow> ListEvents(const std::string& playerId, int limit);
    int ReportsSince(const std::string& reporterId, std::int64_t sinceMs);
    void AddReport(const std::string& reporterId, const std::string& reporteeId, const std::string& comment,
                   std::int64_t ms);

    void PutContent(const std::string& key, const std::string& bytes, std::int64_t ms);
    std::optional<std::string> GetContent(const std::string& key);

    void AddUploadTicket(const std::string& ticketHash, const std::string& playerId, std::int64_t expiresMs);
    /// The player of a ticket that has not expired.
    std::optional<std::string> FindUploadTicket(const std::string& ticketHash, std::int64_t nowMs);

    void AddSocialToken(const std::string& tokenHash, const SocialTokenRow& row);
    std::optional<SocialTokenRow> FindSocialToken(const std::string& tokenHash);

    /// Drops sessions and tickets that expired before the given time.
    void Sweep(std::int64_t nowMs);

private:
    StoreConnection& mConnection;
};

} // namespace Tandor
