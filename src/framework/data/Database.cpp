/*
 * Spreads a refresh or write over the named bindings and joins their answers into one. Enabling
 * builds the name lookup that both depend on and lets each binding record this database's fields.
 * In a refresh the bindings only gather data; when the last has answered, their data is applied,
 * then the hook runs, then the subscribers are told. Disabling resets the bindings, which drops
 * fetches still under way.
 */
#include "framework/data/Database.h"

#include "framework/Logger.h"
#include "framework/data/DataObjectFields.h"

#include <algorithm>
#include <memory>

namespace Vantle {

namespace {

/// One answer for a batch of bindings: counts the answers down and ANDs them. It holds one count
/// of its own until every binding has been asked, so an answer that comes back inside the call
/// cannot finish the batch early.
struct SharedCompletion {
    int Pending = 1;
    bool Success = true;
    std::function<void(bool)> Done;

    // One failure sticks: answers true, false, true give false. Done is emptied before it runs, so
    // it cannot run twice, and what it captured is released once the call returns.
    void Answer(bool success) {
        Success = Success && success;
        if (--Pending == 0 && Done) std::exchange(Done, {})(Success);
    }
};

std::vector<std::string> AllNames(const Engine::OrderedMap<std::string, DatabaseBinding*>& bindings) {
    std::vector<std::string> names;
    for (const auto& [name, binding] : bindings)
        names.push_back(name);
    return names;
}

/// Whether any of the names has a binding; when none has, each is logged, since nothing will be
/// asked of the backend.
bool AnyBound(const Engine::OrderedMap<std::string, DatabaseBinding*>& bindings,
              const std::vector<std::string>& names) {
    if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return bindings.contains(n); }))
        return true;
    // An empty list also ends in false, but with nothing logged, as when all bindings of a
    // database without any are asked for.
    for (const std::string& name : names)
        Logger::LogError("No matching database binding for {0}", name);
    return false;
}

} // namespace

void Database::Describe(Engine::FieldTable<Database>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Name", &Database::_name);
    fields.Add("Connection", &Database::_connection);
    fields.Add("Bindings", &Database::_bindings);
}

std::string Database::GetName() const {
    return _name.empty() ? DataObjectFields::TypeName(*this) : _name;
}

void Database::OnEnable() {
    Bindings.clear();
    for (const Engine::Handle<DatabaseBinding>& handle : _bindings) {
        DatabaseBinding* binding = handle.TryGet();
        if (!binding) continue;
        try {
            binding->Prepare(*this);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
        // Of two bindings with the same name, the later in the list replaces the earlier.
        Bindings.insert_or_assign(binding->GetName(), binding);
    }
    // The hook comes last, so a derived database finds the lookup complete.
    OnEnabled();
}

void Database::OnDisable() {
    // A reset binding discards its waiting callbacks, so a batch that still counts on one of them
    // never reaches zero and its Done does not run.
    for (const Engine::Handle<DatabaseBinding>& handle : _bindings)
        if (DatabaseBinding* binding = handle.TryGet()) binding->Reset();
    OnDisabled();
}

bool Database::IsValid() const {
    return std::all_of(Bindings.begin(), Bindings.end(),
                       [](const auto& entry) { return entry.second->IsValid(); });
}

void Database::Refresh(const Names& bindings, Completion onComplete) {
    std::vector<std::string> names = bindings ? *bindings : AllNames(Bindings);
    if (!AnyBound(Bindings, names)) {
        if (onComplete) onComplete(false);
        return;
    }
    auto shared = std::make_shared<SharedCompletion>();
    // Answers can come long after this call, so the callback holds a handle that it can test
    // instead of a raw pointer.
    Engine::Handle<Database> self(this);
    shared->Done = [self, names, onComplete = std::move(onComplete)](bool success) {
        // A database destroyed meanwhile has reset its bindings; nobody is left to answer.
        if (Database* database = self.TryGet()) {
            database->ApplyRefresh(names);
            if (onComplete) onComplete(success);
        }
    };
    // An unknown name next to a known one is logged and skipped without making the result false.
    // For A and X with only A bound, A's answer alone decides.
    for (const std::string& name : names) {
        auto found = Bindings.find(name);
        if (found == Bindings.end()) {
            Logger::LogError("No matching database binding for {0}", name);
            continue;
        }
        // Counted before the call, because Fetch may answer inside it. With two bindings, the
        // first answering at once, the count goes 1, 2, 1, 2, then 1 after the closing answer
        // below, and 0 when the second answers.
        ++shared->Pending;
        found->second->Fetch([shared](bool success) { shared->Answer(success); });
    }
    // Gives back the batch's own count; if every binding has already answered, Done runs here,
    // before Refresh returns.
    shared->Answer(true);
}

void Database::ApplyRefresh(const std::vector<std::string>& names) {
    // Set before anything is applied, so the hook and the subscribers can read which names this
    // refresh covered.
    LastAppliedBindings = names;
    for (const std::string& name : names)
        if (auto found = Bindings.find(name); found != Bindings.end()) found->second->Apply(*this);
    OnRefreshed();
    // A subscriber may unsubscribe while being told.
    std::vector<IDatabaseSubscriber*> subscribers = mSubscribers;
    // The loop walks a copy and checks each entry against the live list: a subscriber removed by
    // an earlier one is skipped, and one added meanwhile waits for the next refresh.
    for (IDatabaseSubscriber* subscriber : subscribers)
        if (std::find(mSubscribers.begin(), mSubscribers.end(), subscriber) != mSubscribers.end())
            subscriber->OnDatabaseRefresh(*this);
}

void Database::Write(const Names& bindings, Completion onComplete) {
    std::vector<std::string> names = bindings ? *bindings : AllNames(Bindings);
    if (!AnyBound(Bindings, names)) {
        if (onComplete) onComplete(false);
        return;
    }
    auto shared = std::make_shared<SharedCompletion>();
    // The caller's callback is used as it is: nothing is applied afterwards, so no handle to the
    // database is needed.
    shared->Done = std::move(onComplete);
    for (const std::string& name : names) {
        auto found = Bindings.find(name);
        if (found == Bindings.end()) {
            Logger::LogError("No matching database binding for {0}", name);
            continue;
        }
        ++shared->Pending;
        found->second->Write(*this, [shared](bool success) { shared->Answer(success); });
    }
    shared->Answer(true);
}

void Database::Subscribe(IDatabaseSubscriber* subscriber) {
    // Null and repeated subscribers are ignored, so each is told once per refresh and a single
    // Unsubscribe removes it.
    if (subscriber && std::find(mSubscribers.begin(), mSubscribers.end(), subscriber) == mSubscribers.end())
        mSubscribers.push_back(subscriber);
}

void Database::Unsubscribe(IDatabaseSubscriber* subscriber) {
    std::erase(mSubscribers, subscriber);
}

void Database::Run(const std::string& functionName, const std::string& functionParameter,
                   std::function<void(bool)> onComplete) {
    if (DatabaseConnection* connection = _connection.TryGet())
        connection->Run(functionName, functionParameter, std::move(onComplete));
    else if (onComplete)
        onComplete(false);
}

} // namespace Vantle
