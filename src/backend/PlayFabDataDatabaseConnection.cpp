/*
 * Turns batches of queued requests into PlayFab client calls and hands each answer to the
 * request's OnComplete, where nullopt stands for failure. For reads, ProcessReadRequests first
 * sends what Solo picks through ProcessIndividualRequest; if two or more remain, they become flags
 * and key lists of one GetPlayerCombinedInfo body and share the same payload text. A single
 * remaining read uses its own call, so the shape of an answer depends on what else was in the
 * batch. Exceptions raised while building a call are caught per request, logged and answered with
 * nullopt.
 */
#include "backend/PlayFabDataDatabaseConnection.h"

#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace Vantle::PlayFab {

using Json = nlohmann::ordered_json;
using Connection = PlayFabDataDatabaseConnection;

namespace {

const char* DataCallName(DataRequestType type) {
    switch (type) {
    case DataRequestType::TitleData:
        return "GetTitleData";
    case DataRequestType::UserData:
        return "GetUserData";
    case DataRequestType::UserReadOnlyData:
        return "GetUserReadOnlyData";
    case DataRequestType::UserPublisherData:
        return "GetUserPublisherData";
    case DataRequestType::UserPublisherReadOnlyData:
        return "GetUserPublisherReadOnlyData";
    }
    throw std::runtime_error(fmt::format("Unimplemented read request type {0}.", int(type)));
}

const char* TypeName(DataRequestType type) {
    // Indexed by the enumerator's number, so the order must follow DataRequestType; 3 gives
    // UserPublisherData. A new type needs an entry here and a higher bound below, or it reads as
    // Unknown.
    static const char* kNames[] = {"TitleData", "UserData", "UserReadOnlyData", "UserPublisherData",
                                   "UserPublisherReadOnlyData"};
    int i = int(type);
    return i >= 0 && i < 5 ? kNames[i] : "Unknown";
}

Json ConstraintsJson(const ProfileConstraints& c) {
    return Json{{"ShowDisplayName", c.ShowDisplayName},
                {"ShowCreated", c.ShowCreated},
                {"ShowLastLogin", c.ShowLastLogin},
                {"ShowStatistics", c.ShowStatistics},
                {"ShowTags", c.ShowTags}};
}

std::string Unsupported(const DatabaseRequest& request) {
    return fmt::format("Unsupported request type {0}, expected {1}", typeid(request).name(),
                       typeid(Connection::DataRequest).name());
}

/// Answers with one member of the call's data, or the whole data when the member is absent.
PlayFabClient::DataCallback Answer(const Connection::Request& request, const char* member = nullptr) {
    // Copies the request into the callback, because the answer may come after the sender's own
    // reference has gone out of scope. The member name is kept as a bare pointer, so it must be a
    // string literal or otherwise outlive the call.
    return [request, member](const std::string& data) {
        if (!request->OnComplete) return;
        if (!member) {
            request->OnComplete(data);
            return;
        }
        // Parsing with exceptions off yields a discarded value on bad text, which is not an
        // object. Bad text and a missing member therefore both answer with an empty array, not
        // with nullopt, so the requester sees an answer without content.
        Json j = Json::parse(data, nullptr, false);
        auto it = j.is_object() ? j.find(member) : j.end();
        request->OnComplete(j.is_object() && it != j.end() ? it->dump() : std::string("[]"));
    };
}

// Picks the reads that cannot be folded into the shared read: a combined request has parameters of
// its own, a leaderboard is another call, publisher data has no flag in the merge, and statistics
// with versions need a member the merge does not send. Whatever gets false here must have a branch
// in ProcessReadRequests, or it is logged as unsupported.
bool Solo(const DatabaseRequest& r) {
    if (dynamic_cast<const Connection::CombinedPlayerInfoRequest*>(&r)) return true;
    if (dynamic_cast<const Connection::LeaderboardRequest*>(&r)) return true;
    if (auto* d = dynamic_cast<const Connection::DataRequest*>(&r))
        return d->RequestType == DataRequestType::UserPublisherData ||
               d->RequestType == DataRequestType::UserPublisherReadOnlyData;
    if (auto* s = dynamic_cast<const Connection::PlayerStatisticsRequest*>(&r))
        return !s->StatisticNameVersions.empty();
    return false;
}

} // namespace

void Connection::OnError(const Request& request, const PlayFabError& error) {
    PlayFabErrorHelper::Log(error);
    if (request->OnComplete) request->OnComplete(std::nullopt);
}

