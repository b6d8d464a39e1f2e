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

    static void Describe(Engine::FieldTable<ConfirmDialogView>& fields) {
        fields.Base<Vantle::UIView>();
        fields.Add("ConfirmButton", &ConfirmDialogView::ConfirmButton);
        fields.Add("CancelButton", &ConfirmDialogView::CancelButton);
        fields.Add("CloseButton", &ConfirmDialogView::CloseButton);
        fields.Add("HeaderText", &ConfirmDialogView::HeaderText);
        fields.Add("Text", &ConfirmDialogView::Text);
    }
};

} // namespace Tandor
