/// The view of a yes-or-no question: a title, a body and up to three buttons.
#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIAnimatedView.h"

#include <string>

namespace Tandor {

class ConfirmDialogView : public Vantle::UIAnimatedView {
public:
    // Each button may be absent.
    Engine::Handle<Engine::Button> ConfirmButton, CancelButton, CloseButton;
    Engine::Handle<Engine::Label> HeaderText, Text;
    /// The string ids the view shows when the dialog asset names none; empty keeps the label's text.
    std::string HeaderStringId, TextStringId;
};

} // namespace Tandor
