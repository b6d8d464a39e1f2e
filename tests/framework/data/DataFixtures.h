// Small data objects, bindings and connections that the data tests drive by hand.
#pragma once
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Template.h"
#include "framework/data/Database.h"
#include "framework/data/Serializable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace DataTests {

// A plain value without a serializable base; its Describe table is what lets it be stored as an
// element of a list.
struct Lap {
    float Seconds = 0;
    std::string Track;
    static void Describe(Engine::FieldTable<Lap>& fields) {
        fields.Add("Seconds", &Lap::Seconds);
        fields.Add("Track", &Lap::Track);
    }
};

/// Fields of the three kinds that every serializer handles.
class Settings : public Vantle::Serializable {
public:
    std::string Player;
    float Volume = 0.5f;
    int Laps = 3;
    int Hooks = 0; ///< Not a field: counts the hooks that ran.

    // Writes the inherited settings directly, so an object can be set up in code. By default it is
    // read-write and is loaded only on request.
    void Configure(std::string name, int version = -1,
                   Vantle::SerializableAccessMode mode = Vantle::SerializableAccessMode::ReadWrite,
                   Vantle::SerializableLoadPolicy policy = Vantle::SerializableLoadPolicy::Manual) {
        _name = std::move(name);
        _loadPolicy = policy;
        _version = version;
        _accessMode = mode;
    }
    static void Describe(Engine::FieldTable<Settings>& fields) {
        // Inherited fields have to be pulled in explicitly. Hooks is left out of the table, so
        // saving and loading do not touch it.
        fields.Base<Vantle::Serializable>();
        fields.Add("Player", &Settings::Player);
        fields.Add("Volume", &Settings::Volume);
        fields.Add("Laps", &Settings::Laps);
    }

protected:
    // The three hooks raise one counter, so a test learns how many ran but not which.
    void OnBeforeSerialize() override { ++Hooks; }
    void OnSerialized() override { ++Hooks; }
    void OnDeserialized() override { ++Hooks; }
};

/// Adds what only the JSON serializers keep: lists, nested values.
class Progress final : public Settings {
public:
    std::vector<Lap> Best;
    static void Describe(Engine::FieldTable<Progress>& fields) {
        fields.Base<Settings>();
        fields.Add("Best", &Progress::Best);
    }
};

// Shares the names Player and Laps with Settings but has a bool where that has a float, and its
// Laps starts at 0 instead of 3.
class Flags final : public Vantle::Serializable {
public:
    std::string Player;
    bool Muted = false;
    int Laps = 0;
    void Configure(std::string name) { _name = std::move(name); }
    static void Describe(Engine::FieldTable<Flags>& fields) {
        fields.Base<Vantle::Serializable>();
        fields.Add("Player", &Flags::Player);
        fields.Add("Muted", &Flags::Muted);
        fields.Add("Laps", &Flags::Laps);
    }
};

/// Sends nothing anywhere: it keeps the batches it is handed and can answer them later.
class FakeConnection final : public Vantle::DatabaseConnection {
public:
    // One inner list per call, in call order, so the number of batches shows how requests were
    // grouped.
    std::vector<std::vector<Request>> ReadBatches, WriteBatches;
    std::vector<std::string> Order; ///< "read" or "write" per batch, as handed over.
    // Optional; it gets the batch by reference before it is stored, so any change it makes is also
    // what WriteBatches keeps.
    std::function<void(std::vector<Request>&)> OnWriteBatch;
    using Vantle::DatabaseConnection::Run;

    // Ignores the statement and reports success before returning, so callers must cope with a
    // completion that runs inside the call.
    void Run(const std::string&, const std::string&, std::function<void(bool)> onComplete) override {
        onComplete(true);
    }
    void RunForResult(const std::string&, const std::string& parameter,
                      std::function<void(std::optional<std::string>)> onComplete) override {
        // Echoes the parameter as the result, which lets a test see what was passed.
        onComplete(parameter);
    }
    static void Describe(Engine::FieldTable<FakeConnection>& fields) {
        fields.Base<Vantle::DatabaseConnection>();
    }

protected:
    // Completes nothing: the requests stay in the stored batch for the test to take up.
    void ProcessReadRequests(std::vector<Request> requests) override {
        Order.push_back("read");
        ReadBatches.push_back(std::move(requests));
    }
    void ProcessWriteRequests(std::vector<Request> requests) override {
        Order.push_back("write");
        if (OnWriteBatch) OnWriteBatch(requests);
        WriteBatches.push_back(std::move(requests));
    }
};

