// The cloud functions: each reads the player's state, applies its rule and saves the state in
// one transaction. Functions whose result is only a success flag refuse with a script error.
#include "server/ApiError.h"
#include "server/JsonArgs.h"
#include "server/PlayerRules.h"
#include "server/Secrets.h"
#include "server/ServerCore.h"
#include "server/TimeText.h"

#include <nlohmann/json.hpp>

namespace Tandor {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxDeviceId = 128;

/// A refusal reported inside the answer, as the script's own error.
struct ScriptRefusal {
    // Sent to the client as the Message of the answer's Error object. The struct has no
    // std::exception base, so it must be caught by its own type, as Handle does.
    std::string Message;
};

Json Valid(bool valid) {
    return Json{{"IsValid", valid}};
}

// Loads the player, runs the rule and saves what it changed, all in one write.
template <class F>
Json WithPlayer(ServerCore& core, const CallContext& who, F&& rule) {
    return core.Data.Write([&](StoreTx& tx) {
        PlayerState player = tx.LoadPlayer(who.PlayerId);
        // One context serves both the rule and the save, so the two agree on NowMs.
        RuleContext ctx = core.Rules();
        Json result = rule(player, ctx);
        // Runs whatever the rule answered: changes made by a rule that returns false are saved
        // too, and only an exception skips this. That is why callers throw ScriptRefusal after
        // WithPlayer has returned, not from inside the rule.
        tx.SavePlayer(player, ctx.NowMs);
        return result;
    });
}

// Returns the hash the rules work with, not the id the client sent. Remembering the device is a
// write of its own, made before the rule's transaction, so it stands even when the rule then
// refuses. Call it outside WithPlayer, as the branches below do.
std::string DeviceArg(ServerCore& core, CallContext& who, const Json& args) {
    std::string device = JsonArgs::String(args, "DeviceId", true, kMaxDeviceId);
    if (device.empty()) throw ApiError::InvalidParams("DeviceId is required");
    RememberSessionDevice(core, who, device);
    return DeviceHashOf(core, device);
}

// Each branch reads its arguments before it calls WithPlayer, so a bad argument is refused with
// the player's state untouched. Refusal by rule takes two forms: some functions answer IsValid
// false, while others throw ScriptRefusal and return an empty object on success.
Json Run(ServerCore& core, CallContext& who, const std::string& name, const Json& args) {
    using namespace PlayerRules;
    if (name == "Heartbeat" || name == "ReleaseHeartbeat") {
        std::string ticket = JsonArgs::String(args, "SessionTicket", true, 256);
        // The ticket in the arguments must be the one that authenticated the call. A mismatch is
        // answered, not thrown, with the current time as expiry, and returns before the device is
        // remembered or the player loaded.
        if (!Secrets::Equal(ticket, who.Ticket))
            return Json{{"HeartbeatResult", 4}, {"UTCExpireTime", TimeText::Format(core.Now())}};
        std::string device = DeviceArg(core, who, args);
        if (name == "ReleaseHeartbeat") {
            // WithPlayer hands back Json, so a yes-or-no rule wraps its bool and the caller
            // unwraps it with get.
            bool released = WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
                                return Json(ReleaseHeartbeat(p, ctx, device));
                            }).get<bool>();
            if (!released) throw ScriptRefusal{"This device holds no lease."};
            return Json::object();
        }
        int version = int(JsonArgs::Int(args, "ClientVersion", 0, 0, 1'000'000, true));
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            HeartbeatOutcome o = Heartbeat(p, ctx, device, version);
            return Json{{"HeartbeatResult", int(o.Verdict)}, {"UTCExpireTime", TimeText::Format(o.ExpireMs)}};
        });
    }
    if (name == "UnlockTrack") {
        std::string track = JsonArgs::String(args, "TrackId", true, 64);
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            return Valid(UnlockTrack(p, ctx, track));
        });
    }
    if (name == "EnterRace") {
        EnterRaceArgs a;
        a.RaceType = JsonArgs::String(args, "RaceType", true, 64);
        a.TrackId = JsonArgs::String(args, "TrackId", true, 64);
        a.CustomGhostId = JsonArgs::String(args, "CustomGhostId", false, 64);
        a.VehicleId = JsonArgs::String(args, "VehicleId", false, 64);
        JsonArgs::Bool(args, "raceResume", false);
        a.DeviceHash = DeviceArg(core, who, args);
        // Drawn for every request, before the rule has decided whether the race may be entered.
        a.NewEntryId = Secrets::RandomHex(8);
        return WithPlayer(
            core, who, [&](PlayerState& p, const RuleContext& ctx) { return Valid(EnterRace(p, ctx, a)); });
    }
    if (name == "ExitRace") {
        std::string type = JsonArgs::String(args, "RaceType", true, 64);
        std::string track = JsonArgs::String(args, "TrackId", true, 64);
        // The upper bound is 86,400,000, which fits a 32-bit int, so the cast loses nothing. Here
        // -1 lies within the bounds, while NotifyGhostUpload starts its range at 1.
        int time = int(JsonArgs::Int(args, "FinishTime", -1, -1, 24LL * 3'600'000, true));
        std::string device = DeviceArg(core, who, args);
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            ExitRaceOutcome o = ExitRace(p, ctx, type, track, time, device);
            // Starts as an object so that a race without rewards sends {} and not null. The client
            // gets ids as keys here, for example {"a":5}, whereas ClaimMissionReward sends an
            // array such as [{"Id":"a","Value":5}].
            Json rewards = Json::object();
            for (const auto& [id, amount] : o.Rewards)
                rewards[id] = amount;
            return Json{{"IsValid", true}, {"Rewards", rewards}};
        });
    }
    if (name == "RollbackTrackTimes") {
        auto ids = JsonArgs::Strings(args, "TrackIds", 256, true);
        bool ok = WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
                      return Json(RollbackTrackTimes(p, ctx, ids));
                  }).get<bool>();
        if (!ok) throw ScriptRefusal{"Unknown tracks in the rollback."};
        return Json::object();
    }
    if (name == "SelectMissions") {
        auto it = args.find("MissionsData");
        // A wrong shape throws ApiError, which fails the whole call, unlike the ScriptRefusal
        // further down that travels inside a successful answer. An empty array passes this check
        // and is left to the rule.
        if (it == args.end() || !it->is_array() || it->size() > 64)
            throw ApiError::InvalidParams("MissionsData must be an array of missions");
        std::vector<MissionChoice> choices;
        // All entries are converted before the transaction opens, so one bad mission at the end of
        // the list leaves none of them selected.
        for (const Json& m : *it) {
            if (!m.is_object()) throw ApiError::InvalidParams("MissionsData must be an array of missions");
            choices.push_back({JsonArgs::String(m, "MissionId", true, 64),
                               JsonArgs::String(m, "TrackId", false, 64),
                               int(JsonArgs::Int(m, "VIPLevel", 0, 0, 2))});
        }
        bool ok = WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
                      return Json(SelectMissions(p, ctx, choices));
                  }).get<bool>();
        if (!ok) throw ScriptRefusal{"The missions do not match the title's templates."};
        return Json::object();
    }
    if (name == "ClaimMissionReward") {
        auto ids = JsonArgs::Strings(args, "MissionIds", 64, true);
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            ClaimOutcome o = ClaimMissionReward(p, ctx, ids);
            Json rewards = Json::array();
            for (const auto& [id, value] : o.Rewards)
                rewards.push_back({{"Id", id}, {"Value", value}});
            return Json{{"IsValid", o.Valid}, {"Rewards", rewards}};
        });
    }
    if (name == "EvaluateCurrency")
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            // The rule's effect is on the player's state alone; the save in WithPlayer keeps it,
            // and the client learns only that the function ran.
            EvaluateCurrency(p, ctx);
            return Valid(true);
        });
    if (name == "UpgradeVIP")
        return WithPlayer(core, who,
                          [&](PlayerState& p, const RuleContext& ctx) { return Valid(UpgradeVIP(p, ctx)); });
    if (name == "UpdateDisplayName") {
        // Checked apart from the read, so leaving the flag out is an error and never a silent
        // choice about moderation.
        if (!args.contains("RequiresModeration"))
            throw ApiError::InvalidParams("RequiresModeration is required");
        bool moderation = JsonArgs::Bool(args, "RequiresModeration");
        bool ok = WithPlayer(core, who, [&](PlayerState& p, const RuleContext&) {
                      // The tag is tested on the state loaded in this same transaction, before
                      // anything changes, so a banned player's name state stays as it was.
                      if (p.Tags.count(Ids::BanTag)) return Json(false);
                      UpdateDisplayName(p, moderation);
                      return Json(true);
                  }).get<bool>();
        if (!ok) throw ScriptRefusal{"This driver may not change names."};
        return Json::object();
    }
    if (name == "NotifyGhostUpload") {
        std::string track = JsonArgs::String(args, "TrackId", true, 64);
        int time = int(JsonArgs::Int(args, "FinishTime", 0, 1, 24LL * 3'600'000, true));
        return WithPlayer(core, who, [&](PlayerState& p, const RuleContext& ctx) {
            return Json{{"Upload", NotifyGhostUpload(p, ctx, track, time)}};
        });
    }
    throw ScriptRefusal{"No cloud function is called " + name + "."};
}

} // namespace

