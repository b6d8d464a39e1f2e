/// The question before retiring from a race session: the pause screen reads the answer when the
/// focus comes back to it.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"

namespace Tandor {

class RetireDialogController : public ConfirmDialogController, public Vantle::IContentNeeds {
public:
    using ConfirmDialogController::ConfirmDialogController;
    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Screen(Name);
        if (!_headerStringId.empty()) needs.String(_headerStringId);
        if (!_bodyStringId.empty()) needs.String(_bodyStringId);
    }
    static void Describe(Engine::FieldTable<RetireDialogController>& fields) {
        fields.Base<ConfirmDialogController>();
    }
};

} // namespace Tandor
