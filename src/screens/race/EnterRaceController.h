/// Whether a run may start on the loaded track: an open race entry for this track and device is
/// reused, otherwise a ticket is spent (or VIP Premium used) through "EnterRace", and without
/// tickets the player is sent to buy some, the attempt going on once they arrive.
#pragma once

#include "framework/Logger.h"
#include "framework/application/IApplication.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/Globals.h"
#include "gamedata/player/CloudResults.h"
#include "gamedata/player/PlayerData.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/race/RaceScreenData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

// Runs a start attempt as a chain of callbacks, with derived screens supplying the two ways on,
// TransitionToRace and OnPurchaseTickets. OnBeforeTransitionIn has to find RaceComponents first,
// since TryStartRace gives up without a race config. A paid start goes through OnStartRaceComplete
// and a refresh of the player data before the race opens, while a start without tickets waits in
// mTryStartRace until OnPurchaseCurrency calls TryStartRace again. These steps share one
// connectivity overlay, and isShowingOverlay tells whether it is already up.
template <class TView>
class EnterRaceController : public Vantle::UIViewControllerOf<TView>, public Vantle::IContentNeeds {
public:
    using Base = Vantle::UIViewControllerOf<TView>;
    using Base::Base;
    // Callbacks handed to the player data hold their own reference to this flag, so an answer that
    // comes after destruction reads false and leaves the freed controller alone.
    ~EnterRaceController() override { *mAlive = false; }

    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    Tandor::RaceComponents* RaceComponents = nullptr;
    std::string ConnectionErrorStringId = "CONNECTION_ERROR";
    std::string EnterRaceFailedStringId = "ENTER_RACE_FAILED";

    // True from just before OnPurchaseTickets until the next currency purchase of any kind, or
    // until the screen is entered again.
    bool WaitingForTickets() const { return mTryStartRace; }
    /// The last start went on with an entry that was already open, no ticket spent.
    bool ReusedEntry() const { return mReusedEntry; }

    // Takes the first route that applies: reuse an entry, pay for one, or buy tickets. With the
    // overlay already up, the reuse and buy routes resolve it, and the paying route keeps it for
    // the server call.
    void TryStartRace(bool isShowingOverlay) {
        RaceScreenData data = RaceScreenData::From(this->Application());
        Tandor::RaceConfig* config = RaceComponents ? RaceComponents->RaceConfig() : nullptr;
        if (!data.Player || !config) {
            Vantle::Logger::LogError("{0}: no player or no loaded race to enter.", this->Name);
            if (isShowingOverlay) ResolveOverlay(ConnectionErrorStringId);
            return;
        }
        PlayerData& player = *data.Player;
        // A VIP without a chosen ghost gets the first player of the race. This writes into the
        // loaded config itself, so a later attempt on the same config finds the id already filled.
        if (config->CustomGhostId.empty() && player.IsVIP() && !config->Players.empty())
            config->CustomGhostId = config->Players.front().Id;
        const std::string device = DeviceId();
        mReusedEntry = false;
        // Tested before the balance, so a player with 0 tickets can still go on with an entry that
        // is open.
        if (player.ActiveRaceEntry &&
            player.ActiveRaceEntry->IsValidEntry(config->RaceType, config->TrackId, device)) {
            if (isShowingOverlay) ResolveOverlay(std::nullopt);
            mReusedEntry = true;
            TransitionToRace();
            return;
        }
        // Premium passes with a balance of 0; a player of another VIP level needs tickets here.
        if (player.GetCurrencyBalance(Globals::CurrencyId_Tickets) != 0 ||
            player.VIPLevel == VIPLevels::Premium) {
            // Input stays off for the whole round trip, so a second press can't ask for another
            // entry. Each ending of OnStartRaceComplete, the refresh callback included, turns it
            // on again.
            SetInteractable(false);
            if (!isShowingOverlay) ShowOverlay(1.5f);
            // Copied to a local because naming mAlive in the lambda would capture only this, and
            // the check itself would then read the destroyed object.
            std::shared_ptr<bool> alive = mAlive;
            player.EnterRace(*config, false, device, [this, alive](std::optional<BoolResult> result) {
                if (*alive) OnStartRaceComplete(result);
            });
            return;
        }
        if (isShowingOverlay) ResolveOverlay(std::nullopt);
        // Set before the call, so that a purchase event raised from inside OnPurchaseTickets
        // already finds the start waiting.
        mTryStartRace = true;
        OnPurchaseTickets();
    }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Screen(this->Name);
        needs.String(ConnectionErrorStringId);
        needs.String(EnterRaceFailedStringId);
    }
    static void Describe(Engine::FieldTable<EnterRaceController>& fields) {
        fields.template Base<Base>();
        fields.Add("_connectivityErrorOverlayController",
                   &EnterRaceController::_connectivityErrorOverlayController);
    }