std::vector<std::string> Connection::MergeList(const std::vector<std::string>& destination,
                                               const std::vector<std::string>& source) {
    std::vector<std::string> merged;
    // The scan over the result drops repeats within one list as well as between them: {a, b, a}
    // with {b, c} gives {a, b, c}. Its cost grows with the square of the length, which suits short
    // key lists.
    for (const auto* list : {&destination, &source})
        for (const std::string& name : *list)
            if (std::find(merged.begin(), merged.end(), name) == merged.end()) merged.push_back(name);
    return merged;
}

std::string Connection::ProfileConstraintsJson(const ProfileConstraints& constraints) {
    return ConstraintsJson(constraints).dump();
}

ProfileConstraints Connection::MergeProfileConstraints(ProfileConstraints d, const ProfileConstraints& s) {
    // A flag set by either side stays set, so each profile read in a merged call asks for at least
    // what it needs, and may get more. ShowCreated from one and ShowTags from the other give both.
    d.ShowDisplayName |= s.ShowDisplayName;
    d.ShowCreated |= s.ShowCreated;
    d.ShowLastLogin |= s.ShowLastLogin;
    d.ShowStatistics |= s.ShowStatistics;
    d.ShowTags |= s.ShowTags;
    return d;
}

void Connection::Run(const std::string& functionName, const std::string& functionParameter,
                     std::function<void(bool)> onComplete) {
    PlayFabCloudScriptRequestWrapper::Execute(
        functionName, functionParameter,
        [onComplete](const std::string&) {
            if (onComplete) onComplete(true);
        },
        [onComplete](const PlayFabError&) {
            if (onComplete) onComplete(false);
        });
}

void Connection::RunForResult(const std::string& functionName, const std::string& functionParameter,
                              std::function<void(std::optional<std::string>)> onComplete) {
    PlayFabCloudScriptRequestWrapper::Execute(
        functionName, functionParameter,
        [onComplete](const std::string& result) {
            // An empty result is reported as nullopt, the same as a failed call, so the caller
            // cannot tell the two apart.
            if (onComplete) onComplete(result.empty() ? std::nullopt : std::optional<std::string>(result));
        },
        [onComplete](const PlayFabError&) {
            if (onComplete) onComplete(std::nullopt);
        });
}

// Sends one read as its own service call, chosen by the request's dynamic type. It may throw while
// choosing, before anything is posted, so callers must catch and answer the request, as sendAlone
// does.
void Connection::ProcessIndividualRequest(const Request& request) {
    auto fail = [request](const PlayFabError& e) { OnError(request, e); };
    auto& client = PlayFabClient::Instance();
    if (auto* d = dynamic_cast<DataRequest*>(request.get())) {
        Json body = Json::object();
        if (!d->Keys.empty()) body["Keys"] = d->Keys;
        client.Post(DataCallName(d->RequestType), body.dump(), Answer(request), fail);
    } else if (dynamic_cast<InventoryRequest*>(request.get())) {
        client.Post("GetUserInventory", "{}", Answer(request), fail);
    } else if (auto* s = dynamic_cast<PlayerStatisticsRequest*>(request.get())) {
        Json body{{"StatisticNames", s->StatisticNames}};
        if (!s->StatisticNameVersions.empty()) {
            Json versions = Json::array();
            for (const auto& [name, version] : s->StatisticNameVersions)
                versions.push_back({{"StatisticName", name}, {"Version", version}});
            body["StatisticNameVersions"] = versions;
        }
        client.Post("GetPlayerStatistics", body.dump(), Answer(request), fail);
    } else if (auto* p = dynamic_cast<PlayerProfileRequest*>(request.get())) {
        Json body{{"ProfileConstraints", ConstraintsJson(p->Constraints)}};
        if (!p->PlayFabId.empty()) body["PlayFabId"] = p->PlayFabId;
        client.Post("GetPlayerProfile", body.dump(), Answer(request), fail);
    } else if (dynamic_cast<PlayerAccountRequest*>(request.get())) {
        client.Post("GetAccountInfo", "{}", Answer(request), fail);
    } else if (auto* c = dynamic_cast<CombinedPlayerInfoRequest*>(request.get())) {
        // Text that does not parse, or parses to something other than an object, is replaced by an
        // empty object, so the call still goes out but asks for nothing in particular.
        Json parameters = Json::parse(c->InfoRequestParametersJson, nullptr, false);
        if (!parameters.is_object()) parameters = Json::object();
        client.Post("GetPlayerCombinedInfo", Json{{"InfoRequestParameters", parameters}}.dump(),
                    Answer(request, "InfoResultPayload"), fail);
    } else if (auto* l = dynamic_cast<LeaderboardRequest*>(request.get())) {
        // Listed in the order of LeaderboardRequest::Kinds: AroundPlayer is 2 and picks
        // GetLeaderboardAroundPlayer. A new kind needs its call here and a higher limit in the
        // check that guards the index.
        static const char* kCalls[] = {"GetLeaderboard", "GetFriendLeaderboard", "GetLeaderboardAroundPlayer",
                                       "GetFriendLeaderboardAroundPlayer"};
        int kind = int(l->Kind);
        if (kind < 0 || kind > 3)
            throw std::runtime_error(fmt::format("Unimplemented leaderboard request type {0}.", kind));
        client.Post(kCalls[kind], l->BodyJson, Answer(request, "Leaderboard"), fail);
    } else {
        Engine::Log::Error(Unsupported(*request));
        if (request->OnComplete) request->OnComplete(std::nullopt);
    }
}

