/// The question before retiring from a race session: the pause screen reads the answer when the
/// focus comes back to it.
#pragma once

#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"

namespace Tandor {

class RetireDialogController : public ConfirmDialogController {
public:
    using ConfirmDialogController::ConfirmDialogController;
    static void Describe(Engine::FieldTable<RetireDialogController>& fields) {
        fields.Base<ConfirmDialogController>();
    }
};

} // namespace Tandor
