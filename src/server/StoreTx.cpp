/*
 * Runs the server's SQL over one borrowed connection, with a short-lived StoreQuery for each
 * statement: values bind in the order of the question marks, and columns are read by their
 * zero-based place in the SELECT. A player's state is spread over several tables; LoadPlayer
 * gathers it into a PlayerState and SavePlayer writes it back, passing what has no table of its
 * own through PlayerStateJson into user_data. Single lookups return nullopt when no row matches.
 * Nothing here begins or commits a transaction, so a method of several statements is only as
 * atomic as its caller makes it. The clock is not read either: callers pass times in as
 * milliseconds.
 */
#include "server/StoreTx.h"

#include "server/PlayerStateJson.h"
#include "server/StoreQuery.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace Tandor {

namespace {
// Key of the one internal record that SavePlayer writes for each player. LoadPlayer does not
// compare it: whatever row it finds in the internal scope is applied as state.
constexpr const char* kStateKey = "State";
}

std::optional<std::string> StoreTx::Meta(const std::string& key) {
    StoreQuery q(mConnection, "SELECT value FROM meta WHERE key = ?");
    q.Bind(key);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

void StoreTx::SetMeta(const std::string& key, const std::string& value) {
    // The temporary StoreQuery lives until the end of the full expression, so the cached statement
    // is reset right after Run. The writes below rely on the same pattern.
    StoreQuery(
        mConnection,
        "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(key)
        .Bind(value)
        .Run();
}

std::optional<std::string> StoreTx::FindIdentity(const std::string& kind, const std::string& keyHash) {
    StoreQuery q(mConnection, "SELECT player_id FROM identities WHERE kind = ? AND key_hash = ?");
    q.Bind(kind).Bind(keyHash);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

// Linking an identity that exists already moves it: the conflict clause overwrites both player and
// label, without reporting the former owner. A caller that wants to refuse this has to ask
// FindIdentity first.
void StoreTx::AddIdentity(const std::string& kind, const std::string& keyHash, const std::string& playerId,
                          const std::string& label) {
    StoreQuery(
        mConnection,
        "INSERT INTO identities(kind, key_hash, player_id, label) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(kind, key_hash) DO UPDATE SET player_id = excluded.player_id, label = excluded.label")
        .Bind(kind)
        .Bind(keyHash)
        .Bind(playerId)
        .Bind(label)
        .Run();
}

// The player id is part of the condition, so an identity linked to somebody else stays in place.
// False covers both that case and an unknown identity.
bool StoreTx::RemoveIdentity(const std::string& kind, const std::string& keyHash,
                             const std::string& playerId) {
    return StoreQuery(mConnection, "DELETE FROM identities WHERE kind = ? AND key_hash = ? AND player_id = ?")
               .Bind(kind)
               .Bind(keyHash)
               .Bind(playerId)
               .Run() > 0;
}

void StoreTx::RemoveIdentitiesOfKind(const std::string& playerId, const std::string& kind) {
    StoreQuery(mConnection, "DELETE FROM identities WHERE player_id = ? AND kind = ?")
        .Bind(playerId)
        .Bind(kind)
        .Run();
}

// A player can hold several identities of one kind. With LIMIT 1 and no ORDER BY, which of their
// labels comes back is unspecified.
std::optional<std::string> StoreTx::IdentityLabel(const std::string& playerId, const std::string& kind) {
    StoreQuery q(mConnection, "SELECT label FROM identities WHERE player_id = ? AND kind = ? LIMIT 1");
    q.Bind(playerId).Bind(kind);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

bool StoreTx::PlayerExists(const std::string& id) {
    StoreQuery q(mConnection, "SELECT 1 FROM players WHERE id = ?");
    q.Bind(id);
    // The selected constant is not read; whether a row comes back is the answer.
    return q.Step();
}

// Sets the computer flag and the creation time, which SavePlayer does not write later.
void StoreTx::CreatePlayer(PlayerState& player, std::int64_t createdMs, bool computer) {
    StoreQuery(mConnection, "INSERT INTO players(id, display_name, computer, created_ms) VALUES(?, ?, ?, ?)")
        .Bind(player.Id)
        .Bind(player.DisplayName)
        .Bind(computer ? 1 : 0)
        .Bind(createdMs)
        .Run();
    // The row has to exist by now, because SavePlayer only updates the players table and could not
    // create it. The creation time also dates the first read-only records.
    SavePlayer(player, createdMs);
}

// Only a missing players row is an error. A player without rows in the other tables loads with
// those collections as PlayerState's defaults leave them.
PlayerState StoreTx::LoadPlayer(const std::string& id) {
    PlayerState p;
    {
        // Each block ends its query, and so resets its statement, before the next one starts.
        StoreQuery q(mConnection, "SELECT display_name, banned, upload_banned FROM players WHERE id = ?");
        q.Bind(id);
        if (!q.Step()) throw std::runtime_error(fmt::format("no player {}", id));
        p.Id = id;
        p.DisplayName = q.Text(0);
        p.Banned = q.Int(1) != 0;
        p.UploadBanned = q.Int(2) != 0;
    }
    {
        StoreQuery q(mConnection, "SELECT tag FROM tags WHERE player_id = ?");
        q.Bind(id);
        while (q.Step())
            p.Tags.insert(q.Text(0));
    }
    {
        StoreQuery q(mConnection, "SELECT code, balance FROM currencies WHERE player_id = ?");
        q.Bind(id);
        while (q.Step())
            p.Currencies[q.Text(0)] = int(q.Int(1));
    }
    {
        StoreQuery q(mConnection, "SELECT name, value FROM statistics WHERE player_id = ?");
        q.Bind(id);
        while (q.Step())
            p.Statistics[q.Text(0)] = int(q.Int(1));
    }
    {
        // The instance id breaks ties between items bought in the same millisecond, so the
        // inventory loads in the same order every time.
        StoreQuery q(
            mConnection,
            "SELECT instance_id, item_id, item_class, purchase_ms, expiration_ms, upgrade_expiration "
            "FROM inventory WHERE player_id = ? ORDER BY purchase_ms, instance_id");
        q.Bind(id);
        // The item is filled by position, so the SELECT list has to keep the order of
        // InventoryItem's members.
        while (q.Step())
            p.Inventory.push_back({q.Text(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4), q.Text(5)});
    }
    {
        // The literals 1 and 9 are DataScope::ReadOnly and DataScope::Internal and must follow the
        // enum. The other scopes are not part of PlayerState and are reached through ReadData.
        // There is no ORDER BY, so internal and read-only records may be applied in any order.
        StoreQuery q(mConnection,
                     "SELECT scope, key, value FROM user_data WHERE player_id = ? AND scope IN (1, 9)");
        q.Bind(id);
        while (q.Step()) {
            // The internal record carries its whole content in the value, so its key is dropped;
            // read-only records are told apart by key.
            if (q.Int(0) == int(DataScope::Internal))
                PlayerStateJson::ApplyInternal(p, q.Text(2));
            else
                PlayerStateJson::ApplyReadOnly(p, q.Text(1), q.Text(2));
        }
    }
    return p;
}

// Tags are replaced as a set, while currencies, statistics and items are inserted or updated one
// by one. An entry that is missing from those three collections is therefore not deleted: its row
// stays and returns with the next LoadPlayer.
void StoreTx::SavePlayer(const PlayerState& p, std::int64_t nowMs) {
    StoreQuery(mConnection, "UPDATE players SET display_name = ?, banned = ?, upload_banned = ? WHERE id = ?")
        .Bind(p.DisplayName)
        .Bind(p.Banned ? 1 : 0)
        .Bind(p.UploadBanned ? 1 : 0)
        .Bind(p.Id)
        .Run();
    // Clearing first is what makes a tag removed in memory disappear from the table, since the
    // loop below only inserts.
    StoreQuery(mConnection, "DELETE FROM tags WHERE player_id = ?").Bind(p.Id).Run();
    for (const std::string& tag : p.Tags)
        StoreQuery(mConnection, "INSERT INTO tags(player_id, tag) VALUES(?, ?)").Bind(p.Id).Bind(tag).Run();
    // Unchanged rows are left alone so a call writes only what it changed.
    for (const auto& [code, balance] : p.Currencies)
        StoreQuery(
            mConnection,
            "INSERT INTO currencies(player_id, code, balance) VALUES(?, ?, ?) ON CONFLICT(player_id, code) "
            "DO UPDATE SET balance = excluded.balance WHERE balance <> excluded.balance")
            .Bind(p.Id)
            .Bind(code)
            .Bind(balance)
            .Run();
    // In the conflict clause a bare column is the stored row and excluded is the new one. With 120
    // stored, saving 120 fails the WHERE and writes nothing, while saving 150 updates the row.
    for (const auto& [name, value] : p.Statistics)
        StoreQuery(
            mConnection,
            "INSERT INTO statistics(player_id, name, value) VALUES(?, ?, ?) ON CONFLICT(player_id, name) "
            "DO UPDATE SET value = excluded.value WHERE value <> excluded.value")
            .Bind(p.Id)
            .Bind(name)
            .Bind(value)
            .Run();
    // For a known instance only the two expiration columns change. Owner, item id, class and
    // purchase time keep the values of the first insert, so changing them in memory has no effect
    // on the stored row.
    for (const InventoryItem& item : p.Inventory)
        StoreQuery(
            mConnection,
            "INSERT INTO inventory(instance_id, player_id, item_id, item_class, purchase_ms, expiration_ms, "
            "upgrade_expiration) VALUES(?, ?, ?, ?, ?, ?, ?) ON CONFLICT(instance_id) DO UPDATE SET "
            "expiration_ms = excluded.expiration_ms, upgrade_expiration = excluded.upgrade_expiration")
            .Bind(item.ItemInstanceId)
            .Bind(p.Id)
            .Bind(item.ItemId)
            .Bind(item.ItemClass)
            .Bind(item.PurchaseMs)
            .Bind(item.ExpirationMs)
            .Bind(item.UpgradeExpirationUTC)
            .Run();
    // A record without a value is one the player no longer has, and its row is removed. Otherwise
    // updated_ms moves only together with the text, so it dates the last real change and not the
    // last save. The literal 1 in the statement is DataScope::ReadOnly.
    for (const auto& [key, value] : PlayerStateJson::ReadOnlyData(p)) {
        if (value)
            StoreQuery(
                mConnection,
                "INSERT INTO user_data(player_id, scope, key, value, updated_ms) VALUES(?, 1, ?, ?, ?) "
                "ON CONFLICT(player_id, scope, key) DO UPDATE SET value = excluded.value, "
                "updated_ms = excluded.updated_ms WHERE value <> excluded.value")
                .Bind(p.Id)
                .Bind(key)
                .Bind(*value)
                .Bind(nowMs)
                .Run();
        else
            RemoveData(p.Id, DataScope::ReadOnly, key);
    }
    // The internal record, scope 9, is inserted with an update time of 0, and the conflict clause
    // leaves that time alone, so its updated_ms says nothing about when the state was saved.
    StoreQuery(mConnection,
               "INSERT INTO user_data(player_id, scope, key, value, updated_ms) VALUES(?, 9, ?, ?, 0) "
               "ON CONFLICT(player_id, scope, key) DO UPDATE SET value = excluded.value WHERE value <> "
               "excluded.value")
        .Bind(p.Id)
        .Bind(kStateKey)
        .Bind(PlayerStateJson::Internal(p))
        .Run();
}

// Reads just the players row and the tags, without the inventory, balances or JSON records that
// LoadPlayer goes through.
std::optional<PlayerSummary> StoreTx::Summary(const std::string& id) {
    PlayerSummary s;
    {
        StoreQuery q(
            mConnection,
            "SELECT display_name, banned, upload_banned, computer, created_ms, last_login_ms FROM players "
            "WHERE id = ?");
        q.Bind(id);
        if (!q.Step()) return std::nullopt;
        // Filled by position in the order of PlayerSummary's members; the empty braces at the end
        // are Tags, which the next query fills.
        s = {id, q.Text(0), q.Int(1) != 0, q.Int(2) != 0, q.Int(3) != 0, q.Int(4), q.Int(5), {}};
    }
    StoreQuery q(mConnection, "SELECT tag FROM tags WHERE player_id = ? ORDER BY tag");
    q.Bind(id);
    while (q.Step())
        s.Tags.push_back(q.Text(0));
    return s;
}

// SavePlayer does not touch last_login_ms, so saving a state that was loaded earlier cannot undo
// this.
void StoreTx::TouchLogin(const std::string& id, std::int64_t ms) {
    StoreQuery(mConnection, "UPDATE players SET last_login_ms = ? WHERE id = ?").Bind(ms).Bind(id).Run();
}

// The excepted id lets a player keep or resubmit their own name. Whether upper and lower case
// count as different depends on the collation of the display_name column.
bool StoreTx::DisplayNameTaken(const std::string& name, const std::string& exceptId) {
    StoreQuery q(mConnection, "SELECT 1 FROM players WHERE display_name = ? AND id <> ? LIMIT 1");
    q.Bind(name).Bind(exceptId);
    return q.Step();
}

// Changes the row directly. A PlayerState loaded before this call still holds the old name, and
// saving it would put that name back; the same goes for the flags in SetBanned.
void StoreTx::SetDisplayName(const std::string& id, const std::string& name) {
    StoreQuery(mConnection, "UPDATE players SET display_name = ? WHERE id = ?").Bind(name).Bind(id).Run();
}

// The two flags are independent: lifting a full ban with uploadsOnly false leaves an upload ban in
// force, and the reverse.
void StoreTx::SetBanned(const std::string& id, bool banned, bool uploadsOnly) {
    if (uploadsOnly)
        StoreQuery(mConnection, "UPDATE players SET upload_banned = ? WHERE id = ?")
            .Bind(banned ? 1 : 0)
            .Bind(id)
            .Run();
    else
        StoreQuery(mConnection, "UPDATE players SET banned = ? WHERE id = ?")
            .Bind(banned ? 1 : 0)
            .Bind(id)
            .Run();
}

std::vector<PlayerSummary> StoreTx::ListPlayers(int limit) {
    std::vector<std::string> ids;
    {
        // Oldest players come first, with the id breaking ties. The ids are collected and this
        // query is closed before Summary runs its own two per player, so 100 players take 201
        // statements.
        StoreQuery q(mConnection, "SELECT id FROM players ORDER BY created_ms, id LIMIT ?");
        q.Bind(limit);
        while (q.Step())
            ids.push_back(q.Text(0));
    }
    std::vector<PlayerSummary> out;
    // An id for which Summary finds no row is left out, so the result can be shorter than the id
    // list.
    for (const std::string& id : ids)
        if (auto s = Summary(id)) out.push_back(std::move(*s));
    return out;
}

int StoreTx::PlayerCount() {
    StoreQuery q(mConnection, "SELECT COUNT(*) FROM players");
    // COUNT without GROUP BY yields exactly one row, even for an empty table, so the result of
    // Step needs no check.
    q.Step();
    return int(q.Int(0));
}

// The device is not among the columns set here; SetSessionDevice fills it in later.
void StoreTx::AddSession(const std::string& ticketHash, const std::string& playerId, std::int64_t expiresMs) {
    StoreQuery(mConnection, "INSERT INTO sessions(ticket_hash, player_id, expires_ms) VALUES(?, ?, ?)")
        .Bind(ticketHash)
        .Bind(playerId)
        .Bind(expiresMs)
        .Run();
}

// Does not look at the expiration: an expired session is still found until Sweep deletes it, so
// the caller has to compare ExpiresMs with the current time.
std::optional<SessionRow> StoreTx::FindSession(const std::string& ticketHash) {
    StoreQuery q(mConnection, "SELECT player_id, expires_ms, device FROM sessions WHERE ticket_hash = ?");
    q.Bind(ticketHash);
    if (!q.Step()) return std::nullopt;
    // The device is read as a blob because SetSessionDevice binds it as one. A null column becomes
    // an empty string.
    return SessionRow{q.Text(0), q.Int(1), q.IsNull(2) ? std::string() : q.Blob(2)};
}

// An unknown ticket hash matches no row, and the call then does nothing and reports nothing.
void StoreTx::SetSessionDevice(const std::string& ticketHash, const std::string& sealed) {
    StoreQuery(mConnection, "UPDATE sessions SET device = ? WHERE ticket_hash = ?")
        .BindBlob(sealed)
        .Bind(ticketHash)
        .Run();
}

// Ends all sessions of the player at once; upload tickets are kept in another table and stay.
void StoreTx::EndSessionsOf(const std::string& playerId) {
    StoreQuery(mConnection, "DELETE FROM sessions WHERE player_id = ?").Bind(playerId).Run();
}

std::vector<DataRow> StoreTx::ReadData(const std::string& playerId, DataScope scope,
                                       const std::vector<std::string>& keys) {
    std::vector<DataRow> out;
    // Without keys the whole scope is returned, in no particular order.
    if (keys.empty()) {
        StoreQuery q(mConnection,
                     "SELECT key, value, updated_ms FROM user_data WHERE player_id = ? AND scope = ?");
        q.Bind(playerId).Bind(int(scope));
        while (q.Step())
            out.push_back({q.Text(0), q.Text(1), q.Int(2)});
        return out;
    }
    // With keys the rows follow the order of the request. Absent keys are skipped and repeated
    // ones repeat, so asking for a, b, a when only a is stored gives two rows. Match results by
    // Key, not by index.
    for (const std::string& key : keys) {
        StoreQuery q(mConnection,
                     "SELECT value, updated_ms FROM user_data WHERE player_id = ? AND scope = ? AND key = ?");
        q.Bind(playerId).Bind(int(scope)).Bind(key);
        if (q.Step()) out.push_back({key, q.Text(0), q.Int(1)});
    }
    return out;
}

// Unlike the records written by SavePlayer, the update time moves even when the value is the same.
void StoreTx::WriteData(const std::string& playerId, DataScope scope, const std::string& key,
                        const std::string& value, std::int64_t ms) {
    StoreQuery(mConnection,
               "INSERT INTO user_data(player_id, scope, key, value, updated_ms) VALUES(?, ?, ?, ?, ?) "
               "ON CONFLICT(player_id, scope, key) DO UPDATE SET value = excluded.value, updated_ms = "
               "excluded.updated_ms")
        .Bind(playerId)
        .Bind(int(scope))
        .Bind(key)
        .Bind(value)
        .Bind(ms)
        .Run();
}

// Removing a key that does not exist is no error, which SavePlayer relies on when it passes
// records that may have no row.
void StoreTx::RemoveData(const std::string& playerId, DataScope scope, const std::string& key) {
    StoreQuery(mConnection, "DELETE FROM user_data WHERE player_id = ? AND scope = ? AND key = ?")
        .Bind(playerId)
        .Bind(int(scope))
        .Bind(key)
        .Run();
}

std::size_t StoreTx::DataBytes(const std::string& playerId, DataScope scope) {
    // SUM over no rows is null; COALESCE turns that into 0 for a player who has nothing in the
    // scope.
    StoreQuery q(mConnection, "SELECT COALESCE(SUM(LENGTH(key) + LENGTH(value)), 0) FROM user_data WHERE "
                              "player_id = ? AND scope = ?");
    q.Bind(playerId).Bind(int(scope));
    q.Step();
    return std::size_t(q.Int(0));
}

std::vector<std::pair<std::string, int>> StoreTx::Statistics(const std::string& playerId) {
    std::vector<std::pair<std::string, int>> out;
    StoreQuery q(mConnection, "SELECT name, value FROM statistics WHERE player_id = ? ORDER BY name");
    q.Bind(playerId);
    while (q.Step())
        out.emplace_back(q.Text(0), int(q.Int(1)));
    return out;
}

// Boards order by value, higher first, and break ties by player id, higher first, so that
// "better than" is one row-value comparison the index answers.
std::vector<BoardRow> StoreTx::Top(const std::string& statistic, int start, int count) {
    std::vector<BoardRow> out;
    StoreQuery q(mConnection, "SELECT player_id, value FROM statistics WHERE name = ? ORDER BY value DESC, "
                              "player_id DESC LIMIT ? OFFSET ?");
    // LIMIT stands before OFFSET in the statement, so count is bound before start.
    q.Bind(statistic).Bind(count).Bind(start);
    // OFFSET has skipped exactly start rows, so the first row read has that rank: start 20 and
    // count 10 give positions 20 to 29. A start past the end gives an empty list.
    int position = start;
    while (q.Step())
        out.push_back({q.Text(0), int(q.Int(1)), position++});
    return out;
}

// Finds the player's value, then their rank, then reads outwards from the pair of value and player
// id in both directions. The pair comparison must match the ORDER BY of Top, or the positions here
// would disagree with the board.
std::vector<BoardRow> StoreTx::Around(const std::string& statistic, const std::string& playerId, int count) {
    std::vector<BoardRow> out;
    int value;
    {
        StoreQuery q(mConnection, "SELECT value FROM statistics WHERE player_id = ? AND name = ?");
        q.Bind(playerId).Bind(statistic);
        if (!q.Step()) return out;
        value = int(q.Int(0));
    }
    int position;
    {
        // The number of rows ahead is the zero-based rank. For p3 with 500, a row of p7 with 500
        // counts as ahead and one of p1 with 500 does not, because equal values fall back to the
        // id.
        StoreQuery q(mConnection,
                     "SELECT COUNT(*) FROM statistics WHERE name = ? AND (value, player_id) > (?, ?)");
        q.Bind(statistic).Bind(value).Bind(playerId);
        q.Step();
        position = int(q.Int(0));
    }
    // Half of the rows besides the player go above, fewer when the player is near the top. Count 5
    // at position 7 takes 2 above, at position 1 only 1; with an even count such as 10 the split
    // is 4 above and 5 below.
    int before = std::min(position, (count - 1) / 2);
    std::vector<BoardRow> above;
    {
        // Ascending order makes LIMIT keep the rows nearest to the player and not the leaders of
        // the board; they arrive nearest first.
        StoreQuery q(mConnection,
                     "SELECT player_id, value FROM statistics WHERE name = ? AND (value, player_id) > (?, ?) "
                     "ORDER BY value ASC, player_id ASC LIMIT ?");
        q.Bind(statistic).Bind(value).Bind(playerId).Bind(before);
        while (q.Step())
            above.push_back({q.Text(0), int(q.Int(1)), 0});
    }
    // Walks backwards to restore board order. At position 7 with two rows, above[1] gets 5 and
    // above[0] gets 6. The index is signed so that an empty list skips the loop.
    for (int i = int(above.size()) - 1; i >= 0; --i) {
        above[i].Position = position - 1 - i;
        out.push_back(above[i]);
    }
    out.push_back({playerId, value, position});
    StoreQuery q(mConnection,
                 "SELECT player_id, value FROM statistics WHERE name = ? AND (value, player_id) < (?, ?) "
                 "ORDER BY value DESC, player_id DESC LIMIT ?");
    // The rows below fill whatever is left of count, so places missing above are made up here:
    // count 5 at position 1 gives positions 0 to 4. Near the bottom nothing is added above in
    // return, and the list is shorter.
    q.Bind(statistic).Bind(value).Bind(playerId).Bind(count - int(out.size()));
    int next = position + 1;
    while (q.Step())
        out.push_back({q.Text(0), int(q.Int(1)), next++});
    return out;
}

std::vector<BoardRow> StoreTx::Among(const std::string& statistic,
                                     const std::vector<std::string>& playerIds) {
    std::vector<BoardRow> out;
    // Players without a value for the statistic are left out, and an id given twice appears twice.
    for (const std::string& id : playerIds) {
        StoreQuery q(mConnection, "SELECT value FROM statistics WHERE player_id = ? AND name = ?");
        q.Bind(id).Bind(statistic);
        if (q.Step()) out.push_back({id, int(q.Int(0)), 0});
    }
    // Applies the same rule as the boards, value and then player id, both descending.
    std::sort(out.begin(), out.end(), [](const BoardRow& a, const BoardRow& b) {
        return a.Value != b.Value ? a.Value > b.Value : a.PlayerId > b.PlayerId;
    });
    // Ranks are known only after sorting, so the rows carried 0 until now. With a at 300, b at 500
    // and c at 300, b gets 0, c gets 1 and a gets 2.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].Position = int(i);
    return out;
}

void StoreTx::AddFriends(const std::string& a, const std::string& b) {
    // Friendship is stored as one row in each direction, so FriendsOf needs to search only
    // player_id. OR IGNORE lets an existing pair be added again, and completes a pair of which one
    // half is there. The pairs hold pointers to avoid copying the strings.
    for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}})
        StoreQuery(mConnection, "INSERT OR IGNORE INTO friends(player_id, friend_id) VALUES(?, ?)")
            .Bind(*x)
            .Bind(*y)
            .Run();
}

std::vector<std::string> StoreTx::FriendsOf(const std::string& playerId) {
    std::vector<std::string> out;
    StoreQuery q(mConnection, "SELECT friend_id FROM friends WHERE player_id = ? ORDER BY friend_id");
    q.Bind(playerId);
    while (q.Step())
        out.push_back(q.Text(0));
    return out;
}

std::int64_t StoreTx::AddEvent(const std::string& playerId, const std::string& name, const std::string& body,
                               std::int64_t ms) {
    StoreQuery(mConnection, "INSERT INTO events(player_id, name, body, time_ms) VALUES(?, ?, ?, ?)")
        .Bind(playerId)
        .Bind(name)
        .Bind(body)
        .Bind(ms)
        .Run();
    // The value belongs to the connection and changes with each insert, so no other insert may
    // come between the statement above and this one.
    StoreQuery q(mConnection, "SELECT last_insert_rowid()");
    q.Step();
    return q.Int(0);
}

std::vector<EventRow> StoreTx::ListEvents(const std::string& playerId, int limit) {
    std::vector<EventRow> out;
    // An empty player id selects the events of all players.
    if (playerId.empty()) {
        StoreQuery q(mConnection,
                     "SELECT id, player_id, name, body, time_ms FROM events ORDER BY id DESC LIMIT ?");
        q.Bind(limit);
        while (q.Step())
            out.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4)});
    } else {
        StoreQuery q(mConnection, "SELECT id, player_id, name, body, time_ms FROM events WHERE player_id = ? "
                                  "ORDER BY id DESC LIMIT ?");
        q.Bind(playerId).Bind(limit);
        while (q.Step())
            out.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4)});
    }
    // Descending order was needed for LIMIT to pick the newest events; reversing returns them
    // oldest first. With ids 1 to 10 and limit 3 the query reads 10, 9, 8 and the caller gets 8,
    // 9, 10.
    std::reverse(out.begin(), out.end());
    return out;
}