void Connection::ProcessReadRequests(std::vector<Request> requests) {
    if (PlayFabErrorHelper::SimulateFailure) {
        for (const Request& r : requests)
            OnError(r, PlayFabErrorHelper::SimulatedFailureError());
        return;
    }
    auto sendAlone = [this](const Request& r) {
        try {
            ProcessIndividualRequest(r);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
            if (r->OnComplete) r->OnComplete(std::nullopt);
        }
    };
    // Walks backwards so that erasing an entry shifts only entries already visited. As a result
    // lone reads go out last first: for {leaderboard, inventory, combined} the combined read is
    // sent, then the leaderboard, and the inventory read remains.
    for (size_t i = requests.size(); i-- > 0;) {
        if (!requests[i] || !Solo(*requests[i])) continue;
        sendAlone(requests[i]);
        requests.erase(requests.begin() + long(i));
    }
    std::erase(requests, nullptr);
    if (requests.empty()) return;
    // One remaining read gains nothing from merging. Its answer has the shape of its own call, for
    // instance Inventory instead of the UserInventory of a combined payload, so decoders must
    // accept both.
    if (requests.size() == 1) {
        sendAlone(requests.front());
        return;
    }

    Json p = Json::object();
    std::vector<std::string> titleKeys, userKeys, readOnlyKeys, statisticNames;
    std::optional<ProfileConstraints> constraints;
    std::vector<Request> merged;
    for (const Request& r : requests) {
        try {
            if (auto* d = dynamic_cast<DataRequest*>(r.get())) {
                switch (d->RequestType) {
                case DataRequestType::TitleData:
                    p["GetTitleData"] = true;
                    titleKeys = MergeList(titleKeys, d->Keys);
                    break;
                case DataRequestType::UserData:
                    p["GetUserData"] = true;
                    userKeys = MergeList(userKeys, d->Keys);
                    break;
                case DataRequestType::UserReadOnlyData:
                    p["GetUserReadOnlyData"] = true;
                    readOnlyKeys = MergeList(readOnlyKeys, d->Keys);
                    break;
                default:
                    throw std::runtime_error(
                        fmt::format("Unimplemented read request type {0}.", int(d->RequestType)));
                }
            } else if (dynamic_cast<InventoryRequest*>(r.get())) {
                // One inventory read needs two flags, because the combined read reports items and
                // currency balances separately while GetUserInventory returns them together.
                p["GetUserInventory"] = true;
                p["GetUserVirtualCurrency"] = true;
            } else if (auto* s = dynamic_cast<PlayerStatisticsRequest*>(r.get())) {
                p["GetPlayerStatistics"] = true;
                statisticNames = MergeList(statisticNames, s->StatisticNames);
            } else if (auto* pr = dynamic_cast<PlayerProfileRequest*>(r.get())) {
                p["GetPlayerProfile"] = true;
                constraints =
                    constraints ? MergeProfileConstraints(*constraints, pr->Constraints) : pr->Constraints;
            } else if (dynamic_cast<PlayerAccountRequest*>(r.get())) {
                p["GetUserAccountInfo"] = true;
            } else {
                Engine::Log::Error(Unsupported(*r));
                if (r->OnComplete) r->OnComplete(std::nullopt);
                continue;
            }
            // Reached only by requests that have put their part into the body. Those that failed
            // above were already answered, and listing them here would complete them a second
            // time.
            merged.push_back(r);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
            if (r->OnComplete) r->OnComplete(std::nullopt);
        }
    }
    if (merged.empty()) return;
    // No keys means every key; a merged empty list must stay absent rather than become "none".
    if (!titleKeys.empty()) p["TitleDataKeys"] = titleKeys;
    if (!userKeys.empty()) p["UserDataKeys"] = userKeys;
    if (!readOnlyKeys.empty()) p["UserReadOnlyDataKeys"] = readOnlyKeys;
    if (!statisticNames.empty()) p["PlayerStatisticNames"] = statisticNames;
    if (constraints) p["ProfileConstraints"] = ConstraintsJson(*constraints);
    PlayFabClient::Instance().Post(
        "GetPlayerCombinedInfo", Json{{"InfoRequestParameters", p}}.dump(),
        [merged](const std::string& data) {
            // An unreadable answer or one without the payload becomes an empty object, so the
            // requesters still get an answer, and a decoder that looks up its members finds none.
            Json j = Json::parse(data, nullptr, false);
            std::string payload = "{}";
            if (j.is_object())
                if (auto it = j.find("InfoResultPayload"); it != j.end()) payload = it->dump();
            // Each requester gets the whole payload, including parts and keys asked for by others,
            // and must pick out its own.
            for (const Request& r : merged)
                if (r->OnComplete) r->OnComplete(payload);
        },
        [merged](const PlayFabError& e) {
            for (const Request& r : merged)
                OnError(r, e);
        });
}

