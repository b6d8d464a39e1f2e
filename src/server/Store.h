/// The server's SQLite database in WAL mode. Writes run one after another on a single writer
/// thread, each in its own savepoint, and several are committed together; a write returns only
/// once its commit is on disk. Reads run in parallel on a pool of read connections.
#pragma once

#include "server/StoreTx.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace Tandor {

class Store {
public:
    static constexpr int SchemaVersion = 1;

    struct Options {
        std::filesystem::path File;
        int ReadConnections = 8;
        int MaxBatch = 64; ///< Writes committed together at most.
    };

    /// Opens or creates the database and brings its schema up to date. Throws std::runtime_error.
    explicit Store(const Options& options);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs f in a transaction of its own on the writer thread and returns once it is committed.
    /// An exception from f undoes its changes and is rethrown here.
    template <class F>
    auto Write(F&& f) {
        using R = std::invoke_result_t<F&, StoreTx&>;
        if constexpr (std::is_void_v<R>) {
            SubmitWrite([&](StoreTx& tx) { f(tx); });
        } else {
            std::optional<R> out;
            SubmitWrite([&](StoreTx& tx) { out.emplace(f(tx)); });
            return std::move(*out);
        }
    }

    /// Runs f in a read transaction: it sees one consistent state of the database.
    template <class F>
    auto Read(F&& f) {
        using R = std::invoke_result_t<F&, StoreTx&>;
        if constexpr (std::is_void_v<R>) {
            RunRead([&](StoreTx& tx) { f(tx); });
        } else {
            std::optional<R> out;
            RunRead([&](StoreTx& tx) { out.emplace(f(tx)); });
            return std::move(*out);
        }
    }

    /// The database's own secret for keyed hashes, made when the database was created.
    const std::string& Pepper() const;

private:
    void SubmitWrite(const std::function<void(StoreTx&)>& job);
    void RunRead(const std::function<void(StoreTx&)>& job);

    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Tandor