// Counts reports made by this player, whoever they are about; one made exactly at sinceMs is
// included.
int StoreTx::ReportsSince(const std::string& reporterId, std::int64_t sinceMs) {
    StoreQuery q(mConnection, "SELECT COUNT(*) FROM reports WHERE reporter_id = ? AND time_ms >= ?");
    q.Bind(reporterId).Bind(sinceMs);
    q.Step();
    return int(q.Int(0));
}

// Adds a row on every call, even for the same pair of players. Any limit is up to the caller, who
// can ask ReportsSince beforehand.
void StoreTx::AddReport(const std::string& reporterId, const std::string& reporteeId,
                        const std::string& comment, std::int64_t ms) {
    StoreQuery(mConnection,
               "INSERT INTO reports(reporter_id, reportee_id, comment, time_ms) VALUES(?, ?, ?, ?)")
        .Bind(reporterId)
        .Bind(reporteeId)
        .Bind(comment)
        .Bind(ms)
        .Run();
}

// Replaces the content under an existing key. The data is bound as a blob, and GetContent reads it
// back the same way.
void StoreTx::PutContent(const std::string& key, const std::string& bytes, std::int64_t ms) {
    StoreQuery(mConnection,
               "INSERT INTO content(key, data, updated_ms) VALUES(?, ?, ?) ON CONFLICT(key) DO UPDATE SET "
               "data = excluded.data, updated_ms = excluded.updated_ms")
        .Bind(key)
        .BindBlob(bytes)
        .Bind(ms)
        .Run();
}

