/*
 * Runs at most one fetch at a time for a binding and holds its answers until a database applies
 * them. Callers queue up behind the running fetch and are all answered when it completes. Each
 * fetch carries the generation it started in, and a reset raises that number, so late answers no
 * longer match and are dropped. A successful completion stamps the time from which validity is
 * judged, and writing requires a valid binding.
 */
#include "framework/data/DatabaseBinding.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "framework/Logger.h"
#include "framework/data/DataObjectFields.h"
#include "framework/data/Database.h"

namespace Vantle {

void DatabaseBinding::Describe(Engine::FieldTable<DatabaseBinding>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Name", &DatabaseBinding::_name);
    fields.Add("RefreshPolicy", &DatabaseBinding::_refreshPolicy);
    fields.Add("RefreshIntervalSeconds", &DatabaseBinding::_refreshIntervalSeconds);
}

std::string DatabaseBinding::GetName() const {
    return _name.empty() ? DataObjectFields::TypeName(*this) : _name;
}

bool DatabaseBinding::IsValid() const {
    if (_refreshPolicy == DatabaseBindingRefreshPolicy::Manual)
        return mLastRefreshTimeUTC > Engine::DateTime::MinValue();
    Engine::DateTime now = Engine::Clock::UtcNow();
    // Widened before multiplying, so that the product is computed in 64 bits.
    int64_t interval = static_cast<int64_t>(_refreshIntervalSeconds) * Engine::TimeSpan::TicksPerSecond;
    // Clamped rather than thrown: an interval reaching before year 1 leaves every fetch fresh.
    int64_t since = now.Ticks - interval;
    // The comparison is strict: with an interval of 300 seconds, a fetch 299 seconds old is valid
    // and one exactly 300 seconds old is not.
    return since < 0 ? mLastRefreshTimeUTC > Engine::DateTime::MinValue() : mLastRefreshTimeUTC.Ticks > since;
}

void DatabaseBinding::Prepare(Database& database) {
    // These point to descriptions in the type's field table, not into this database, so Apply can
    // use them on whichever object of that type it is given.
    mFields = DataObjectFields::OwnFields(database);
}

void DatabaseBinding::Reset() {
    // The callbacks are dropped uncalled. The recorded fields stay, so the binding can fetch again
    // without another Prepare.
    mQueuedCallbacks.clear();
    mRequestData.clear();
    mSyncing = false;
    mLastRefreshTimeUTC = Engine::DateTime::MinValue();
    ++mGeneration;
}

void DatabaseBinding::Fetch(Completion onComplete) {
    // Queued before the check, so a caller arriving during a fetch is answered by it.
    mQueuedCallbacks.push_back(std::move(onComplete));
    if (mSyncing) return;
    // Must be set before OnFetch, which may add data or complete inside the call; both are refused
    // while no fetch is running.
    mSyncing = true;
    FetchCompletion completion;
    completion.mBinding = this;
    completion.mGeneration = mGeneration;
    completion.mThread = std::this_thread::get_id();
    try {
        OnFetch(completion);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        // Without this answer the flag would stay set, and later callers would queue behind a
        // fetch that never ends.
        completion(false);
    }
}

void DatabaseBinding::Complete(uint64_t generation, bool success) {
    // A fetch started in generation 4 and completing after a reset to 5 is ignored here, as is a
    // second completion when no fetch is running.
    if (generation != mGeneration || !mSyncing) return;
    if (success) mLastRefreshTimeUTC = Engine::Clock::UtcNow();
    // The queue is taken and the flag cleared before anyone is answered, so that a caller who
    // refreshes again from its callback starts a new fetch instead of joining this finished one.
    std::vector<Completion> callbacks = std::exchange(mQueuedCallbacks, {});
    mSyncing = false;
    for (Completion& callback : callbacks)
        if (callback) callback(success);
}

bool DatabaseBinding::FetchCompletion::Current() const {
    DatabaseBinding* binding = mBinding.TryGet();
    return binding && binding->mGeneration == mGeneration && binding->mSyncing;
}

void DatabaseBinding::FetchCompletion::OnFetchingThread(std::function<void()> work) const {
    // Other threads post to the main-thread queue, so Fetch has to be called on the main thread
    // for both branches to run the work on the same thread.
    if (std::this_thread::get_id() == mThread)
        work();
    else
        Engine::MainThreadQueue::Main().Post(std::move(work));
}

void DatabaseBinding::FetchCompletion::Add(const std::string& fieldName, RequestValue value) const {
    // The work owns copies of the completion and the value, since it may run after this call has
    // returned. Whether the fetch is still current is tested when the work runs, so a reset in
    // between also counts.
    OnFetchingThread([self = *this, fieldName, value = std::move(value)]() mutable {
        if (self.Current()) self.mBinding->AddRequestData(fieldName, std::move(value));
    });
}

void DatabaseBinding::FetchCompletion::operator()(bool success) const {
    OnFetchingThread([self = *this, success] {
        if (DatabaseBinding* binding = self.mBinding.TryGet()) binding->Complete(self.mGeneration, success);
    });
}

void DatabaseBinding::Write(Database& database, Completion onComplete) {
    // An Interval binding whose last fetch has grown too old is refused too, until it is fetched
    // again.
    if (!IsValid()) {
        Logger::LogError("Attempting to write database binding before valid.");
        if (onComplete) onComplete(false);
        return;
    }
    OnWrite(database, std::move(onComplete));
}

void DatabaseBinding::Apply(Database& database) {
    void* object = DataObjectFields::Address(database);
    for (const Engine::FieldInfo* field : mFields) {
        auto value = mRequestData.find(field->Name);
        // A field without an answer keeps its value. One whose answer cannot be applied is logged,
        // and the remaining fields are still set.
        if (value == mRequestData.end()) continue;
        try {
            value->second.ApplyTo(field->Get(object), field->Type());
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
    // Also discards answers that match no recorded field. Left in place, they would make
    // AddRequestData refuse the same names in the next fetch.
    mRequestData.clear();
}

const Engine::FieldInfo* DatabaseBinding::GetField(std::string_view name) const {
    for (const Engine::FieldInfo* field : mFields)
        if (field->Name == name) return field;
    return nullptr;
}

void DatabaseBinding::AddRequestData(const std::string& fieldName, RequestValue value) {
    if (!mSyncing) {
        Logger::LogError("Attempting to apply request data but no active request.");
        return;
    }
    // The first answer for a field wins; a second one before Apply is logged and dropped.
    if (mRequestData.contains(fieldName)) {
        Logger::LogError("Unapplied data for {0} already exists.", fieldName);
        return;
    }
    mRequestData.emplace(fieldName, std::move(value));
}

} // namespace Vantle
