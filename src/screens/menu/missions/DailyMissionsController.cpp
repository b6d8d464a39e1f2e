/*
 * Turns the menu state's missions into cells, and presses on those cells into claim calls. Player
 * data arrives at OnDatabaseRefresh, which rebuilds the cells or updates them in place, depending
 * on mMissions, the ids behind the cells. A press passes through OnClaimMission into mClaimQueue;
 * OnUpdate starts ProcessClaimQueue to send it, and the rewards come back through mUnseenRewards,
 * which OnUpdate hands to the splash. A mission's Claiming mark goes on at the press and has to
 * come off however the claim ends. The subscription, the listeners and a running claim task are
 * ended in OnBeforeTransitionOut.
 */
#include "screens/menu/missions/DailyMissionsController.h"

#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/missions/DailyMissionEntryWidget.h"
#include "screens/menu/missions/DailyMissionRewardWidget.h"
#include "screens/menu/missions/TutorialScreen.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RewardWidget.h"

#include <algorithm>

namespace Tandor {

using Mission = MissionFactory::Mission;

using ViewState = Vantle::UIViewController::ViewState;
using Mission = MissionFactory::Mission;
using MissionFunction = MissionFactory::FunctionType;

DailyMissionsController::DailyMissionsController(std::string name)
    : Vantle::UIViewControllerOf<DailyMissionsView>(std::move(name)) {}

DailyMissionsController::~DailyMissionsController() {
    *mAlive = false;
    // The player data was given a plain pointer to this screen and may outlive it, so the
    // subscription has to end here if the screen goes without a transition out.
    Unsubscribe();
}

// Can be called at any time and repeatedly: the handle is empty when nothing is subscribed or the
// player data has gone, and then there is nothing to undo.
void DailyMissionsController::Unsubscribe() {
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
}

void DailyMissionsController::OnBeforeTransitionIn() {
    // Without the old ids the refresh below cannot take the day's list for the one already shown,
    // so it sets the cells up in full.
    mMissions.reset();
    DailyMissionsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Complete()) return;
    // Comes before OnDatabaseRefresh: it clears the view's setup flags, and the refresh then
    // counts as the first setup of this visit.
    view->ResetView(data.Player->GetCurrencyBalance(Globals::CurrencyId_DailyPoints));
    SetupReward(data.Player->CurrentDailyMissionReward, false);
    // Called by hand to fill the screen now; the subscription only brings later refreshes.
    OnDatabaseRefresh(*data.Player);
    // Dropping an earlier subscription first keeps this screen subscribed once, even if it enters
    // again without having left.
    Unsubscribe();
    data.Player->Subscribe(this);
    mSubscribed = data.Player;
    // Has to follow OnDatabaseRefresh, which reads each mission's New flag to choose the opening
    // animation.
    data.Menu->SetNewMissionsSeen();
    data.SaveMenuState();
    PostEvent(RefreshPlayerInfoBarEvent{});
}

void DailyMissionsController::OnTransitionInComplete() {
    DailyMissionsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view) return;
    // The first visit explains the screen.
    if (data.Player && TutorialPending(_dailyMissionsTutorialTransition.ToController.TryGet(), *data.Player))
        Transition(_dailyMissionsTutorialTransition);
    // The buttons and cells are connected only now, so presses during the transition in do not
    // reach this screen. The ids are kept for Unlink.
    if (view->InfoButton) mLinks.Info = view->InfoButton->Clicked.Add([this] { OnInfoPressed(); });
    if (view->CloseButton) mLinks.Close = view->CloseButton->Clicked.Add([this] { OnClosePressed(); });
    mLinks.Claim = view->OnClaimMission.Add([this](int index) { OnClaimMission(index); });
}

void DailyMissionsController::Unlink() {
    if (DailyMissionsView* view = TypedView()) {
        if (view->InfoButton) view->InfoButton->Clicked.Remove(mLinks.Info);
        if (view->CloseButton) view->CloseButton->Clicked.Remove(mLinks.Close);
        view->OnClaimMission.Remove(mLinks.Claim);
    }
    // Forgets the ids, so that a second call does not use those of listeners already removed.
    mLinks = {};
}

