/// Ties key/value data of the backend (title data, the player's user data, read-only or publisher
/// data) to fields of a data object: under each key the backend holds the JSON of one field.
#pragma once

#include "backend/PlayFabDataDatabaseConnection.h"
#include "framework/data/DatabaseBinding.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantle::PlayFab {

/// Completes a binding's fetch from the connection's answer: a read that failed (no answer)
/// completes false at once; otherwise `decode` runs on the worker pool, and its result completes
/// the fetch, which puts the values back on the main thread.
void RunDeserializeTask(std::optional<std::string> answer, DatabaseBinding::FetchCompletion onComplete,
                        std::function<bool(const std::string&)> decode);

class PlayFabDataDatabaseBinding : public DatabaseBindingOf<PlayFabDataDatabaseConnection> {
public:
    struct DataKey {
        std::string _key;   ///< The backend's data key.
        std::string _field; ///< A field declared by the data object's own type.
        static void Describe(Engine::FieldTable<DataKey>& fields);
    };

    DataRequestType _requestType = DataRequestType::UserData;
    std::vector<DataKey> _dataMappings;

    static void Describe(Engine::FieldTable<PlayFabDataDatabaseBinding>& fields);

    /// Reads the fields out of an answer: a combined payload or the call's own result. Missing
    /// maps and keys count as empty. False (logged) when the answer is of the wrong kind.
    bool TryDeserialize(const std::string& answerJson, const FetchCompletion& completion) const;

protected:
    void OnWrite(Database& database, Completion onComplete) override;
    void OnFetch(FetchCompletion onComplete) override;

private:
    /// Default JSON for a field that the answer has no value for.
    std::string Missing(const std::string& fieldName) const;
};

} // namespace Vantle::PlayFab
