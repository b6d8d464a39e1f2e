/// A view of pages turned one at a time, with a dot for each page and a continue button: the base
/// of the paged tutorials. Its owner swaps the page's content on the turn's "Update" event.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class UIImage;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

class PaginatedView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    Engine::Event<int> OnSelect; ///< The page asked for.
    Engine::Handle<Vantle::PlayablesController> PaginationPlayablesController;
    Engine::Handle<Engine::Button> _continueButton;
    std::vector<Engine::Handle<Engine::Button>> _pageButtons;
    std::vector<Engine::Handle<Vantle::PlayablesController>> _pageIndicators;
    Engine::Handle<LocalisedText> _text;
    Engine::Handle<Engine::UIImage> _image;
    std::string IdleAnimation = "State_Idle";
    std::string NextAnimation = "Transition_Next";
    std::string ActivePageAnimation = "State_Active";
    std::string InactivePageAnimation = "State_Inactive";
    std::string DefaultPageAnimation = "State_Default";
    std::string DisabledPageAnimation = "State_Disabled";

    int PageIndex() const { return mPageIndex; }
    void Setup(int pageCount, std::string stringId, Engine::Handle<Engine::UISprite> sprite);
    void BeginChangePage();
    void ChangePage(int pageIndex, std::string stringId, Engine::Handle<Engine::UISprite> sprite);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PaginatedView>& fields);

protected:
    void Start() override;

private:
    bool Idle() const;
    void Select(int page);
    void PlayIndicator(int index, const std::string& clip);
    void ShowPage(std::string stringId, Engine::Handle<Engine::UISprite> sprite);

    int mPageIndex = 0;
};

} // namespace Tandor
