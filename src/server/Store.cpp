/*
 * Sets up the database, passes writes from the calling threads to one writer thread and lends read
 * connections from a pool. A write is queued as a pointer to a job on the caller's stack, and the
 * caller sleeps until the writer thread has run it, settled the commit and marked it done. Reads
 * run on the calling thread with a borrowed connection. The queue and the pool have a mutex each,
 * so waiting for a read connection does not hold up writes.
 */
#include "server/Store.h"

#include "server/Secrets.h"
#include "server/StoreConnection.h"
#include "server/StoreQuery.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Tandor {

namespace {

// Runs at every start, so each statement must be harmless when repeated. IF NOT EXISTS leaves an
// existing table as it is: a column added to this text does not reach a database that already has
// the table.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '', banned INTEGER NOT NULL DEFAULT 0,
    upload_banned INTEGER NOT NULL DEFAULT 0, computer INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_name ON players(display_name) WHERE display_name <> '';
CREATE TABLE IF NOT EXISTS identities(
    kind TEXT NOT NULL, key_hash TEXT NOT NULL, player_id TEXT NOT NULL, label TEXT NOT NULL DEFAULT '',
    PRIMARY KEY(kind, key_hash)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS identities_player ON identities(player_id, kind);
CREATE TABLE IF NOT EXISTS sessions(
    ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires_ms INTEGER NOT NULL, device BLOB);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions(player_id);
CREATE TABLE IF NOT EXISTS tags(player_id TEXT NOT NULL, tag TEXT NOT NULL, PRIMARY KEY(player_id, tag)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS currencies(
    player_id TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL, PRIMARY KEY(player_id, code)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS statistics(
    player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value, player_id);
CREATE TABLE IF NOT EXISTS inventory(
    instance_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, item_id TEXT NOT NULL, item_class TEXT NOT NULL,
    purchase_ms INTEGER NOT NULL, expiration_ms INTEGER NOT NULL, upgrade_expiration TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS inventory_player ON inventory(player_id);
CREATE TABLE IF NOT EXISTS user_data(
    player_id TEXT NOT NULL, scope INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
    updated_ms INTEGER NOT NULL, PRIMARY KEY(player_id, scope, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS friends(player_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY(player_id, friend_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events(
    id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL, time_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS events_player ON events(player_id, id);
CREATE TABLE IF NOT EXISTS reports(
    id INTEGER PRIMARY KEY, reporter_id TEXT NOT NULL, reportee_id TEXT NOT NULL, comment TEXT NOT NULL,
    time_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS reports_reporter ON reports(reporter_id, time_ms);
CREATE TABLE IF NOT EXISTS content(key TEXT PRIMARY KEY, data BLOB NOT NULL, updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS upload_tickets(ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS social_tokens(
    token_hash TEXT PRIMARY KEY, social_id TEXT NOT NULL, name TEXT NOT NULL, expires_ms INTEGER NOT NULL);
)SQL";

// One waiting write. It lives in SubmitWrite's stack frame and may be touched by the writer thread
// only until Done is set. Error is written before Done, and Done changes under WriteMutex, so the
// caller sees both.
struct WriteJob {
    const std::function<void(StoreTx&)>* Work = nullptr;
    std::exception_ptr Error;
    bool Done = false;
};

} // namespace

struct Store::Impl {
    Options Opts;
    std::string Pepper;
    // After the constructor has finished its setup, this connection belongs to the writer thread
    // alone.
    std::unique_ptr<StoreConnection> Writer;

    std::mutex WriteMutex;
    std::condition_variable WriteReady;
    std::condition_variable WriteDone;
    // Guarded by WriteMutex, like Stopping. The pointers own nothing; each job belongs to its
    // blocked caller.
    std::deque<WriteJob*> Pending;
    bool Stopping = false;
    std::thread WriterThread;

    std::mutex ReadMutex;
    std::condition_variable ReadFree;
    std::vector<std::unique_ptr<StoreConnection>> Readers;
    // Guarded by ReadMutex. Holds the connections of Readers that nobody is using; Readers keeps
    // the ownership and does not change after construction.
    std::vector<StoreConnection*> IdleReaders;

    void WriterLoop();
    void RunBatch(std::vector<WriteJob*>& batch);
};

// The order matters: the writer connection creates the file and its schema, the readers, which
// cannot create a file, open it next, and the thread starts last.
Store::Store(const Options& options) : mImpl(std::make_unique<Impl>()) {
    mImpl->Opts = options;
    if (options.File.has_parent_path()) std::filesystem::create_directories(options.File.parent_path());
    mImpl->Writer = std::make_unique<StoreConnection>(options.File, true);
    StoreConnection& w = *mImpl->Writer;
    // Takes the write lock at once, so two processes opening a new file cannot both find the
    // pepper missing and each make one.
    w.Exec("BEGIN IMMEDIATE");
    try {
        w.Exec(kSchema);
        StoreTx tx(w);
        auto version = tx.Meta("schema_version");
        // A database with a higher schema number is refused, and the rollback also undoes what the
        // schema text has just done. A new file has no number yet and passes.
        if (version && std::stoi(*version) > SchemaVersion)
            throw std::runtime_error(
                fmt::format("{} was made by a newer server (schema {})", options.File.string(), *version));
        tx.SetMeta("schema_version", std::to_string(SchemaVersion));
        // Made once and then reused, because hashes stored under one pepper cannot be matched
        // under another.
        auto pepper = tx.Meta("pepper");
        if (!pepper) {
            pepper = Secrets::RandomHex(32);
            tx.SetMeta("pepper", *pepper);
        }
        mImpl->Pepper = *pepper;
        w.Exec("COMMIT");
    } catch (...) {
        w.Exec("ROLLBACK");
        throw;
    }
    // At least one reader is opened even if the option is 0 or negative; with an empty pool
    // RunRead would wait forever.
    for (int i = 0; i < std::max(1, options.ReadConnections); ++i) {
        mImpl->Readers.push_back(std::make_unique<StoreConnection>(options.File, false));
        mImpl->IdleReaders.push_back(mImpl->Readers.back().get());
    }
    // Nothing that can throw follows the start. Destroying a joinable thread during a failed
    // construction would end the process.
    mImpl->WriterThread = std::thread([impl = mImpl.get()] { impl->WriterLoop(); });
}

// New writes are refused from here on, but those already queued are still run, since the loop
// leaves only when the queue is empty. The join must come before Impl is destroyed, because the
// thread uses it.
Store::~Store() {
    {
        std::lock_guard lock(mImpl->WriteMutex);
        mImpl->Stopping = true;
    }
    mImpl->WriteReady.notify_all();
    if (mImpl->WriterThread.joinable()) mImpl->WriterThread.join();
}

const std::string& Store::Pepper() const {
    return mImpl->Pepper;
}

// Blocks until the job is done, which keeps the job and the function it points to alive for the
// writer thread. It must not be called from inside a write: the writer thread would then wait for
// itself.
void Store::SubmitWrite(const std::function<void(StoreTx&)>& work) {
    WriteJob job;
    job.Work = &work;
    {
        std::unique_lock lock(mImpl->WriteMutex);
        if (mImpl->Stopping) throw std::runtime_error("the database is closing");
        mImpl->Pending.push_back(&job);
        mImpl->WriteReady.notify_one();
        // The wait releases the mutex while asleep. All callers share this condition, so each
        // wakes to check its own job.
        mImpl->WriteDone.wait(lock, [&] { return job.Done; });
    }
    if (job.Error) std::rethrow_exception(job.Error);
}

void Store::Impl::WriterLoop() {
    std::vector<WriteJob*> batch;
    for (;;) {
        {
            std::unique_lock lock(WriteMutex);
            WriteReady.wait(lock, [&] { return Stopping || !Pending.empty(); });
            if (Pending.empty() && Stopping) return;
            // Takes what is waiting, up to the limit, without delaying to fill a batch: 150 queued
            // writes with a limit of 64 go as 64, 64 and 22.
            while (!Pending.empty() && int(batch.size()) < Opts.MaxBatch) {
                batch.push_back(Pending.front());
                Pending.pop_front();
            }
        }
        // Runs without the lock, so callers can queue the next batch while this one commits.
        RunBatch(batch);
        {
            std::lock_guard lock(WriteMutex);
            // Done is set only after the commit has succeeded or failed. Once the lock is released
            // a caller may return and its job is gone, so the pointers are not followed again.
            for (WriteJob* job : batch)
                job->Done = true;
        }
        WriteDone.notify_all();
        batch.clear();
    }
}

void Store::Impl::RunBatch(std::vector<WriteJob*>& batch) {
    StoreConnection& w = *Writer;
    try {
        // If the transaction cannot begin, no job has run and each one gets the error.
        w.Exec("BEGIN IMMEDIATE");
    } catch (...) {
        for (WriteJob* job : batch)
            job->Error = std::current_exception();
        return;
    }
    for (WriteJob* job : batch) {
        // Each call is its own unit: a failing one is undone without touching the others.
        try {
            w.Exec("SAVEPOINT call");
        } catch (...) {
            job->Error = std::current_exception();
            continue;
        }
        try {
            StoreTx tx(w);
            (*job->Work)(tx);
            w.Exec("RELEASE call");
        } catch (...) {
            job->Error = std::current_exception();
            try {
                // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must
                // follow to remove it.
                w.Exec("ROLLBACK TO call");
                w.Exec("RELEASE call");
            } catch (...) {
            }
        }
    }
    try {
        w.Exec("COMMIT");
    } catch (...) {
        auto error = std::current_exception();
        try {
            w.Exec("ROLLBACK");
        } catch (...) {
        }
        // A failed commit loses the whole batch, so jobs that had succeeded must report the error
        // as well.
        for (WriteJob* job : batch)
            job->Error = error;
    }
}

// Waits for an idle connection and runs the work on the calling thread. A read started inside
// another read needs a second connection, and with a pool of one it would never get it.
void Store::RunRead(const std::function<void(StoreTx&)>& work) {
    StoreConnection* c;
    {
        std::unique_lock lock(mImpl->ReadMutex);
        mImpl->ReadFree.wait(lock, [&] { return !mImpl->IdleReaders.empty(); });
        c = mImpl->IdleReaders.back();
        mImpl->IdleReaders.pop_back();
    }
    // Gives the connection back on every way out, including a BEGIN that throws. One returned
    // connection can serve one waiter, so notify_one is enough.
    struct Release {
        Impl* impl;
        StoreConnection* c;
        ~Release() {
            {
                std::lock_guard lock(impl->ReadMutex);
                impl->IdleReaders.push_back(c);
            }
            impl->ReadFree.notify_one();
        }
    } release{mImpl.get(), c};
    c->Exec("BEGIN");
    try {
        StoreTx tx(*c);
        work(tx);
        c->Exec("COMMIT");
    } catch (...) {
        // A failing rollback is swallowed so that the caller gets the error that caused it.
        try {
            c->Exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

} // namespace Tandor