std::optional<std::string> StoreTx::GetContent(const std::string& key) {
    StoreQuery q(mConnection, "SELECT data FROM content WHERE key = ?");
    q.Bind(key);
    if (!q.Step()) return std::nullopt;
    return q.Blob(0);
}

void StoreTx::AddUploadTicket(const std::string& ticketHash, const std::string& playerId,
                              std::int64_t expiresMs) {
    StoreQuery(mConnection, "INSERT INTO upload_tickets(ticket_hash, player_id, expires_ms) VALUES(?, ?, ?)")
        .Bind(ticketHash)
        .Bind(playerId)
        .Bind(expiresMs)
        .Run();
}

// Finding a ticket does not use it up, so it can be found again until it expires. A ticket
// expiring exactly at nowMs no longer counts, which agrees with the bound in Sweep.
std::optional<std::string> StoreTx::FindUploadTicket(const std::string& ticketHash, std::int64_t nowMs) {
    StoreQuery q(mConnection,
                 "SELECT player_id FROM upload_tickets WHERE ticket_hash = ? AND expires_ms > ?");
    q.Bind(ticketHash).Bind(nowMs);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
}

void StoreTx::AddSocialToken(const std::string& tokenHash, const SocialTokenRow& row) {
    StoreQuery(mConnection,
               "INSERT INTO social_tokens(token_hash, social_id, name, expires_ms) VALUES(?, ?, ?, ?)")
        .Bind(tokenHash)
        .Bind(row.SocialId)
        .Bind(row.Name)
        .Bind(row.ExpiresMs)
        .Run();
}

// The expiration is returned, not checked, so the caller has to compare it with the current time.
std::optional<SocialTokenRow> StoreTx::FindSocialToken(const std::string& tokenHash) {
    StoreQuery q(mConnection, "SELECT social_id, name, expires_ms FROM social_tokens WHERE token_hash = ?");
    q.Bind(tokenHash);
    if (!q.Step()) return std::nullopt;
    return SocialTokenRow{q.Text(0), q.Text(1), q.Int(2)};
}

// The bound is inclusive: a row that expires at 1000 survives a sweep at 999 and is deleted by one
// at 1000.
void StoreTx::Sweep(std::int64_t nowMs) {
    StoreQuery(mConnection, "DELETE FROM sessions WHERE expires_ms <= ?").Bind(nowMs).Run();
    StoreQuery(mConnection, "DELETE FROM upload_tickets WHERE expires_ms <= ?").Bind(nowMs).Run();
}

} // namespace Tandor