void DailyMissionsController::OnBeforeTransitionOut() {
    if (DailyMissionsView* view = TypedView()) {
        view->Stop();
        // Ends the claim task too; it puts its missions back as it goes.
        if (mClaimTask.IsRunning()) view->StopTask(mClaimTask);
    }
    // Dropped after the stop, so the handle does not go on naming a task of the last visit.
    mClaimTask = {};
    Unsubscribe();
    Unlink();
}

void DailyMissionsController::OnTransitionOutComplete() {
    // Rewards not yet handed to the splash are dropped here, so they cannot open it on the next
    // visit.
    mUnseenRewards.clear();
    MenuData data = MenuData::Find(Application());
    if (!data.Menu) return;
    // The progress counts as seen only once the screen has left, since the cells draw from
    // SeenValue while it shows. Both marks are set before SaveMenuState so that they are in what
    // is saved.
    data.Menu->SetAllMissionsSeen();
    data.Menu->SetNewMissionsSeen();
    PostEvent(RefreshPlayerInfoBarEvent{});
    data.SaveMenuState();
}

void DailyMissionsController::OnFocusRegained(const std::string& focusTag) {
    // The empty test matters: with no FocusTag set on the splash transition, an empty tag would
    // otherwise match it and replace the reward on an unrelated return.
    if (focusTag.empty() || focusTag != _rewardSplashTransition.FocusTag) return;
    if (PlayerData* player = MenuData::Find(Application()).Player)
        SetupReward(player->CurrentDailyMissionReward, true);
}

// The sprites are found by reward id: an Id of Coins would look for RewardSmall_Coins and
// RewardLarge_Coins in the reward folder. The replace flag is true only on the way back from the
// splash.
void DailyMissionsController::SetupReward(const Reward& currentDailyReward, bool replace) {
    DailyMissionsView* view = TypedView();
    if (!view || !view->RewardWidget) return;
    const std::string folder = Globals::UIRewardDataResourceKey;
    Engine::UISprite* icon = FindSprite(Application(), folder + "/RewardSmall_" + currentDailyReward.Id);
    Engine::UISprite* large = FindSprite(Application(), folder + "/RewardLarge_" + currentDailyReward.Id);
    view->RewardWidget->Setup(icon, large, currentDailyReward.Value, replace);
}

// Ids decide between the two paths. With a and b shown, new data for a and b only refreshes the
// cells, while a and c sorts the list and sets the cells up again. Either way the cells come
// before view->Setup, because refreshing them is what tells the view whether any mission is new.
void DailyMissionsController::OnDatabaseRefresh(Vantle::Database& database) {
    auto* player = dynamic_cast<PlayerData*>(&database);
    DailyMissionsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!player || !view || !data.Title || !data.Menu) return;
    const int balance = player->GetCurrencyBalance(Globals::CurrencyId_DailyPoints);
    const int target = data.Title->Parameters.DailyPointsTargetThreshold;
    if (!player->DailyMissions) {
        view->SetupEmpty(balance, target);
    } else {
        const auto& missions = data.Menu->DailyMissions;
        // Equal size and every shown id still present mean the same set, as ids are unique. Order
        // is not compared, so cells keep their places until the set itself changes, even if
        // progress would now sort them differently.
        const bool sameList = mMissions && mMissions->size() == missions.size() &&
                              std::all_of(mMissions->begin(), mMissions->end(),
                                          [&](const std::string& id) { return missions.count(id) > 0; });
        if (sameList) {
            RefreshCells();
        } else {
            std::vector<const Mission*> sorted;
            for (const auto& [id, mission] : missions)
                sorted.push_back(&mission);
            // Stable, so missions that compare equal keep the order in which the menu state lists
            // them.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const Mission* a, const Mission* b) { return a->CompareTo(*b) < 0; });
            mMissions.emplace();
            for (const Mission* mission : sorted)
                mMissions->push_back(mission->UniqueId);
            SetupCells(player->VIPLevel);
        }
        view->Setup(balance, target, player->DailyMissions->ExpireTime);
    }
    MenuStrings::LocaliseView(view);
}

