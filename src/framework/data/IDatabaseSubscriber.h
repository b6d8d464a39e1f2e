/// Told after each applied refresh of a database it subscribed to.
#pragma once

namespace Vantle {

class Database;

class IDatabaseSubscriber {
public:
    virtual ~IDatabaseSubscriber() = default;
    /// The database's `LastAppliedBindings` names the bindings of the refresh.
    virtual void OnDatabaseRefresh(Database& database) = 0;
};

} // namespace Vantle
