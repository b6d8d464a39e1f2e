/*
 * Keeps one index, mSequenceIndex, which the view's selection moves and ShowPage turns into a text
 * and a picture. OnBeforeTransitionIn gathers the sprites and fills the first page;
 * OnTransitionInComplete starts listening for choices and may lead on to the introduction. A
 * choice goes to OnPageChosen, which starts the page turn, and the clip's "Update" marker then
 * calls ShowPage, so the clip decides when the content changes. Both listeners call into this
 * controller and come off in OnBeforeTransitionOut.
 */
#include "screens/tutorial/PagedTutorialController.h"

#include "engine/scene/Resources.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"

namespace Tandor {

void DescribeEnum(Engine::EnumTable<PlayerData::Tutorials>& values) {
    // Casting the counter works only while the enumerators run from 0 to TutorialCount - 1 without
    // gaps.
    for (int i = 0; i < PlayerData::TutorialCount; ++i)
        values.Add(PlayerData::TutorialName(PlayerData::Tutorials(i)), PlayerData::Tutorials(i));
}

void PagedTutorialController::Page::Describe(Engine::FieldTable<Page>& fields) {
    fields.Add("StringId", &Page::StringId);
    fields.Add("ImagePath", &Page::ImagePath);
}

PagedTutorialController::PagedTutorialController(std::string name)
    : Vantle::UIViewControllerOf<PaginatedView>(std::move(name)) {
    _backHandler = BackHandlerType::Transition;
}

void PagedTutorialController::OnBeforeTransitionIn() {
    mSequenceIndex = 0;
    mSprites.clear();
    for (const Page& page : _pages) {
        Engine::UISprite* sprite = FindSprite(Application(), page.ImagePath);
        // The help pictures are content of their own, not downloaded resources.
        if (!sprite && !page.ImagePath.empty())
            sprite = Engine::Resources::Load<Engine::UISprite>(page.ImagePath);
        // An entry is added even when no sprite was found, so mSprites[i] stays the picture of
        // _pages[i].
        mSprites.emplace_back(sprite);
    }
    PaginatedView* view = TypedView();
    // The front() calls below need at least one page; without any, the view gets neither setup nor
    // listener.
    if (!view || _pages.empty()) return;
    view->Setup(int(_pages.size()), _pages.front().StringId, mSprites.front());
    if (view->PaginationPlayablesController) {
        view->PaginationPlayablesController->AddListener<Vantle::TimelineEventMarker>(
            this, [this](const Vantle::TimelineEventMarker& marker) {
                if (marker.Name == UpdatePageAnimationEvent) ShowPage();
            });
        mListening = true;
    }
    MenuStrings::LocaliseView(view);
}

void PagedTutorialController::OnTransitionInComplete() {
    PaginatedView* view = TypedView();
    if (!view) return;
    // Choices are heard only from here on, not while the screen is still coming in.
    mSelectLink = view->OnSelect.Add([this](int page) { OnPageChosen(page); });
    PlayerData* player = MenuData::Find(Application()).Player;
    SubtitlesController* intro = _firstTimeIntroductionTransition.TypedToController.TryGet();
    if (player && intro && !player->HasCompletedTutorial(_tutorialId)) {
        // The header and lines must be in place before Transition, because the subtitles screen
        // reads them in its own OnBeforeTransitionIn.
        intro->HeaderStringId = _firstTimeIntroductionHeaderStringId;
        intro->StringIds = _firstTimeIntroductionStringIds;
        Transition(_firstTimeIntroductionTransition);
    }
}

void PagedTutorialController::OnPageChosen(int page) {
    mSequenceIndex = page;
    PaginatedView* view = TypedView();
    // An index past the last page means finished: with three pages, 0 to 2 turn to a page, while 3
    // completes the tutorial and goes back.
    if (page < int(_pages.size())) {
        if (view) view->BeginChangePage();
        // Without a page-turn clip there is no "Update" to wait for.
        if (!mListening) ShowPage();
        return;
    }
    MenuData data = MenuData::Find(Application());
    // Completion is marked before the write is queued, so the write cannot miss it. Either service
    // may be absent; the screen goes back all the same.
    if (data.Player) data.Player->CompleteTutorial(_tutorialId);
    if (data.Resolver) data.Resolver->QueueSilentPlayerDataWrite({Globals::PlayerDataKey_Tutorial});
    TransitionBack();
}

void PagedTutorialController::ShowPage() {
    PaginatedView* view = TypedView();
    // Once the last page is passed the index equals the page count, so a late "Update" marker ends
    // here instead of reading beyond the pages.
    if (!view || mSequenceIndex < 0 || mSequenceIndex >= int(_pages.size())) return;
    view->ChangePage(mSequenceIndex, _pages[size_t(mSequenceIndex)].StringId,
                     mSprites[size_t(mSequenceIndex)]);
    // Localising follows ChangePage so that it works on the new string id.
    MenuStrings::LocaliseView(view);
}

void PagedTutorialController::OnBeforeTransitionOut() {
    PaginatedView* view = TypedView();
    if (!view) return;
    view->OnSelect.Remove(mSelectLink);
    if (mListening && view->PaginationPlayablesController)
        view->PaginationPlayablesController->RemoveListener<Vantle::TimelineEventMarker>(this);
    // The next showing decides anew whether there is a clip to wait for.
    mListening = false;
}

void PagedTutorialController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    for (const Page& page : _pages) {
        needs.String(page.StringId);
        if (!page.ImagePath.empty()) needs.Sprite(page.ImagePath);
    }
    // The introduction's strings are stored here and lent to the subtitles screen, so this screen
    // has to declare them.
    for (const std::string& id : _firstTimeIntroductionStringIds)
        needs.String(id);
    if (!_firstTimeIntroductionHeaderStringId.empty()) needs.String(_firstTimeIntroductionHeaderStringId);
    if (_firstTimeIntroductionTransition.ToController)
        needs.Transition(_firstTimeIntroductionTransition.ToController.Get().Name);
    if (_backTransition.ToController) needs.Transition(_backTransition.ToController.Get().Name);
}

void PagedTutorialController::Describe(Engine::FieldTable<PagedTutorialController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PaginatedView>>();
    fields.Add("_tutorialId", &PagedTutorialController::_tutorialId);
    fields.Add("_pages", &PagedTutorialController::_pages);
    fields.Add("_firstTimeIntroductionTransition",
               &PagedTutorialController::_firstTimeIntroductionTransition);
    fields.Add("_firstTimeIntroductionHeaderStringId",
               &PagedTutorialController::_firstTimeIntroductionHeaderStringId);
    fields.Add("_firstTimeIntroductionStringIds", &PagedTutorialController::_firstTimeIntroductionStringIds);
}

} // namespace Tandor
