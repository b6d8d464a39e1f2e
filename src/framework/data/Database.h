/// A data object whose fields are filled from the backend through its bindings. A refresh asks the
/// named bindings to fetch and, once all have answered, applies their answers in one step, runs
/// its hook and tells its subscribers. The game derives its databases from it and lists their
/// fields in their own tables.
#pragma once
#include "engine/core/OrderedMap.h"
#include "engine/scene/Asset.h"
#include "framework/data/DatabaseBinding.h"
#include "framework/data/DatabaseConnection.h"
#include "framework/data/IDatabaseSubscriber.h"

#include <optional>
#include <vector>

namespace Vantle {

class Database : public Engine::Asset {
public:
    using Completion = std::function<void(bool success)>;
    using Names = std::optional<std::vector<std::string>>; ///< Binding names; nullopt means all.

    /// By name; built when the database is enabled.
    Engine::OrderedMap<std::string, DatabaseBinding*> Bindings;
    /// The names of the last applied refresh, also those that matched no binding.
    std::vector<std::string> LastAppliedBindings;

    /// `_name`, or the name of the database's type when that is empty: its data-store key.
    std::string GetName() const;

    /// `onComplete` (may be empty) gets true when every fetch succeeded; it is answered exactly
    /// once, false at once when no name matched a binding. A failed fetch still applies whatever
    /// was gathered and notifies.
    void Refresh(const Names& bindings, Completion onComplete = {});
    /// The same for writing; nothing is applied and no subscriber is told.
    void Write(const Names& bindings, Completion onComplete = {});
    /// Every binding is valid; true without bindings.
    bool IsValid() const;

    /// The subscriber must unsubscribe before it goes.
    void Subscribe(IDatabaseSubscriber* subscriber);
    void Unsubscribe(IDatabaseSubscriber* subscriber);

    /// Runs a server function through the database's connection; without one, answers false.
    void Run(const std::string& functionName, const std::string& functionParameter,
             std::function<void(bool)> onComplete);
    template <class T>
    void Run(const std::string& functionName, const std::string& functionParameter,
             std::function<void(std::optional<T>)> onComplete) {
        if (DatabaseConnection* connection = _connection.TryGet())
            connection->Run<T>(functionName, functionParameter, std::move(onComplete));
        else if (onComplete)
            onComplete(std::nullopt);
    }

    const std::vector<Engine::Handle<DatabaseBinding>>& BindingList() const { return _bindings; }

    void OnEnable() final;
    void OnDisable() final;

    static void Describe(Engine::FieldTable<Database>& fields);

protected:
    Database() = default;

    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnRefreshed() {}

    std::string _name;
    Engine::Handle<DatabaseConnection> _connection;
    std::vector<Engine::Handle<DatabaseBinding>> _bindings;

private:
    void ApplyRefresh(const std::vector<std::string>& names);

    std::vector<IDatabaseSubscriber*> mSubscribers;
};

} // namespace Vantle
