/// The game's client of the backend service: sends each call as JSON over HTTP, keeps the session
/// ticket of the signed-in player and hands every answer back on the main thread, either as the
/// call's data or as a `PlayFabError`.
#pragma once

#include "backend/client/PlayFabError.h"
#include "backend/client/PlayFabRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class HttpClient;
}

namespace Vantle::PlayFab {

class PlayFabClient {
public:
    using DataCallback = std::function<void(const std::string& dataJson)>;
    using ErrorCallback = std::function<void(const PlayFabError&)>;
    template <class T>
    using ResultCallback = std::function<void(const T&)>;

    /// The client of the whole program.
    static PlayFabClient& Instance();

    /// http://host:port of the service; calls fail as connection errors while it is empty.
    std::string ServerUrl;
    std::string TitleId = "TANDOR";
    double TimeoutSeconds = 15;
    /// Request bodies from this many bytes on are sent gzip-compressed.
    size_t CompressFromBytes = 1024;

    PlayFabClient();
    ~PlayFabClient();
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    bool IsClientLoggedIn() const { return !mSessionTicket.empty(); }
    const std::string& SessionTicket() const { return mSessionTicket; }
    /// Installs a ticket, as a sign-in does. Tickets with line breaks are refused (false): they
    /// would end the header they travel in.
    bool SetSessionTicket(std::string ticket);
    /// Forgets the ticket. Calls made before answer with a `NotAuthenticated` error when their
    /// answer comes, so nothing of the old player reaches whoever signs in next.
    void ForgetAllCredentials();
    /// Counts sign-outs; a call remembers the count it was made under.
    uint64_t CredentialGeneration() const { return mGeneration; }

    /// Sends `POST /Client/<call>` with the JSON text as body and the ticket held now. Exactly one
    /// callback runs, later, on the main thread.
    void Post(const std::string& call, std::string bodyJson, const DataCallback& onSuccess,
              const ErrorCallback& onError);

    void LoginWithCustomID(const std::string& customId, bool createAccount,
                           const ResultCallback<LoginResult>& onSuccess, const ErrorCallback& onError);
    void LoginWithFacebook(const std::string& accessToken, bool createAccount,
                           const ResultCallback<LoginResult>& onSuccess, const ErrorCallback& onError);
    void LinkCustomID(const std::string& customId, bool forceLink, const std::function<void()>& onSuccess,
                      const ErrorCallback& onError);
    void UnlinkCustomID(const std::string& customId, const std::function<void()>& onSuccess,
                        const ErrorCallback& onError);
    void LinkFacebookAccount(const std::string& accessToken, bool forceLink,
                             const std::function<void()>& onSuccess, const ErrorCallback& onError);
    void UnlinkFacebookAccount(const std::function<void()>& onSuccess, const ErrorCallback& onError);
    void ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                            const ResultCallback<ExecuteCloudScriptResult>& onSuccess,
                            const ErrorCallback& onError);
    void GetTime(const ResultCallback<Engine::DateTime>& onSuccess, const ErrorCallback& onError);
    /// A player event: name and body (JSON text of an object).
    void WritePlayerEvent(const std::string& eventName, const std::string& bodyJson,
                          const std::function<void()>& onSuccess, const ErrorCallback& onError);

    void UpdateUserTitleDisplayName(const std::string& displayName, const std::function<void()>& onSuccess,
                                    const ErrorCallback& onError);
    void GetCatalogItems(const std::string& catalogVersion,
                         ResultCallback<std::vector<CatalogItem>> onSuccess, const ErrorCallback& onError);
    void GetStoreItems(const std::string& catalogVersion, const std::string& storeId,
                       ResultCallback<std::vector<StoreItem>> onSuccess, const ErrorCallback& onError);
    /// An empty store id buys at the catalogue price.
    void PurchaseItem(const std::string& itemId, const std::string& catalogVersion,
                      const std::string& currency, unsigned price, const std::string& storeId,
                      ResultCallback<std::vector<ItemInstance>> onSuccess, const ErrorCallback& onError);
    void GetContentDownloadUrl(const std::string& key, ResultCallback<std::string> onSuccess,
                               const ErrorCallback& onError);
    /// `region` is the region's name, or its number in the service's list.
    void Matchmake(const std::string& buildVersion, const std::string& gameMode, const std::string& region,
                   ResultCallback<MatchmakeResult> onSuccess, const ErrorCallback& onError);

    /// Calls sent and not yet answered.
    size_t Pending() const;
    /// Calls sent to the server since this client was made; unlike Pending, it does not depend on
    /// how fast the answers come.
    size_t Sent() const { return mSent; }
    /// Blocks until nothing is in flight; for tests and tools.
    void WaitIdle();
    /// Drops kept-alive connections once nothing is in flight, as when the server address changes.
    void CloseConnections();
    /// Gives calls still in flight up to this many real seconds to leave before the program ends.
    void Quit(double seconds);

private:
    size_t mSent = 0;
    void Login(const std::string& call, std::string bodyJson, const ResultCallback<LoginResult>& onSuccess,
               const ErrorCallback& onError);

    std::unique_ptr<Engine::HttpClient> mHttp;
    std::string mSessionTicket;
    uint64_t mGeneration = 0;
};

} // namespace Vantle::PlayFab