void Connection::ProcessWriteRequests(std::vector<Request> requests) {
    for (const Request& r : requests) {
        if (!r) continue;
        if (PlayFabErrorHelper::SimulateFailure) {
            OnError(r, PlayFabErrorHelper::SimulatedFailureError());
            continue;
        }
        try {
            if (auto* d = dynamic_cast<DataRequest*>(r.get())) {
                // Only the two kinds that a player may write have a call; title data and the
                // read-only kinds leave the pointer null and are refused before anything is sent.
                const char* call = d->RequestType == DataRequestType::UserData ? "UpdateUserData"
                                   : d->RequestType == DataRequestType::UserPublisherData
                                       ? "UpdateUserPublisherData"
                                       : nullptr;
                if (!call)
                    throw std::runtime_error(
                        fmt::format("Unimplemented write request type {0}.", TypeName(d->RequestType)));
                // Splits the entries by whether they carry a value: {("hp", "5"), ("old",
                // nullopt)} gives Data {"hp":"5"} and KeysToRemove ["old"]. A value is stored as a
                // JSON string even when its text is itself JSON, and a repeated key keeps its last
                // value.
                Json data = Json::object();
                Json remove = Json::array();
                for (const auto& [key, value] : d->Data) {
                    if (value)
                        data[key] = *value;
                    else
                        remove.push_back(key);
                }
                Json body{{"Data", data}};
                if (!remove.empty()) body["KeysToRemove"] = remove;
                PlayFabClient::Instance().Post(
                    call, body.dump(),
                    [r](const std::string&) {
                        // The service's reply is not passed on; a fixed text serves as the answer,
                        // and what counts is that it is not nullopt.
                        if (r->OnComplete) r->OnComplete("true");
                    },
                    [r](const PlayFabError& e) { OnError(r, e); });
            } else if (dynamic_cast<InventoryRequest*>(r.get())) {
                // The refusals from here on are thrown so that the handler below logs them and
                // answers the request with nullopt in one place; no call is made.
                throw std::runtime_error(
                    "InventoryRequest does not support write. Changes to Inventory should be "
                    "executed through Cloud Script functions.");
            } else if (dynamic_cast<PlayerStatisticsRequest*>(r.get())) {
                throw std::runtime_error("PlayerStatisticsRequest does not support write. Changes to Player "
                                         "Statistics should be executed through Cloud Script functions.");
            } else if (dynamic_cast<PlayerProfileRequest*>(r.get())) {
                throw std::runtime_error(
                    "PlayerProfileRequest does not support write. Changes to player profile "
                    "should be executed through PlayFab specific functions.");
            } else if (dynamic_cast<PlayerAccountRequest*>(r.get())) {
                throw std::runtime_error(
                    "PlayerAccountRequest does not support write. Changes to player account "
                    "should be executed through PlayFab specific functions.");
            } else if (dynamic_cast<CombinedPlayerInfoRequest*>(r.get())) {
                throw std::runtime_error(
                    "CombinedPlayerInfoRequest does not support write. Changes to player info "
                    "should be executed through PlayFab specific functions.");
            } else if (dynamic_cast<LeaderboardRequest*>(r.get())) {
                throw std::runtime_error("LeaderboardRequest does not support write.");
            } else {
                Engine::Log::Error(Unsupported(*r));
                if (r->OnComplete) r->OnComplete(std::nullopt);
            }
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
            if (r->OnComplete) r->OnComplete(std::nullopt);
        }
    }
}

} // namespace Vantle::PlayFab