protected:
    /// Goes to the race once the entry is settled.
    virtual void TransitionToRace() = 0;
    /// Opens the ticket purchase.
    virtual void OnPurchaseTickets() = 0;

    void OnFirstTimeAddedToHeirarchy() override {
        this->template AddEventHandler<PurchaseCurrencyEvent>(
            [this](const PurchaseCurrencyEvent& event) { OnPurchaseCurrency(event); });
    }
    void OnBeforeTransitionIn() override {
        // Forgets a start left waiting by an earlier visit, which a later ticket purchase would
        // otherwise launch.
        mTryStartRace = false;
        Vantle::IApplication* application = this->Application();
        RaceComponents = application
                             ? dynamic_cast<Tandor::RaceComponents*>(application->GetObject("RaceComponents"))
                             : nullptr;
        // Fallback for when the application has no such object or the cast yields null.
        if (!RaceComponents) RaceComponents = RaceScreenData::From(application).Race;
    }

    void OnPurchaseCurrency(const PurchaseCurrencyEvent& event) {
        // A purchase of another currency doesn't resume the start but still ends the wait below.
        if (mTryStartRace && event.CurrencyId == Globals::CurrencyId_Tickets) {
            if (ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet())
                overlay->Continue();
            TryStartRace(true);
        }
        mTryStartRace = false;
    }

    // A missing result is reported as a connection error, and an answer with IsValid false as a
    // failed entry.
    void OnStartRaceComplete(const std::optional<BoolResult>& result) {
        if (!result) {
            SetInteractable(true);
            ResolveOverlay(ConnectionErrorStringId);
            return;
        }
        if (!result->IsValid) {
            SetInteractable(true);
            ResolveOverlay(EnterRaceFailedStringId);
            return;
        }
        RaceScreenData data = RaceScreenData::From(this->Application());
        if (!data.Player) {
            SetInteractable(true);
            ResolveOverlay(ConnectionErrorStringId);
            return;
        }
        std::shared_ptr<bool> alive = mAlive;
        // The race opens only after this refresh, so it starts from the player's updated race,
        // currency and ticket data. If the refresh fails, the player stays here with a connection
        // error although the entry was accepted.
        data.Player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Race,
                                                      Globals::PlayerDataKey_Currency,
                                                      Globals::PlayerDataKey_Tickets},
                             [this, alive](bool success) {
                                 if (!*alive) return;
                                 SetInteractable(true);
                                 if (!success) {
                                     ResolveOverlay(ConnectionErrorStringId);
                                     return;
                                 }
                                 ResolveOverlay(std::nullopt);
                                 TransitionToRace();
                             });
    }

    // Gives an empty string when there is no application or it has no device id.
    std::string DeviceId() const {
        Vantle::IApplication* application = this->Application();
        return application && application->DeviceId() ? *application->DeviceId() : std::string();
    }
    void SetInteractable(bool interactable) {
        if (Vantle::UIView* view = this->View()) view->SetInteractable(interactable);
    }
    void ShowOverlay(float seconds) {
        ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
        if (!overlay || !this->ScreenManager()) return;
        overlay->IdealDuration = seconds;
        this->ScreenManager()->ShowOverlay(overlay);
    }
    // No id means the wait ended well; otherwise the id is turned into its message first.
    void ResolveOverlay(const std::optional<std::string>& errorStringId) {
        ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
        if (!overlay) return;
        overlay->Resolve(errorStringId ? std::optional<std::string>(MenuStrings::Error(*errorStringId))
                                       : std::nullopt);
    }

    bool mTryStartRace = false;
    bool mReusedEntry = false;

private:
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