void DailyMissionsController::SetupCells(VIPLevels playerVIPLevel) {
    DailyMissionsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !mMissions || !data.Title || !data.Menu) return;
    int index = 0;
    for (const std::string& id : *mMissions) {
        auto at = data.Menu->DailyMissions.find(id);
        if (at == data.Menu->DailyMissions.end()) continue;
        const Mission& mission = at->second;
        auto templateAt = data.Title->Missions.find(mission.MissionId);
        if (templateAt == data.Title->Missions.end()) {
            LogSkipped("Mission {0} has no template {1}; its cell is left as it was.", id, mission.MissionId);
        } else {
            // Progress is converted only for distance missions, and only when the player has
            // chosen imperial units; other missions keep their plain numbers.
            const bool miles = mission.Function == MissionFactory::FunctionType::Kilometers &&
                               data.Menu->Units == UnitSystem::Imperial;
            view->SetupWidget(index, templateAt->second.TitleStringId, mission.ProgressText,
                              FindSprite(Application(), templateAt->second.ImagePath), mission.MissionText,
                              mission.RewardValue, mission.TargetValue, mission.VIPLevel, playerVIPLevel,
                              miles);
            view->RefreshWidgetState(index, mission.CurrentValue, mission.TargetValue, mission.SeenValue,
                                     mission.Claimed, mission.Claiming, mission.Locked, mission.New, false);
        }
        ++index;
    }
    // Cells beyond the day's missions stay blank rather than show a stale mission.
    view->BlankWidgets(index);
}

// Updates state only and leaves titles, images and texts alone, so it relies on SetupCells having
// run for the same ids. During the transition in the cells are told this is no refresh; at other
// times they are told it is one.
void DailyMissionsController::RefreshCells() {
    DailyMissionsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !mMissions || !data.Menu) return;
    const bool full = State() == ViewState::TransitioningIn;
    int index = 0;
    for (const std::string& id : *mMissions) {
        auto at = data.Menu->DailyMissions.find(id);
        if (at != data.Menu->DailyMissions.end()) {
            const Mission& m = at->second;
            view->RefreshWidgetState(index, m.CurrentValue, m.TargetValue, m.SeenValue, m.Claimed, m.Claiming,
                                     m.Locked, m.New, !full);
        }
        ++index;
    }
}

void DailyMissionsController::OnClaimMission(int cellIndex) {
    MenuData data = MenuData::Find(Application());
    DailyMissionsView* view = TypedView();
    // Until the first list has been set up there are no ids to look the cell up in, and a cell
    // past the end of the list has no mission.
    if (!data.Menu || !view || !mMissions || cellIndex < 0 || cellIndex >= int(mMissions->size())) return;
    auto at = data.Menu->DailyMissions.find((*mMissions)[size_t(cellIndex)]);
    if (at == data.Menu->DailyMissions.end()) return;
    // A reference into the menu state, not a copy, so the mark set below is seen by each later
    // refresh of the cells.
    Mission& mission = at.value();
    if (mission.Locked || mission.Claimed || mission.Claiming || !mission.Complete()) return;
    // Marked before it is queued: a second press on the same cell then stops at the test above,
    // and the id is not queued twice.
    mission.Claiming = true;
    mClaimQueue.push_back(mission.UniqueId);
    // New is passed as false so that a claim does not make the view fold the list at its next
    // setup.
    view->RefreshWidgetState(cellIndex, mission.CurrentValue, mission.TargetValue, mission.SeenValue,
                             mission.Claimed, mission.Claiming, mission.Locked, false, true);
}

