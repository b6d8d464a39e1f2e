/// Cycles through a list of texts with previous and next buttons; the label swaps its text on the
/// "Update" event in the middle of the button's clip.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>
#include <vector>

namespace Vantle {
class PlayablesController;
class TimelineEventMarker;
} // namespace Vantle

namespace Tandor {

class LocalisedText;
class PlayablesButton;

class OptionsWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    Engine::Event<int> OnOptionChanged;
    bool _allowWrapAround = false;
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<LocalisedText> _label;
    Engine::Handle<PlayablesButton> _previousButton, _nextButton;
    std::string BackButtonAnimation = "Transition_Back";
    std::string ForwardButtonAnimation = "Transition_Forward";
    std::string TextUpdateAnimationName = "Update";

    int Index() const { return mIndex; }
    /// The texts are already localised.
    void Setup(std::vector<std::string> options, int initialIndex);
    void Cycle(int direction);
    /// Without raising OnOptionChanged.
    void CycleToIndex(int index);
    void CycleBackward();
    void CycleForward();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<OptionsWidget>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrent();
    void OnTimelineEvent(const Vantle::TimelineEventMarker& marker);
    void Play(const std::string& clip);

    std::vector<std::string> mOptions;
    int mIndex = 0;
};

} // namespace Tandor
