/// Collects the read and write requests of the databases that use it and hands them to the backend
/// in batches, writes before reads, on an interval that stretches while requests keep coming: a
/// busy game sends a few large batches, an idle one answers within about a second.
#pragma once
#include "engine/core/fields/JsonFields.h"
#include "engine/scene/Asset.h"
#include "framework/Logger.h"
#include "framework/data/DatabaseRequest.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vantle {

class DatabaseConnection : public Engine::Asset {
public:
    using Request = std::shared_ptr<DatabaseRequest>;

    std::vector<Request> WriteRequests; ///< In arrival order.
    std::vector<Request> ReadRequests;  ///< In arrival order.

    /// Runs a server function by name with one parameter (JSON text); gets success.
    virtual void Run(const std::string& functionName, const std::string& functionParameter,
                     std::function<void(bool)> onComplete) = 0;
    /// As `Run`, getting the function's result as JSON text, or nullopt on failure.
    virtual void RunForResult(const std::string& functionName, const std::string& functionParameter,
                              std::function<void(std::optional<std::string>)> onComplete) = 0;
    /// The result read as T, or nullopt on failure or when it does not read as T (logged).
    template <class T>
    void Run(const std::string& functionName, const std::string& functionParameter,
             std::function<void(std::optional<T>)> onComplete) {
        RunForResult(functionName, functionParameter,
                     [onComplete = std::move(onComplete)](std::optional<std::string> json) {
                         std::optional<T> result;
                         if (json) {
                             try {
                                 Engine::FromJson(*json, result.emplace());
                             } catch (const std::exception& e) {
                                 Logger::LogError("Failed to deserialize json object.");
                                 Logger::LogException(e);
                                 result.reset();
                             }
                         }
                         if (onComplete) onComplete(std::move(result));
                     });
    }

    void QueueWriteRequest(Request request) { WriteRequests.push_back(std::move(request)); }
    void QueueReadRequest(Request request) { ReadRequests.push_back(std::move(request)); }
    bool PendingRequests() const { return !WriteRequests.empty() || !ReadRequests.empty(); }

    /// Counts the interval down by the frame's duration (seconds) in whole milliseconds, so a frame
    /// shorter than 1 ms never counts; once it has run out, hands over the queues.
    void ProcessRequests(float deltaTime);

    int ProcessIntervalMillis() const { return _processIntervalMillis; }
    int MillisUntilSync() const { return mMillisUntilSync; }

    static void Describe(Engine::FieldTable<DatabaseConnection>& fields);

protected:
    DatabaseConnection() = default;

    /// Each gets a batch in queue order and answers every request's `OnComplete` exactly once.
    virtual void ProcessReadRequests(std::vector<Request> requests) = 0;
    virtual void ProcessWriteRequests(std::vector<Request> requests) = 0;

    int _processIntervalMillis = 1000; ///< The step by which the interval grows; ms.
    int _maximumIntervalMillis = 5000; ///< ms.

private:
    int mNextSyncMillis = 0;  ///< The interval chosen at the last processing; ms.
    int mMillisUntilSync = 0; ///< May go below zero: the overshoot shortens the next wait.
};

} // namespace Vantle
