/// Asks before another player's driver name is reported, sends the report, and says how many
/// reports are left today, or that none are.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"

#include <memory>
#include <optional>
#include <string>

namespace Tandor {

class ReportUserDialogController : public ConfirmDialogController {
public:
    enum class ReportCategory { DriverName = 0 };

    using ConfirmDialogController::ConfirmDialogController;
    ~ReportUserDialogController() override { *mAlive = false; }

    /// Set by the opener before each showing; reset once the dialog has gone.
    ReportCategory ReportReason = ReportCategory::DriverName;
    std::optional<std::string> ReporteeId;
    std::string ReportContext; ///< The reported driver name, as the player saw it.

    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;

    std::string NetworkErrorStringId = "CONNECTION_ERROR";
    std::string ExceededUserReportsStringId = "EXCEEDED_USER_REPORTS";
    std::string ReportsRemainingStringId = "USER_REPORTS_REMAINING";
    std::string ReportDriverNameContextStringId = "REPORT_DRIVER_DISPLAY_NAME";
    std::string ReportCategoryDriverName = "DriverName: {0}";

    /// The comment that goes with a report.
    std::string Comment() const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ReportUserDialogController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnConfirmPressed() override;
    void OnTransitionOutComplete() override;

private:
    void ShowText(const std::string& stringId, std::optional<std::vector<float>> parameters = {});

    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class ReportUserDialogTransition : public Vantle::UITransitionToProperties<ReportUserDialogController> {
public:
    static void Describe(Engine::FieldTable<ReportUserDialogTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<ReportUserDialogController>>();
    }
};

} // namespace Tandor
