/// The view of a yes-or-no question: a title, a body and up to three buttons.
#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

class ConfirmDialogView : public Vantle::UIAnimatedView {
public:
    // Each button may be absent.
    Engine::Handle<Engine::Button> ConfirmButton, CancelButton, CloseButton;
    Engine::Handle<LocalisedText> HeaderText, Text;
};

} // namespace Tandor
