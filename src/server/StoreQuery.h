/// One use of a cached prepared statement: binds parameters in order, steps, reads columns, and
/// resets the statement when it goes out of scope.
#pragma once

#include "server/StoreConnection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tandor {

class StoreQuery {
public:
    StoreQuery(StoreConnection& connection, const char* sql);
    ~StoreQuery();
    StoreQuery(const StoreQuery&) = delete;
    StoreQuery& operator=(const StoreQuery&) = delete;

    StoreQuery& Bind(std::string_view text);
    StoreQuery& Bind(std::int64_t value);
    StoreQuery& Bind(int value) { return Bind(std::int64_t(value)); }
    StoreQuery& BindBlob(std::string_view bytes);
    StoreQuery& BindNull();

    /// True while there is a row to read. Throws std::runtime_error on an error.
    bool Step();
    /// Runs a statement that returns no rows; the number of rows it changed.
    int Run();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;

private:
    StoreConnection& mConnection;
    sqlite3_stmt* mStmt;
    int mIndex = 0;
};

} // namespace Tandor