namespace CloudCalls {

std::optional<std::string> Handle(ServerCore& core, CallContext& who, const std::string& call,
                                  const std::string& text) {
    // Returning nullopt tells the dispatcher that the call belongs to another family; from here on
    // this one must answer or throw.
    if (call != "ExecuteCloudScript") return std::nullopt;
    Json body = Json::parse(text);
    std::string name = JsonArgs::String(body, "FunctionName", true, 64);
    Json args = Json::object();
    // A missing or null parameter counts as no arguments: {"FunctionName":"UpgradeVIP"} runs with
    // an empty object. Other non-objects are refused, since the branches look arguments up by key.
    if (auto it = body.find("FunctionParameter"); it != body.end() && !it->is_null()) {
        if (!it->is_object()) throw ApiError::InvalidParams("FunctionParameter must be an object");
        args = *it;
    }
    Json answer{
        {"FunctionName", name}, {"Revision", 1}, {"Logs", Json::array()}, {"ExecutionTimeSeconds", 0}};
    try {
        answer["FunctionResult"] = Run(core, who, name, args);
    } catch (const ScriptRefusal& r) {
        // A refused script is still a completed call. For a FunctionName of "Foo", Run throws at
        // its end, FunctionResult becomes null, the message reads "No cloud function is called
        // Foo." and the HTTP status stays 200. An ApiError is not caught here and becomes a
        // refusal of the whole call.
        answer["FunctionResult"] = nullptr;
        answer["Error"] = {{"Error", "JavascriptException"}, {"Message", r.Message}, {"StackTrace", ""}};
    }
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace CloudCalls
} // namespace Tandor
