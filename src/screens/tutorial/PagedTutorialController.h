/// A help screen of pages, each a picture and a text, turned with the continue button or the
/// page dots. Passing the last page marks its tutorial complete, and the first showing opens
/// with a short introduction.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/missions/TutorialScreen.h"
#include "screens/tutorial/SubtitlesController.h"
#include "screens/widgets/PaginatedView.h"

#include <string>
#include <vector>

namespace Engine {
class UISprite;
}

namespace Tandor {

void DescribeEnum(Engine::EnumTable<PlayerData::Tutorials>& values);

class PagedTutorialController : public Vantle::UIViewControllerOf<PaginatedView>,
                                public ITutorialScreen,
                                public Vantle::IContentNeeds {
public:
    static constexpr const char* UpdatePageAnimationEvent = "Update";

    struct Page {
        std::string StringId;
        std::string ImagePath; ///< A sprite's catalogue path.
        static void Describe(Engine::FieldTable<Page>& fields);
    };

    explicit PagedTutorialController(std::string name = {});

    PlayerData::Tutorials _tutorialId = PlayerData::Tutorials::FTUE_Introduction;
    std::vector<Page> _pages;
    SubtitlesTransition _firstTimeIntroductionTransition;
    std::string _firstTimeIntroductionHeaderStringId;
    std::vector<std::string> _firstTimeIntroductionStringIds;
    std::vector<Engine::Handle<Engine::UISprite>> mSprites;
    int mSequenceIndex = 0;

    PlayerData::Tutorials Tutorial() const override { return _tutorialId; }
    void OnPageChosen(int page);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PagedTutorialController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    void ShowPage();
    Engine::Event<int>::ListenerId mSelectLink = 0;
    bool mListening = false;
};

class PagedTutorialTransition : public Vantle::UITransitionToProperties<PagedTutorialController> {
public:
    static void Describe(Engine::FieldTable<PagedTutorialTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<PagedTutorialController>>();
    }
};

} // namespace Tandor
