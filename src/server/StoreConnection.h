/// One open SQLite connection with its cache of prepared statements. Used by one thread at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Tandor {

class StoreConnection {
public:
    StoreConnection(const std::filesystem::path& file, bool writer);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    /// A prepared statement for the SQL text, made once and reset before it is handed out again.
    sqlite3_stmt* Prepare(const char* sql);
    /// Runs statements that take no parameters and return no rows. Throws std::runtime_error.
    void Exec(const char* sql);
    sqlite3* Handle() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
    struct Cache;
    std::unique_ptr<Cache> mCache;
};

} // namespace Tandor
