/*
 * Keeps the last successfully read profile and account and answers name, tag and identity
 * questions from them without a request. Refresh replaces both from one queued read, and Clear
 * empties them and outdates reads still under way. SetDisplayName checks a name locally before
 * sending it, and its comparison with the current name works only once a profile is loaded.
 */
#include "backend/PlayFabPlayerProfile.h"

#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantle {

using Json = nlohmann::ordered_json;
using namespace Vantle::PlayFab;

void PlayFabPlayerProfile::Describe(Engine::FieldTable<PlayFabPlayerProfile>& fields) {
    fields.Add("DatabaseConnection", &PlayFabPlayerProfile::_databaseConnection);
}

// Compares only the end of each value, so "a.b.vip" has the tag "vip". The size test comes first
// because the subtraction would wrap around for a value shorter than the tag.
bool ProfileExtensions::HasTag(const PlayerProfileModel& profile, const std::string& tag) {
    for (const TagModel& t : profile.Tags)
        if (t.TagValue.size() >= tag.size() &&
            t.TagValue.compare(t.TagValue.size() - tag.size(), tag.size(), tag) == 0)
            return true;
    return false;
}

std::string PlayFabPlayerProfile::Id() const {
    return Profile ? Profile->PlayerId : std::string();
}

std::string PlayFabPlayerProfile::DisplayName() const {
    if (!Profile) return {};
    return Profile->DisplayName.empty() ? Profile->PlayerId : Profile->DisplayName;
}

// For Facebook, false can also mean that no account has been loaded yet.
bool PlayFabPlayerProfile::HasLoginIdentity(LoginProvider provider) const {
    if (provider == LoginProvider::Facebook) return Account && Account->FacebookInfo.has_value();
    Engine::Log::Error(fmt::format("No support yet added for Provider: {0}", "Device"));
    return false;
}

// Counts the bytes that start a character and skips continuation bytes. "Zoé" takes four bytes but
// gives 3, and a single emoji of four bytes gives 2.
int PlayFabPlayerProfile::Utf16Length(const std::string& utf8) {
    int units = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1; // four-byte sequences need a surrogate pair
    return units;
}

void PlayFabPlayerProfile::Refresh(const std::function<void(bool)>& onComplete) {
    auto done = [onComplete](bool ok) {
        if (onComplete) onComplete(ok);
    };
    if (PlayFabErrorHelper::SimulateFailure) {
        done(false);
        return;
    }
    try {
        PlayFabDataDatabaseConnection* connection = _databaseConnection.TryGet();
        // Thrown so that the handler below logs it and reports false, like other errors while
        // building the request.
        if (!connection) throw std::runtime_error("The player profile has no database connection.");
        auto request = std::make_shared<PlayFabDataDatabaseConnection::CombinedPlayerInfoRequest>();
        request->InfoRequestParametersJson = Json{
            {"GetPlayerProfile", true},
            {"GetUserAccountInfo", true},
            {"ProfileConstraints",
             Json::parse(PlayFabDataDatabaseConnection::ProfileConstraintsJson(
                 _profileConstraints))}}.dump();
        request->OnComplete = [this, alive = mAlive, generation = mGeneration,
                               done](std::optional<std::string> answer) {
            // The alive flag must be tested first, because reading mGeneration touches this
            // object, which may be gone. A read sent at generation 0 and answered after one Clear
            // finds 1, so its caller gets false and nothing is stored.
            if (!*alive || generation != mGeneration) {
                done(false);
                return;
            }
            if (!answer) {
                done(false);
                return;
            }
            std::optional<PlayerProfileModel> profile;
            std::optional<UserAccountInfo> account;
            if (!Records::ReadCombinedProfile(*answer, profile, account)) {
                // The old profile stays: a wrong answer must not wipe what the screens show.
                Engine::Log::Error(fmt::format("Mismatched request data type {0}.",
                                               Json::parse(*answer, nullptr, false).type_name()));
                done(false);
                return;
            }
            // Both are replaced before the callback runs, so the caller already sees the new
            // values.
            Profile = std::move(profile);
            Account = std::move(account);
            done(true);
        };
        connection->QueueReadRequest(std::move(request));
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        done(false);
    }
}

void PlayFabPlayerProfile::SetDisplayName(const std::string& newName, const NameCallback& onComplete) {
    auto done = [onComplete](ProfileNameError result, const std::optional<PlayFabError>& error) {
        if (onComplete) onComplete(result, error);
    };
    try {
        // While the player has no display name, DisplayName gives the player id, so entering that
        // id also counts as a match.
        if (Profile && newName == DisplayName()) {
            done(ProfileNameError::NameMatchesExisting, std::nullopt);
            return;
        }
        int length = Utf16Length(newName);
        // Both limits are inclusive and count UTF-16 units: twelve four-byte emoji give 24 and
        // pass, thirteen give 26 and are refused.
        if (newName.empty() || length < DisplayNameMinLength || length > DisplayNameMaxLength) {
            done(ProfileNameError::NameValidation, std::nullopt);
            return;
        }
        if (PlayFabErrorHelper::SimulateFailure) {
            done(ProfileNameError::PlayFabError, PlayFabErrorHelper::SimulatedFailureError());
            return;
        }
        // The handlers hold only the caller's callback, not this object. Success leaves Profile as
        // it was, so DisplayName returns the old name until a Refresh.
        PlayFabClient::Instance().UpdateUserTitleDisplayName(
            newName, [done] { done(ProfileNameError::None, std::nullopt); },
            [done](const PlayFabError& error) {
                PlayFabErrorHelper::Log(error);
                done(ProfileNameError::PlayFabError, error);
            });
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        done(ProfileNameError::NameValidation, std::nullopt);
    }
}

void PlayFabPlayerProfile::Clear() {
    Profile.reset();
    Account.reset();
    // Callers of a Refresh under way are not answered here; they get false when their answer
    // arrives.
    ++mGeneration;
}

} // namespace Vantle
