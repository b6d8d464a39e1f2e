/*
 * Sends backend calls as JSON over HTTP and reports each through either its success or its error
 * callback. The public calls build a body and go through Post, which adds the session ticket,
 * sorts out transport, status and format failures, and passes on the text of the answer's data
 * member. Small adapters then turn that text into a typed result, or into an error if its shape is
 * wrong. A sign-in stores the ticket that later calls carry. Forgetting the credentials raises a
 * generation number, which makes answers to earlier calls fail and keeps a late sign-in from
 * restoring a ticket.
 */
#include "backend/client/PlayFabClient.h"

#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>
#include <utility>

namespace Vantle::PlayFab {

using Json = nlohmann::ordered_json;

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ApiCall.empty() ? std::string("Backend call") : ApiCall;
    report += fmt::format(" failed: {} {}", Error, ErrorName.empty() ? std::string("Error") : ErrorName);
    if (!ErrorMessage.empty()) report += " - " + ErrorMessage;
    return report;
}

namespace {

// Used when no HTTP answer exists, so HttpCode is not set; the call name is kept for the report.
PlayFabError ConnectionFailure(const std::string& call, const std::string& why) {
    PlayFabError e;
    e.Error = PlayFabErrorCode::ConnectionError;
    e.ErrorName = "ConnectionError";
    e.ErrorMessage = why.empty() ? std::string("No answer from the server.") : why;
    e.ApiCall = call;
    return e;
}

/// What a non-2xx answer says; a body that is not the service's error record still gives the
/// status, so the retry policy sees what the transport saw.
PlayFabError ReadError(const std::string& call, const Engine::HttpResponse& response) {
    // The fields are filled with what the transport knows first, and the body then overrides only
    // those it holds in the expected type. A 503 with an HTML body thus keeps HttpCode 503 and the
    // code Unknown.
    PlayFabError e;
    e.ApiCall = call;
    e.HttpCode = int(response.Status);
    e.Error = PlayFabErrorCode::Unknown;
    e.HttpStatus = response.Error;
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object
    // and so skips the block below.
    Json j = Json::parse(response.Body, nullptr, false);
    if (j.is_object()) {
        if (auto it = j.find("status"); it != j.end() && it->is_string())
            e.HttpStatus = it->get<std::string>();
        if (auto it = j.find("errorCode"); it != j.end() && it->is_number_integer()) e.Error = it->get<int>();
        if (auto it = j.find("error"); it != j.end() && it->is_string()) e.ErrorName = it->get<std::string>();
        if (auto it = j.find("errorMessage"); it != j.end() && it->is_string())
            e.ErrorMessage = it->get<std::string>();
    }
    // The status text is taken from the body, then from the transport, and is made from the number
    // only if both are empty, as in "HTTP 503".
    if (e.HttpStatus.empty()) e.HttpStatus = fmt::format("HTTP {}", response.Status);
    return e;
}

// For answers whose HTTP status was a success but whose content cannot be used; hence the status
// text OK next to an error code.
PlayFabError MalformedAnswer(const std::string& call, int httpCode, const std::string& what) {
    PlayFabError e;
    e.ApiCall = call;
    e.HttpCode = httpCode;
    e.HttpStatus = "OK";
    e.Error = PlayFabErrorCode::Unknown;
    e.ErrorName = "Unknown";
    e.ErrorMessage = what;
    return e;
}

// The ticket travels as a header value, and a line break would end that header early and spoil the
// request.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A missing member and one of another type both read as empty text, so callers cannot tell these
// apart from a member that is really empty.
std::string StringOr(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

PlayFabClient::PlayFabClient() : mHttp(std::make_unique<Engine::HttpClient>()) {}
// Defined here, where HttpClient is a complete type, because unique_ptr needs that to destroy it.
PlayFabClient::~PlayFabClient() = default;

// Built on first use, and the same object is returned from then on; the language makes that first
// construction safe across threads.
PlayFabClient& PlayFabClient::Instance() {
    static PlayFabClient client;
    return client;
}

// A refused ticket leaves the former one in place. An empty ticket is accepted and makes later
// calls go out without the authorization header.
bool PlayFabClient::SetSessionTicket(std::string ticket) {
    if (HasLineBreak(ticket)) return false;
    mSessionTicket = std::move(ticket);
    return true;
}

// Both steps are needed: clearing the ticket affects calls still to be sent, and the new
// generation cuts off calls already on their way.
void PlayFabClient::ForgetAllCredentials() {
    mSessionTicket.clear();
    ++mGeneration;
}

// The common path of all calls. Its checks run from the outside in: generation, transport, HTTP
// status, then JSON. The first that fails decides the error, and success is reported only when all
// have passed.
void PlayFabClient::Post(const std::string& call, std::string bodyJson, const DataCallback& onSuccess,
                         const ErrorCallback& onError) {
    auto fail = [onError](const PlayFabError& e) {
        if (onError) onError(e);
    };
    if (ServerUrl.empty()) {
        // Answered later all the same, so a caller never sees its completion inside its own call.
        PlayFabError e = ConnectionFailure(call, "No server address is set.");
        Engine::MainThreadQueue::Main().Post([fail, e] { fail(e); });
        return;
    }
    // Counts only calls that really go to the transport; one without a server address has already
    // returned.
    ++mSent;
    Engine::HttpRequest request =
        Engine::HttpRequest::Post(ServerUrl + "/Client/" + call, std::move(bodyJson), TimeoutSeconds);
    request.SetHeader("Content-Type", "application/json");
    request.SetHeader("X-PlayFabSDK", "Tandor-1");
    // The ticket is read now: a sign-out or a new sign-in after this point does not change whose
    // call this is.
    if (!mSessionTicket.empty()) request.SetHeader("X-Authorization", mSessionTicket);
    // Measured on the request's own body, since bodyJson was moved from above. A body of exactly
    // CompressFromBytes is compressed too.
    request.CompressBody = request.Body.size() >= CompressFromBytes;
    // The number is copied at sending. If a call leaves at generation 4 and the player signs out,
    // the member is 5 when the answer comes and the call fails as NotAuthenticated.
    uint64_t generation = mGeneration;
    mHttp->Send(
        std::move(request), [this, call, generation, onSuccess, fail](const Engine::HttpResponse& response) {
            // Comes before the answer is looked at, so even a good answer for the former player
            // never reaches the success callback.
            if (generation != mGeneration) {
                PlayFabError e;
                e.ApiCall = call;
                e.Error = PlayFabErrorCode::NotAuthenticated;
                e.ErrorName = "NotAuthenticated";
                e.ErrorMessage = "The player signed out before the answer came.";
                fail(e);
                return;
            }
            // Status 0 means no HTTP answer was received, so it must be caught before the range
            // check below would treat it as a server error.
            if (response.TransferFailed || response.Status == 0) {
                fail(ConnectionFailure(call, response.Error));
                return;
            }
            if (response.Status < 200 || response.Status >= 300) {
                fail(ReadError(call, response));
                return;
            }
            Json j = Json::parse(response.Body, nullptr, false);
            if (!j.is_object()) {
                fail(MalformedAnswer(call, int(response.Status), "The answer is not a JSON object."));
                return;
            }
            // A missing or null data member becomes an empty object, so the adapters always get
            // JSON text to parse. Whether an empty object will do is left to each of them.
            auto data = j.find("data");
            std::string dataText = data == j.end() || data->is_null() ? std::string("{}") : data->dump();
            if (onSuccess) onSuccess(dataText);
        });
}

// Shared by both sign-in calls. It goes through Post like the rest, so a ticket already held is
// sent along and a sign-out during the wait turns the answer into an error.
void PlayFabClient::Login(const std::string& call, std::string bodyJson,
                          const ResultCallback<LoginResult>& onSuccess, const ErrorCallback& onError) {
    Post(
        call, std::move(bodyJson),
        [this, call, onSuccess, onError](const std::string& data) {
            Json j = Json::parse(data, nullptr, false);
            LoginResult result;
            if (j.is_object()) {
                result.PlayFabId = StringOr(j, "PlayFabId");
                result.SessionTicket = StringOr(j, "SessionTicket");
                // value() would throw on a member of another type, and a throw here would leave
                // the caller with neither callback.
                if (auto it = j.find("NewlyCreated"); it != j.end() && it->is_boolean())
                    result.NewlyCreated = it->get<bool>();
            }
            // Both the player id and the ticket are required. The line-break test is the same rule
            // SetSessionTicket keeps, as the ticket is stored directly below.
            if (result.PlayFabId.empty() || result.SessionTicket.empty() ||
                HasLineBreak(result.SessionTicket)) {
                if (onError) onError(MalformedAnswer(call, 200, "The sign-in answer has no usable ticket."));
                return;
            }
            // Stored before the callback runs, so calls made from inside onSuccess already carry
            // the new ticket.
            mSessionTicket = result.SessionTicket;
            if (onSuccess) onSuccess(result);
        },
        onError);
}

void PlayFabClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      const ResultCallback<LoginResult>& onSuccess,
                                      const ErrorCallback& onError) {
    // TitleId is read when the call is made, so it has to be set before signing in.
    Json body{{"TitleId", TitleId}, {"CustomId", customId}, {"CreateAccount", createAccount}};
    Login("LoginWithCustomID", body.dump(), onSuccess, onError);
}

void PlayFabClient::LoginWithFacebook(const std::string& accessToken, bool createAccount,
                                      const ResultCallback<LoginResult>& onSuccess,
                                      const ErrorCallback& onError) {
    Json body{{"TitleId", TitleId}, {"AccessToken", accessToken}, {"CreateAccount", createAccount}};
    Login("LoginWithFacebook", body.dump(), onSuccess, onError);
}

namespace {
// For calls whose success alone matters: the answer's data is dropped, and an empty callback is
// allowed.
PlayFabClient::DataCallback Ignore(const std::function<void()>& done) {
    return [done](const std::string&) {
        if (done) done();
    };
}
} // namespace

void PlayFabClient::LinkCustomID(const std::string& customId, bool forceLink,
                                 const std::function<void()>& onSuccess, const ErrorCallback& onError) {
    Post("LinkCustomID", Json{{"CustomId", customId}, {"ForceLink", forceLink}}.dump(), Ignore(onSuccess),
         onError);
}

void PlayFabClient::UnlinkCustomID(const std::string& customId, const std::function<void()>& onSuccess,
                                   const ErrorCallback& onError) {
    Post("UnlinkCustomID", Json{{"CustomId", customId}}.dump(), Ignore(onSuccess), onError);
}

void PlayFabClient::LinkFacebookAccount(const std::string& accessToken, bool forceLink,
                                        const std::function<void()>& onSuccess,
                                        const ErrorCallback& onError) {
    Post("LinkFacebookAccount", Json{{"AccessToken", accessToken}, {"ForceLink", forceLink}}.dump(),
         Ignore(onSuccess), onError);
}

void PlayFabClient::UnlinkFacebookAccount(const std::function<void()>& onSuccess,
                                          const ErrorCallback& onError) {
    // The body is an empty object, as the call takes no account argument; the session ticket in
    // the header tells whose link is meant.
    Post("UnlinkFacebookAccount", "{}", Ignore(onSuccess), onError);
}

// A success here means that the service answered, not that the script worked. A script that failed
// is reported through onSuccess with result.Error filled in, so callers must check both ways.
void PlayFabClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                       const ResultCallback<ExecuteCloudScriptResult>& onSuccess,
                                       const ErrorCallback& onError) {
    Json body{{"FunctionName", request.FunctionName}};
    Json parameter = Json::parse(request.FunctionParameter, nullptr, false);
    // Text that does not parse, empty text included, is sent as an empty object. Any valid JSON is
    // passed on unchanged, so a parameter may also be an array or a number.
    body["FunctionParameter"] = parameter.is_discarded() ? Json::object() : parameter;
    if (request.RevisionSelection) {
        // The enumerator's value is the index into this table, so the order of the names must
        // follow the enumeration.
        static const char* kNames[] = {"Live", "Latest", "Specific"};
        body["RevisionSelection"] = kNames[int(*request.RevisionSelection)];
    }
    if (request.SpecificRevision) body["SpecificRevision"] = *request.SpecificRevision;
    std::string call = "ExecuteCloudScript";
    Post(
        call, body.dump(),
        [call, onSuccess, onError](const std::string& data) {
            Json j = Json::parse(data, nullptr, false);
            if (!j.is_object()) {
                if (onError) onError(MalformedAnswer(call, 200, "The function's answer is not an object."));
                return;
            }
            ExecuteCloudScriptResult result;
            result.FunctionName = StringOr(j, "FunctionName");
            // The result is kept as JSON text, so a function that returns the text hi gives "hi"
            // with its quotes. A null result leaves the member as it was constructed.
            if (auto it = j.find("FunctionResult"); it != j.end() && !it->is_null())
                result.FunctionResult = it->dump();
            // Log entries that are not objects are skipped, and a missing level or message becomes
            // empty text.
            if (auto it = j.find("Logs"); it != j.end() && it->is_array())
                for (const Json& line : *it)
                    if (line.is_object())
                        result.Logs.push_back({StringOr(line, "Level"), StringOr(line, "Message")});
            if (auto it = j.find("Error"); it != j.end() && it->is_object())
                result.Error = ScriptExecutionError{StringOr(*it, "Error"), StringOr(*it, "Message"),
                                                    StringOr(*it, "StackTrace")};
            if (onSuccess) onSuccess(result);
        },
        onError);
}