/// A binding whose fetches the test answers: each fetch waits in `Pending` until answered.
class FakeBinding final : public Vantle::DatabaseBindingOf<FakeConnection> {
public:
    // Oldest first; Answer takes from the front.
    std::vector<FetchCompletion> Pending;
    int Fetches = 0;
    int Writes = 0;

    // The interval is in seconds and counts against the clock that the tests move by hand.
    void Configure(std::string name, Vantle::DatabaseBindingRefreshPolicy policy, int intervalSeconds = 300) {
        _name = std::move(name);
        _refreshPolicy = policy;
        _refreshIntervalSeconds = intervalSeconds;
    }
    /// Answers the oldest waiting fetch, giving each field its value first.
    void Answer(bool success, std::vector<std::pair<std::string, Vantle::RequestValue>> data = {}) {
        // The completion is copied and taken off the list before it is called, since the call may
        // start another fetch that appends to Pending. At least one fetch must be waiting, as
        // front() on an empty list is undefined.
        FetchCompletion completion = Pending.front();
        Pending.erase(Pending.begin());
        for (auto& [field, value] : data)
            completion.Add(field, value);
        // Comes after the values are added, so that they are part of the answer when the fetch
        // ends.
        completion(success);
    }
    const Engine::FieldInfo* Field(std::string_view name) const { return GetField(name); }
    void Add(const std::string& name, Vantle::RequestValue value) { AddRequestData(name, std::move(value)); }
    static void Describe(Engine::FieldTable<FakeBinding>& fields) {
        fields.Base<Vantle::DatabaseBindingOf<FakeConnection>>();
    }

protected:
    // Holding on to the completion keeps the binding in its fetching state until Answer is called.
    void OnFetch(FetchCompletion onComplete) override {
        ++Fetches;
        Pending.push_back(onComplete);
    }
    // Unlike a fetch, a write succeeds at once and leaves nothing to answer.
    void OnWrite(Vantle::Database&, Completion onComplete) override {
        ++Writes;
        onComplete(true);
    }
};

class Wallet : public Vantle::Database {
public:
    int Coins = 0;
    std::string Title;
    std::vector<int> Medals;
    // Counts refresh notices; it is not in the Describe table and so is no data field.
    int Refreshed = 0;

    void Configure(std::string name, std::vector<Vantle::DatabaseBinding*> bindings) {
        _name = std::move(name);
        // Appends, so a second call would add to the earlier bindings while replacing the name.
        for (auto* binding : bindings)
            _bindings.push_back(binding);
    }
    static void Describe(Engine::FieldTable<Wallet>& fields) {
        fields.Base<Vantle::Database>();
        fields.Add("Coins", &Wallet::Coins);
        fields.Add("Title", &Wallet::Title);
        fields.Add("Medals", &Wallet::Medals);
    }

protected:
    void OnRefreshed() override { ++Refreshed; }
};

// Adds no fields of its own; as a distinct type derived from Wallet it shows whether a lookup by
// type matches exactly.
class OtherWallet final : public Wallet {
public:
    static void Describe(Engine::FieldTable<OtherWallet>& fields) { fields.Base<Wallet>(); }
};

// Runs for each fixture object, so the same names are registered again with every test in the
// process.
inline void RegisterTypes() {
    Engine::RegisterAsset<Settings>("Tests.Settings");
    Engine::RegisterAsset<Progress>("Tests.Progress");
    Engine::RegisterAsset<Flags>("Tests.Flags");
    Engine::RegisterAsset<FakeConnection>("Tests.FakeConnection");
    Engine::RegisterAsset<FakeBinding>("Tests.FakeBinding");
    Engine::RegisterAsset<Wallet>("Tests.Wallet");
    Engine::RegisterAsset<OtherWallet>("Tests.OtherWallet");
}

/// A fresh data folder and a clock that moves only when told.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tandor-data-XXXXXX";
        Folder = mkdtemp(pattern);
        Engine::DataFolder::Set(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // The comma expression runs the registration during member initialisation, before the members
    // of a derived fixture are built. SetUp would be too late for that, as it runs after
    // construction.
    bool Registered = (RegisterTypes(), true);
    std::filesystem::path Folder;
    // Must be declared before UseClock, which refers to it; destruction in reverse order then ends
    // the use before the clock goes.
    Engine::ManualClock Clock{Engine::DateTime(2026, 3, 1)};
    Engine::ScopedClock UseClock{Clock};
    // Listens from construction on, so messages logged by a derived fixture's constructor are
    // counted too.
    Engine::LogCapture Logs;
};

} // namespace DataTests
