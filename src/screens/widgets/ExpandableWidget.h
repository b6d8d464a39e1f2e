/// A part of a view that opens and closes from a button, with a clip for each way.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Engine {
class Button;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class ExpandableWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    Engine::Handle<Engine::Button> _expandButton;
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    std::string ExpandAnimationState = "State_Expanded";
    std::string CollapseAnimationState = "State_Collapsed";
    std::string ExpandTransitionAnimation = "Transition_Expanding";
    std::string CollapseTransitionAnimation = "Transition_Collapsing";

    bool IsExpanded() const { return mIsExpanded; }
    /// Collapsed at once, without a transition.
    void Setup();
    void ToggleExpand();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ExpandableWidget>& fields);

protected:
    void Start() override;

private:
    bool mIsExpanded = false;
};

} // namespace Tandor