void DailyMissionsController::OnUpdate() {
    DailyMissionsView* view = TypedView();
    if (!view) return;
    // One task at a time. Claims pressed while it runs stay in the queue, where its own loop picks
    // them up.
    if (!mProcessingClaimQueue && !mClaimQueue.empty()) mClaimTask = view->StartTask(ProcessClaimQueue());
    if (mUnseenRewards.empty()) return;
    if (view->RewardWidget) view->RewardWidget->Consume();
    Vantle::UIViewController* splash = _rewardSplashTransition.ToController.TryGet();
    // The cast gives null both for a missing splash and for a controller that cannot take rewards;
    // either way the rewards are logged and cleared below, or this would repeat each frame.
    if (auto* target = dynamic_cast<IRewardSplashTarget*>(splash)) {
        target->SetRewards(mUnseenRewards);
        Transition(_rewardSplashTransition);
    } else {
        LogSkipped("{0} has no reward splash for {1} rewards.", Name, mUnseenRewards.size());
    }
    mUnseenRewards.clear();
}

namespace {

/// Clears the being-claimed mark of missions, when the menu state still has them.
void ClearClaiming(MenuState* menu, const std::vector<std::string>& ids) {
    if (!menu) return;
    for (const std::string& id : ids)
        if (auto at = menu->DailyMissions.find(id); at != menu->DailyMissions.end())
            at.value().Claiming = false;
}

// Answers may come after the claim task has gone, so they go into a slot the task shares; the
// callbacks are made outside the coroutine so that they own their copy of the slot.
template <class T>
std::function<void(T)> StoreInto(std::shared_ptr<std::optional<T>> slot) {
    return [slot](T value) { *slot = std::move(value); };
}

// The predicate shares the slot, so polling it stays valid whatever happens to the other owners.
template <class T>
std::function<bool()> Arrived(std::shared_ptr<std::optional<T>> slot) {
    return [slot] { return slot->has_value(); };
}

} // namespace

