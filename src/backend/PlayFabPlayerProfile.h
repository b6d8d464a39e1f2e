/// The signed-in player's profile (display name, tags, …) and account information (linked
/// identities), refreshed together by one combined read, and the display-name change with its
/// length rules.
#pragma once

#include "backend/PlayFabDataDatabaseConnection.h"
#include "backend/client/PlayFabError.h"
#include "backend/client/PlayFabRecords.h"
#include "engine/scene/Asset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vantle {

enum class LoginProvider { Facebook = 0, Device = 1 };

namespace ProfileExtensions {
/// Some tag's value ends with the text (tags carry a namespace in front of their name).
bool HasTag(const PlayFab::PlayerProfileModel& profile, const std::string& tag);
} // namespace ProfileExtensions

class PlayFabPlayerProfile : public Engine::Asset {
public:
    enum class ProfileNameError { None = 0, NameMatchesExisting = 1, NameValidation = 2, PlayFabError = 3 };
    using NameCallback = std::function<void(ProfileNameError, const std::optional<PlayFab::PlayFabError>&)>;

    /// Lengths in UTF-16 code units, as the service counts them.
    static constexpr int DisplayNameMinLength = 3;
    static constexpr int DisplayNameMaxLength = 25;

    Engine::Handle<PlayFab::PlayFabDataDatabaseConnection> _databaseConnection;
    PlayFab::ProfileConstraints _profileConstraints{true, true, true, true, true};
    std::optional<PlayFab::PlayerProfileModel> Profile;
    std::optional<PlayFab::UserAccountInfo> Account;

    bool IsValid() const { return Profile && Account; }
    /// Both need a loaded profile; empty otherwise.
    std::string Id() const;
    /// The display name, or the player id while the player has none.
    std::string DisplayName() const;
    bool HasTag(const std::string& tag) const { return Profile && ProfileExtensions::HasTag(*Profile, tag); }
    bool HasLoginIdentity(LoginProvider provider) const;

    /// Queues one combined read of profile and account; false keeps what was there.
    void Refresh(const std::function<void(bool)>& onComplete);
    void SetDisplayName(const std::string& newName, const NameCallback& onComplete);
    /// Forgets profile and account; an answer still on its way is dropped.
    void Clear();

    static int Utf16Length(const std::string& utf8);
    static void Describe(Engine::FieldTable<PlayFabPlayerProfile>& fields);

private:
    uint64_t mGeneration = 0; ///< Counts `Clear`s; an answer from before one is not applied.
    /// Shared with answers still on their way, which do nothing once the profile is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

public:
    ~PlayFabPlayerProfile() override { *mAlive = false; }
};

} // namespace Vantle
