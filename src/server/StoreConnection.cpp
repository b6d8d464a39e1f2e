#include "server/StoreConnection.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <stdexcept>
#include <unordered_map>

namespace Tandor {

struct StoreConnection::Cache {
    // Keyed by the pointer, not by the text, so callers must pass SQL that stays at its address
    // unchanged, such as a literal. A reused buffer would bring back the old statement.
    std::unordered_map<const char*, sqlite3_stmt*> Statements;
};

StoreConnection::StoreConnection(const std::filesystem::path& file, bool writer)
    : mCache(std::make_unique<Cache>()) {
    // NOMUTEX switches off SQLite's own locking of the connection, so the owner must keep it to
    // one thread at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writer ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.string().c_str(), &mDb, flags, nullptr) != SQLITE_OK) {
        std::string message = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        // A failed open can still leave a handle, which has to be closed.
        sqlite3_close(mDb);
        mDb = nullptr;
        throw std::runtime_error(fmt::format("{}: {}", file.string(), message));
    }
    sqlite3_busy_timeout(mDb, 10'000);
    Exec("PRAGMA foreign_keys = OFF");
    // WAL lets readers run beside the writer; FULL makes each commit durable before it returns.
    if (writer) Exec("PRAGMA journal_mode = WAL");
    Exec("PRAGMA synchronous = FULL");
}

StoreConnection::~StoreConnection() {
    // Statements go first, because sqlite3_close refuses while some remain.
    for (auto& [sql, stmt] : mCache->Statements)
        sqlite3_finalize(stmt);
    sqlite3_close(mDb);
}

sqlite3_stmt* StoreConnection::Prepare(const char* sql) {
    auto it = mCache->Statements.find(sql);
    if (it != mCache->Statements.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(fmt::format("SQL error: {} in {}", sqlite3_errmsg(mDb), sql));
    mCache->Statements.emplace(sql, stmt);
    return stmt;
}

void StoreConnection::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL error: " + message);
    }
}

} // namespace Tandor
