/// One backend data source of a database (a set of player-data keys, the inventory, the
/// statistics): it knows which of the database's fields it fills, gathers a fetch's answers, and
/// applies them when the database asks. Bindings are shared assets: a template database and its
/// working copy use the same ones.
#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"
#include "framework/data/DatabaseConnection.h"
#include "framework/data/RequestValue.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Vantle {

class Database;
class DatabaseConnection;

enum class DatabaseBindingRefreshPolicy { Manual, Interval };

inline void DescribeEnum(Engine::EnumTable<DatabaseBindingRefreshPolicy>& values) {
    values.Add("Manual", DatabaseBindingRefreshPolicy::Manual);
    values.Add("Interval", DatabaseBindingRefreshPolicy::Interval);
}

class DatabaseBinding : public Engine::Asset {
public:
    using Completion = std::function<void(bool success)>;

    /// What a derived binding answers its fetch with. It belongs to one fetch: once the binding has
    /// been reset (a log-out, a new player), answers of the old fetch are dropped, so they cannot
    /// reach the next player's data. Safe to call after the binding is gone, and from a decoding
    /// thread: calls from a thread other than the one that fetched are handed to the main-thread
    /// queue, in order, so the binding is only ever touched on the main thread.
    class FetchCompletion {
    public:
        /// Stores an answer for a field, as `AddRequestData` does.
        void Add(const std::string& fieldName, RequestValue value) const;
        void operator()(bool success) const;
        /// Whether this fetch is still the binding's running one.
        bool Current() const;

    private:
        friend class DatabaseBinding;
        /// Runs `work` now on the fetching thread, or posts it to the main-thread queue.
        void OnFetchingThread(std::function<void()> work) const;

        Engine::Handle<DatabaseBinding> mBinding;
        uint64_t mGeneration = 0;
        std::thread::id mThread;
    };

    /// `_name`, or the name of the binding's type when that is empty.
    std::string GetName() const;
    int RefreshIntervalSeconds() const { return _refreshIntervalSeconds; }
    DatabaseBindingRefreshPolicy RefreshPolicy() const { return _refreshPolicy; }
    bool Refreshing() const { return mSyncing; }
    /// Device clock, UTC; the minimum date until the first successful fetch and after a reset.
    Engine::DateTime LastRefreshTimeUTC() const { return mLastRefreshTimeUTC; }
    /// Interval: fetched successfully less than the interval ago. Manual: fetched since the last
    /// reset. Freshness is measured on the device clock.
    bool IsValid() const;

    virtual DatabaseConnection* Connection() const = 0;

    /// Records the fields of the database that this binding may fill.
    void Prepare(Database& database);
    /// Forgets the running or last fetch; its waiting callers are never answered.
    void Reset();
    /// Callers asking while a fetch runs are answered by that fetch.
    void Fetch(Completion onComplete);
    /// Writes only a valid binding; otherwise answers false.
    void Write(Database& database, Completion onComplete);
    /// Sets the fields that gathered answers, then forgets the answers.
    void Apply(Database& database);

    static void Describe(Engine::FieldTable<DatabaseBinding>& fields);

protected:
    DatabaseBinding() = default;

    virtual void OnWrite(Database& database, Completion onComplete) = 0;
    /// Gathers the answer through `onComplete.Add`, then calls `onComplete` on the main thread.
    virtual void OnFetch(FetchCompletion onComplete) = 0;

    /// The recorded field of that name, or null.
    const Engine::FieldInfo* GetField(std::string_view name) const;
    /// Stores an answer for the running fetch; main thread only.
    void AddRequestData(const std::string& fieldName, RequestValue value);
    void SetLastRefreshTimeUTC(Engine::DateTime time) { mLastRefreshTimeUTC = time; }

    std::string _name;
    DatabaseBindingRefreshPolicy _refreshPolicy = DatabaseBindingRefreshPolicy::Manual;
    int _refreshIntervalSeconds = 300; ///< Seconds after which an Interval binding is due.

private:
    void Complete(uint64_t generation, bool success);

    bool mSyncing = false;
    Engine::DateTime mLastRefreshTimeUTC;
    Engine::OrderedMap<std::string, RequestValue> mRequestData;
    std::vector<const Engine::FieldInfo*> mFields;
    std::vector<Completion> mQueuedCallbacks;
    uint64_t mGeneration = 0; ///< Moves on at every reset, so old answers can be told apart.
};

/// A binding that sends through a connection of kind T.
template <class T>
class DatabaseBindingOf : public DatabaseBinding {
public:
    DatabaseConnection* Connection() const override { return _connection.TryGet(); }
    static void Describe(Engine::FieldTable<DatabaseBindingOf>& fields) {
        fields.template Base<DatabaseBinding>();
        fields.Add("Connection", &DatabaseBindingOf::_connection, Engine::FieldFlags::Required);
    }

protected:
    Engine::Handle<T> _connection;
};

} // namespace Vantle
