/*
 * Turns clicks into page requests and leaves the decision to whoever listens to OnSelect. That
 * owner starts the turn with BeginChangePage and swaps the text, image and dots with ChangePage;
 * nothing here links the two calls. Setup returns to page 0 and gives each dot its first look.
 */
#include "screens/widgets/PaginatedView.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void PaginatedView::Start() {
    UIAnimatedView::Start();
    // The page count isn't stored, so on the last page this asks for one page past it and the
    // listener has to handle that.
    if (_continueButton) _continueButton->Clicked.Add(*this, [this] { Select(mPageIndex + 1); });
    for (size_t i = 0; i < _pageButtons.size(); ++i)
        if (_pageButtons[i]) _pageButtons[i]->Clicked.Add(*this, [this, i] { Select(int(i)); });
}

bool PaginatedView::Idle() const {
    // Without a player there is no turn to wait for, so requests always pass.
    return !PaginationPlayablesController || PaginationPlayablesController->IsFinished();
}

// Taps while a page turns are dropped: the turn would otherwise be cut short mid-swap.
void PaginatedView::Select(int page) {
    if (Idle()) OnSelect.Invoke(page);
}

void PaginatedView::PlayIndicator(int index, const std::string& clip) {
    // A page without a dot, or an unset dot, is skipped, so there may be fewer dots than pages.
    if (index >= 0 && size_t(index) < _pageIndicators.size() && _pageIndicators[size_t(index)])
        _pageIndicators[size_t(index)]->Play(clip);
}

void PaginatedView::ShowPage(std::string stringId, Engine::Handle<Engine::UISprite> sprite) {
    if (_text) _text->SetStringId(std::move(stringId));
    if (_image) _image->Sprite = std::move(sprite);
}

void PaginatedView::Setup(int pageCount, std::string stringId, Engine::Handle<Engine::UISprite> sprite) {
    mPageIndex = 0;
    ShowPage(std::move(stringId), std::move(sprite));
    if (PaginationPlayablesController) PaginationPlayablesController->Play(IdleAnimation);
    // With 3 pages and 5 dots, dot 0 is active, dots 1 and 2 are default, and dots 3 and 4 are
    // disabled.
    for (int i = 0; i < int(_pageIndicators.size()); ++i)
        PlayIndicator(i, i == 0          ? ActivePageAnimation
                         : i < pageCount ? DefaultPageAnimation
                                         : DisabledPageAnimation);
}

void PaginatedView::BeginChangePage() {
    if (PaginationPlayablesController) PaginationPlayablesController->Play(NextAnimation);
}

void PaginatedView::ChangePage(int pageIndex, std::string stringId, Engine::Handle<Engine::UISprite> sprite) {
    // The old dot goes first and mPageIndex changes after it: when both indices are the same page,
    // its dot still ends up active.
    PlayIndicator(mPageIndex, InactivePageAnimation);
    PlayIndicator(pageIndex, ActivePageAnimation);
    mPageIndex = pageIndex;
    ShowPage(std::move(stringId), std::move(sprite));
}

void PaginatedView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(IdleAnimation, "PaginationPlayablesController")
        .WaitsOn(NextAnimation, "PaginationPlayablesController")
        .Marker("Update", "PaginationPlayablesController");
}

void PaginatedView::Describe(Engine::FieldTable<PaginatedView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("PaginationPlayablesController", &PaginatedView::PaginationPlayablesController);
    fields.Add("ContinueButton", &PaginatedView::_continueButton);
    fields.Add("PageButtons", &PaginatedView::_pageButtons);
    fields.Add("PageIndicators", &PaginatedView::_pageIndicators);
    fields.Add("Text", &PaginatedView::_text);
    fields.Add("Image", &PaginatedView::_image);
}

} // namespace Tandor