// Sends the queue in batches until it is empty or a batch fails, then refreshes the player data,
// waits for the points bar and passes the rewards on. Pressing a sends a batch of a; pressing b
// and c before the answer makes the next batch b and c. View, player and menu state are looked up
// again after each wait, since they may have gone meanwhile.
Engine::Task DailyMissionsController::ProcessClaimQueue() {
    // What the task has in hand. However the task ends (also when its view goes and takes the
    // task with it) the screen takes claims again and no mission stays marked as being claimed.
    struct Claims {
        // An id sits in Batch while its call is on the way and moves to Claimed once the answer is
        // valid.
        std::vector<std::string> Batch, Claimed, Queued;
        std::vector<Reward> Rewards;
    };
    struct Guard {
        DailyMissionsController* Self;
        // The controller holds the one strong reference, so this expires with it and the
        // destructor then leaves Self alone.
        std::weak_ptr<bool> Alive;
        std::shared_ptr<Claims> State;
        // Set once the marks have been cleared on the normal path; the destructor then only lets
        // the next task start.
        bool Finished = false;
        ~Guard() {
            if (Alive.expired()) return;
            Self->mProcessingClaimQueue = false;
            if (Finished) return;
            MenuData data = MenuData::Find(Self->Application());
            ClearClaiming(data.Menu, State->Batch);
            ClearClaiming(data.Menu, State->Claimed);
            // A claim may have gone through unheard: the next refresh tells.
            if (data.Resolver && !(State->Batch.empty() && State->Claimed.empty()))
                data.Resolver->QueuePlayerDataRefresh(
                    {Globals::PlayerDataKey_Missions, Globals::PlayerDataKey_Currency});
        }
    };
    // Set before the first wait, so that the next OnUpdate does not start a second task.
    mProcessingClaimQueue = true;
    Guard guard{this, mAlive, std::make_shared<Claims>()};
    Claims& claims = *guard.State;

    bool failed = false;
    while (!mClaimQueue.empty()) {
        claims.Batch = std::move(mClaimQueue);
        // A moved-from vector is valid but its content is unspecified, so it is emptied
        // explicitly.
        mClaimQueue.clear();
        PlayerData* player = MenuData::Find(Application()).Player;
        // Two layers: the outer optional says that an answer came, the inner one whether it holds
        // a result. With no player an empty inner one is stored, so the wait ends and the batch
        // counts as failed.
        auto answer = std::make_shared<std::optional<std::optional<MissionClaimResult>>>();
        if (player)
            player->ClaimMissionReward(claims.Batch, StoreInto(answer));
        else
            answer->emplace();
        co_await Engine::WaitUntil(Arrived(answer));
        const std::optional<MissionClaimResult>& result = **answer;
        if (!result || !result->IsValid) {
            // The missions can be claimed again. Ids queued during the call stay in mClaimQueue
            // for the next task.
            ClearClaiming(MenuData::Find(Application()).Menu, claims.Batch);
            claims.Batch.clear();
            failed = true;
            break;
        }
        claims.Rewards.insert(claims.Rewards.end(), result->Rewards.begin(), result->Rewards.end());
        claims.Claimed.insert(claims.Claimed.end(), claims.Batch.begin(), claims.Batch.end());
        claims.Batch.clear();
    }
    // Nothing was won, so there is nothing to refresh or show. The marks are already off, hence
    // Finished.
    if (failed && claims.Claimed.empty()) {
        guard.Finished = true;
        if (HasFocus()) {
            ShowError(NetworkErrorStringId);
            RefreshCells();
        }
        co_return;
    }

    // Some claims went through, even when a later batch failed: show what they won.
    auto refreshed = std::make_shared<std::optional<bool>>();
    if (PlayerData* player = MenuData::Find(Application()).Player)
        player->Refresh(
            std::vector<std::string>{Globals::PlayerDataKey_Missions, Globals::PlayerDataKey_Currency},
            StoreInto(refreshed));
    else
        *refreshed = false;
    co_await Engine::WaitUntil(Arrived(refreshed));
    // The marks stay on until the refresh has answered, so the cells do not offer a claimed
    // mission again while old data is still shown.
    ClearClaiming(MenuData::Find(Application()).Menu, claims.Claimed);
    if (HasFocus()) RefreshCells();
    // Lets the points bar finish before the splash covers it. Losing focus or the view ends the
    // wait, as the bar may then never arrive.
    co_await Engine::WaitUntil([this] {
        DailyMissionsView* view = TypedView();
        return !HasFocus() || !view || !view->Animating();
    });
    guard.Finished = true;
    // OnUpdate opens the splash as soon as this list is not empty, so it is filled last, and only
    // after a successful refresh.
    if (**refreshed)
        mUnseenRewards.insert(mUnseenRewards.end(), claims.Rewards.begin(), claims.Rewards.end());
    // With one batch won and the next failed, the player gets both the rewards and the error.
    if ((failed || !**refreshed) && HasFocus()) ShowError(NetworkErrorStringId);
}

void DailyMissionsController::ShowError(const std::string& stringId) {
    auto* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) {
        LogSkipped("{0} cannot show the error {1}.", Name, stringId);
        return;
    }
    overlay->ErrorStringId = stringId;
    // One showing at a time; a second failure while it shows says the same.
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void DailyMissionsController::OnInfoPressed() {
    Transition(_dailyMissionsTutorialTransition);
}

void DailyMissionsController::OnClosePressed() {
    TransitionBack();
}

// Transitions are optional, so only those with a target controller are declared.
void DailyMissionsController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name).String(NetworkErrorStringId);
    for (const Vantle::UITransitionProperties* request :
         {&_dailyMissionsTutorialTransition, &_rewardSplashTransition})
        if (request->ToController) needs.Transition(request->ToController.Get().Name);
    if (_backTransition.ToController) needs.Transition(_backTransition.ToController.Get().Name);
}

// Only what is wired up from outside is listed; the ids, the queue and the rewards are run-time
// state and stay out, though they are public.
void DailyMissionsController::Describe(Engine::FieldTable<DailyMissionsController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<DailyMissionsView>>();
    fields.Add("_dailyMissionsTutorialTransition",
               &DailyMissionsController::_dailyMissionsTutorialTransition);
    fields.Add("_rewardSplashTransition", &DailyMissionsController::_rewardSplashTransition);
    fields.Add("_genericErrorOverlayController", &DailyMissionsController::_genericErrorOverlayController);
}

} // namespace Tandor
