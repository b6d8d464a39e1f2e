/*
 * Runs the frame of the options screen around its tabs: the close button and the sync icon. On
 * entry it subscribes to the ghost file service and draws the icon once; from then on status
 * changes redraw it through OnSyncStatusChanged. Leaving the screen or destroying the controller
 * ends the subscription.
 */
#include "screens/menu/options/OptionsController.h"

#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/race/sync/SyncViewController.h"

namespace Tandor {

OptionsController::OptionsController(std::string name)
    : Vantle::TabViewBaseController<OptionsTabView>(std::move(name)) {
    _backHandler = BackHandlerType::Transition;
}

OptionsController::~OptionsController() {
    // The service was given a plain pointer to this object, so the subscription must end before
    // the object does, even if no transition out took place.
    Unsubscribe();
}

void OptionsController::OnClosePressed() {
    Transition(_backTransition);
}

void OptionsController::OnBeforeTransitionIn() {
    Vantle::TabViewBaseController<OptionsTabView>::OnBeforeTransitionIn();
    // Drops a subscription left from an earlier entry before a new one is made, so there is never
    // more than one.
    Unsubscribe();
    if (Ghosts::GhostFileService* service = FindGhostFileService(Application())) {
        service->Subscribe(this);
        mGhostFileService = service;
    }
    // The handle is empty when no service was found, and the widget is then refreshed with null.
    RefreshSyncWidget(mGhostFileService.TryGet());
    MenuStrings::LocaliseView(View());
}

void OptionsController::OnTransitionInComplete() {
    Vantle::TabViewBaseController<OptionsTabView>::OnTransitionInComplete();
    OptionsTabView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->CloseButton, [this] { OnClosePressed(); });
    // The icon explains itself on the sync tab, the last one.
    if (DataSyncWidget* widget = view->SyncWidget.TryGet())
        mSyncListener = widget->ButtonHandler.Add([this] { TransitionTab(TabCount() - 1); });
}

void OptionsController::OnBeforeTransitionOut() {
    Vantle::TabViewBaseController<OptionsTabView>::OnBeforeTransitionOut();
    mButtons.Clear();
    // The id is 0 when no listener was added, for instance when the screen leaves before its
    // transition in was complete.
    if (OptionsTabView* view = TypedView(); view && view->SyncWidget && mSyncListener)
        view->SyncWidget->ButtonHandler.Remove(mSyncListener);
    mSyncListener = 0;
    Unsubscribe();
}

void OptionsController::Unsubscribe() {
    // The handle gives null once the service has gone, and it is emptied afterwards, so repeated
    // calls do nothing more.
    if (Ghosts::GhostFileService* service = mGhostFileService.TryGet()) service->Unsubscribe(this);
    mGhostFileService = {};
}

void OptionsController::OnSyncStatusChanged(Ghosts::GhostFileService& ghostFileService) {
    RefreshSyncWidget(&ghostFileService);
}

void OptionsController::RefreshSyncWidget(Ghosts::GhostFileService* service) {
    OptionsTabView* view = TypedView();
    DataSyncWidget* widget = view ? view->SyncWidget.TryGet() : nullptr;
    if (widget) widget->Refresh(Menu::Player(Application()), service);
}

void OptionsController::Describe(Engine::FieldTable<OptionsController>& fields) {
    fields.Base<Vantle::TabViewBaseController<OptionsTabView>>();
}

} // namespace Tandor