void PlayFabClient::GetTime(const ResultCallback<Engine::DateTime>& onSuccess, const ErrorCallback& onError) {
    Post(
        "GetTime", "{}",
        [onSuccess, onError](const std::string& data) {
            Json j = Json::parse(data, nullptr, false);
            // Stays empty if the data is not an object or its Time cannot be read, and both cases
            // end in the same error.
            std::optional<Engine::DateTime> time;
            if (j.is_object()) time = Engine::DateTime::TryParse(StringOr(j, "Time"));
            if (!time) {
                if (onError) onError(MalformedAnswer("GetTime", 200, "The answer has no readable time."));
                return;
            }
            if (onSuccess) onSuccess(*time);
        },
        onError);
}

void PlayFabClient::WritePlayerEvent(const std::string& eventName, const std::string& bodyJson,
                                     const std::function<void()>& onSuccess, const ErrorCallback& onError) {
    Json body{{"EventName", eventName}};
    Json inner = Json::parse(bodyJson, nullptr, false);
    // Stricter than the cloud-script parameter: the event's body must be an object, so [1,2] or
    // broken text is replaced with an empty one and the event is still sent.
    body["Body"] = inner.is_object() ? inner : Json::object();
    Post("WritePlayerEvent", body.dump(), Ignore(onSuccess), onError);
}

