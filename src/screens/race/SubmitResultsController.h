/// The results screen after a race: the finish time against the qualifying time, whether it
/// qualified, and any press leads on to the post-race screen.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/race/RaceEntryWidget.h"

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class TimeText;

class SubmitResultsView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* QualifiedAnimation = "QualifiedTrue";
    static constexpr const char* FailedToQualifyAnimation = "QualifiedFalse";
    static constexpr const char* NoTimeAnimation = "Expired";

    Engine::Handle<Vantle::PlayablesController> _contentPlayableController;
    Engine::Handle<RaceEntryWidget> _raceEntryWidget;
    Engine::Handle<TimeText> _finishTimeText;
    Engine::Handle<TimeText> _qualifyingTimeText;

    /// Times in ms; a finish below 0 is a run that did not end.
    void Setup(int finishTime, int qualifyingTime, const RaceEntryTicket* entry);
    /// The clip Setup chose.
    static const char* ResultClip(int finishTime, int qualifyingTime);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SubmitResultsView>& fields);
};

class SubmitResultsController : public Vantle::UIViewControllerOf<SubmitResultsView>,
                                public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<SubmitResultsView>::UIViewControllerOf;

    Vantle::UITransitionProperties _postRaceTransition;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SubmitResultsController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
};

} // namespace Tandor
