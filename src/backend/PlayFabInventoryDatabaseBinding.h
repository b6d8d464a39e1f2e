/// Fills data-object fields from the player's inventory, grouped by item class, and from the
/// currency balances with their recharge state. Read only: cloud functions change them.
#pragma once

#include "backend/PlayFabDataDatabaseBinding.h"

namespace Vantle::PlayFab {

class PlayFabInventoryDatabaseBinding : public DatabaseBindingOf<PlayFabDataDatabaseConnection> {
public:
    using DataKey = PlayFabDataDatabaseBinding::DataKey;

    std::string _currencyField;                        ///< Empty: currencies are not read.
    std::vector<DataKey> _currencyOverrideMappings;    ///< Record member → JSON key written instead.
    bool _ignoreUnhandledTypes = false;                ///< Skip items of classes no mapping names.
    std::vector<DataKey> _inventoryClassFieldMappings; ///< Field name → item class.
    std::vector<DataKey> _inventoryOverrideMappings;   ///< Record member → JSON key written instead.

    bool ExpectsCurrency() const { return !_currencyField.empty(); }
    bool ExpectsInventory() const { return !_inventoryClassFieldMappings.empty(); }

    bool TryDeserialize(const std::string& answerJson, const FetchCompletion& completion) const;

    static void Describe(Engine::FieldTable<PlayFabInventoryDatabaseBinding>& fields);

protected:
    void OnWrite(Database& database, Completion onComplete) override;
    void OnFetch(FetchCompletion onComplete) override;
};

/// Fills one map field (text to int) from the player's statistics.
class PlayFabPlayerStatisticsDatabaseBinding : public DatabaseBindingOf<PlayFabDataDatabaseConnection> {
public:
    std::string _mappingField;
    std::vector<std::string> _statisticNames; ///< Empty: all statistics.

    bool TryDeserialize(const std::string& answerJson, const FetchCompletion& completion) const;

    static void Describe(Engine::FieldTable<PlayFabPlayerStatisticsDatabaseBinding>& fields);

protected:
    void OnWrite(Database& database, Completion onComplete) override;
    void OnFetch(FetchCompletion onComplete) override;
};

} // namespace Vantle::PlayFab