size_t PlayFabClient::Pending() const {
    return mHttp->InFlight();
}

void PlayFabClient::WaitIdle() {
    mHttp->WaitIdle();
}

// Waits for calls in flight, but no longer than the given time. It cancels nothing, and a time of
// 0 returns without sleeping.
void PlayFabClient::Quit(double seconds) {
    // The steady clock is used so that a change of the system time can neither stretch nor cut the
    // wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The state is polled every 5 milliseconds, so the wait may run over its limit by about one
    // sleep.
    while (mHttp->InFlight() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace Vantle::PlayFab

namespace Vantle::PlayFab {

void PlayFabClient::CloseConnections() {
    // Waiting comes first, so that the drain below also finds the answers of calls that were still
    // out.
    mHttp->WaitIdle();
    Engine::MainThreadQueue::Main().Drain(); // answers already posted run before their client goes
    // A fresh client takes the old one's place, so calls can be made again afterwards. The ticket
    // and the generation are left as they are, and the player stays signed in.
    mHttp = std::make_unique<Engine::HttpClient>();
}

} // namespace Vantle::PlayFab

namespace Vantle::PlayFab {

namespace {

/// Reads the call's data with a record reader; a shape it does not know is a failed call.
template <class T, class Reader>
PlayFabClient::DataCallback Typed(const char* call, Reader read, PlayFabClient::ResultCallback<T> onSuccess,
                                  const PlayFabClient::ErrorCallback& onError) {
    // The call name is captured as a bare pointer, so it must outlive the request; the callers
    // here pass string literals. The reader fills a value-initialised result, which is handed on
    // only if it returns true.
    return [call, read, onSuccess, onError](const std::string& data) {
        T result{};
        if (!read(data, result)) {
            if (onError) onError(MalformedAnswer(call, 200, "The answer is not what the call returns."));
            return;
        }
        if (onSuccess) onSuccess(result);
    };
}

} // namespace

void PlayFabClient::UpdateUserTitleDisplayName(const std::string& displayName,
                                               const std::function<void()>& onSuccess,
                                               const ErrorCallback& onError) {
    Post("UpdateUserTitleDisplayName", Json{{"DisplayName", displayName}}.dump(), Ignore(onSuccess), onError);
}

// The error callback is given twice for different failures: Post uses it when the call itself
// fails, Typed when the data cannot be read. Only one of them can run for a call.
void PlayFabClient::GetCatalogItems(const std::string& catalogVersion,
                                    ResultCallback<std::vector<CatalogItem>> onSuccess,
                                    const ErrorCallback& onError) {
    Post("GetCatalogItems", Json{{"CatalogVersion", catalogVersion}}.dump(),
         Typed<std::vector<CatalogItem>>("GetCatalogItems", Records::ReadCatalog, std::move(onSuccess),
                                         onError),
         onError);
}

void PlayFabClient::GetStoreItems(const std::string& catalogVersion, const std::string& storeId,
                                  ResultCallback<std::vector<StoreItem>> onSuccess,
                                  const ErrorCallback& onError) {
    Post("GetStoreItems", Json{{"CatalogVersion", catalogVersion}, {"StoreId", storeId}}.dump(),
         Typed<std::vector<StoreItem>>("GetStoreItems", Records::ReadStore, std::move(onSuccess), onError),
         onError);
}

// The price is sent as the caller gives it; no check against a catalogue or store is made here.
void PlayFabClient::PurchaseItem(const std::string& itemId, const std::string& catalogVersion,
                                 const std::string& currency, unsigned price, const std::string& storeId,
                                 ResultCallback<std::vector<ItemInstance>> onSuccess,
                                 const ErrorCallback& onError) {
    Json body{{"ItemId", itemId},
              {"CatalogVersion", catalogVersion},
              {"VirtualCurrency", currency},
              {"Price", price}};
    // The member is left out, not sent empty, when no store is named.
    if (!storeId.empty()) body["StoreId"] = storeId;
    Post("PurchaseItem", body.dump(),
         Typed<std::vector<ItemInstance>>("PurchaseItem", Records::ReadPurchase, std::move(onSuccess),
                                          onError),
         onError);
}

void PlayFabClient::GetContentDownloadUrl(const std::string& key, ResultCallback<std::string> onSuccess,
                                          const ErrorCallback& onError) {
    // An empty URL counts as a failed call, so onSuccess can rely on receiving some text.
    auto read = [](const std::string& data, std::string& url) {
        auto text = Records::ReadString(data, "URL");
        if (!text || text->empty()) return false;
        url = *text;
        return true;
    };
    Post("GetContentDownloadUrl", Json{{"Key", key}}.dump(),
         Typed<std::string>("GetContentDownloadUrl", read, std::move(onSuccess), onError), onError);
}

// The three texts are sent as given, and an answer that ReadMatchmake turns down reaches onError
// like any other unreadable one.
void PlayFabClient::Matchmake(const std::string& buildVersion, const std::string& gameMode,
                              const std::string& region, ResultCallback<MatchmakeResult> onSuccess,
                              const ErrorCallback& onError) {
    Json body{{"BuildVersion", buildVersion}, {"GameMode", gameMode}, {"Region", region}};
    Post("Matchmake", body.dump(),
         Typed<MatchmakeResult>("Matchmake", Records::ReadMatchmake, std::move(onSuccess), onError), onError);
}

} // namespace Vantle::PlayFab
