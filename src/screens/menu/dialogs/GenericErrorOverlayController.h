/// A short notice of a failure, shown over every screen for a fixed time; each showing sets its
/// text anew.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIOverlayController.h"
#include "screens/widgets/LocalisedText.h"

#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class GenericLocalisedTextView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<LocalisedText> Text;
};

class GenericErrorOverlayController final
    : public Vantle::TimedOverlayBaseController<GenericLocalisedTextView> {
public:
    using Vantle::TimedOverlayBaseController<GenericLocalisedTextView>::TimedOverlayBaseController;

    std::string ErrorStringId;
    /// Values for "{0}".."{7}" of the text.
    std::optional<std::vector<float>> Parameters;
    /// Already localised; wins over the id.
    std::string ErrorString;

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionOutComplete() override;
};

} // namespace Tandor
