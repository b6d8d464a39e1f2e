/// The "quit the game?" dialog: its yes ends the application.
#pragma once
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"

namespace Tandor {

class ApplicationQuitDialogController final : public ConfirmDialogControllerBase<ConfirmDialogView> {
public:
    using ConfirmDialogControllerBase<ConfirmDialogView>::ConfirmDialogControllerBase;

protected:
    /// Neither answers nor closes: the application is ending.
    void OnConfirmPressed() override;
};

} // namespace Tandor
