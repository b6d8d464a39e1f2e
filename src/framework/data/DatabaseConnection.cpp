#include "framework/data/DatabaseConnection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vantle {

namespace {
/// Truncated toward zero and saturated, so a wild frame time cannot overflow the countdown.
int WholeMilliseconds(float seconds) {
    float millis = std::trunc(seconds * 1000.0f);
    if (!(millis == millis)) return 0;
    if (millis >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (millis <= 0) return 0;
    return static_cast<int>(millis);
}
} // namespace

void DatabaseConnection::Describe(Engine::FieldTable<DatabaseConnection>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("ProcessIntervalMillis", &DatabaseConnection::_processIntervalMillis);
    fields.Add("MaximumIntervalMillis", &DatabaseConnection::_maximumIntervalMillis);
}

void DatabaseConnection::ProcessRequests(float deltaTime) {
    // Saturating, so the countdown cannot wrap however long the game waits.
    long long left = static_cast<long long>(mMillisUntilSync) - WholeMilliseconds(deltaTime);
    mMillisUntilSync = static_cast<int>(std::max<long long>(left, std::numeric_limits<int>::min() / 2));
    if (mMillisUntilSync > 0) return;

    size_t found = ReadRequests.size() + WriteRequests.size();
    // Each queue is taken before it is handed over: a request that a synchronous answer queues
    // lands in the fresh queue instead of being wiped with the old one.
    if (!WriteRequests.empty()) ProcessWriteRequests(std::exchange(WriteRequests, {}));
    if (!ReadRequests.empty()) ProcessReadRequests(std::exchange(ReadRequests, {}));

    int next = found > 0 ? std::min(mNextSyncMillis + _processIntervalMillis, _maximumIntervalMillis)
                         : _processIntervalMillis;
    mNextSyncMillis = next;
    mMillisUntilSync += next;
}

} // namespace Vantle
