/// The view of a question before something is bought: the confirm dialog's texts and buttons, the
/// price, and a countdown for offers that run out.
#pragma once
#include "screens/menu/dialogs/ConfirmDialogView.h"
#include "screens/widgets/CountdownTimerText.h"

namespace Tandor {

class PurchaseItemDialogView : public ConfirmDialogView {
public:
    Engine::Handle<LocalisedText> CostText;
    Engine::Handle<CountdownTimerText> TimerText;

    static void Describe(Engine::FieldTable<PurchaseItemDialogView>& fields) {
        fields.Base<ConfirmDialogView>();
        fields.Add("CostText", &PurchaseItemDialogView::CostText);
        fields.Add("TimerText", &PurchaseItemDialogView::TimerText);
    }
};

} // namespace Tandor
