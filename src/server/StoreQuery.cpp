/*
 * Wraps one use of a cached statement: bind the parameters in order, step through the rows, read
 * the columns. The statement belongs to the connection, so two live queries with the same SQL
 * pointer on one connection would disturb each other.
 */
#include "server/StoreQuery.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Tandor {

StoreQuery::StoreQuery(StoreConnection& connection, const char* sql)
    : mConnection(connection), mStmt(connection.Prepare(sql)) {}

StoreQuery::~StoreQuery() {
    // Ends the execution even if rows are left, so an unfinished query does not keep its
    // transaction busy.
    sqlite3_reset(mStmt);
}

StoreQuery& StoreQuery::Bind(std::string_view text) {
    // SQLite numbers parameters from 1, hence the increment first. SQLITE_TRANSIENT makes it copy
    // the text, so the view may end before Step.
    sqlite3_bind_text(mStmt, ++mIndex, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
}

StoreQuery& StoreQuery::Bind(std::int64_t value) {
    sqlite3_bind_int64(mStmt, ++mIndex, value);
    return *this;
}

StoreQuery& StoreQuery::BindBlob(std::string_view bytes) {
    sqlite3_bind_blob(mStmt, ++mIndex, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

StoreQuery& StoreQuery::BindNull() {
    sqlite3_bind_null(mStmt, ++mIndex);
    return *this;
}

bool StoreQuery::Step() {
    int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(mConnection.Handle()));
}

int StoreQuery::Run() {
    while (Step()) {
    }
    return sqlite3_changes(mConnection.Handle());
}

std::string StoreQuery::Text(int column) const {
    const auto* p = sqlite3_column_text(mStmt, column);
    // The byte count keeps embedded zero bytes. NULL becomes an empty string; IsNull tells the two
    // apart.
    return p ? std::string(reinterpret_cast<const char*>(p), std::size_t(sqlite3_column_bytes(mStmt, column)))
             : std::string();
}

std::int64_t StoreQuery::Int(int column) const {
    return sqlite3_column_int64(mStmt, column);
}

std::string StoreQuery::Blob(int column) const {
    const void* p = sqlite3_column_blob(mStmt, column);
    return p ? std::string(static_cast<const char*>(p), std::size_t(sqlite3_column_bytes(mStmt, column)))
             : std::string();
}

bool StoreQuery::IsNull(int column) const {
    return sqlite3_column_type(mStmt, column) == SQLITE_NULL;
}

} // namespace Tandor
