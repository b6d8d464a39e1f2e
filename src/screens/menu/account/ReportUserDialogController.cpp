/*
 * Sends a report about another player when the dialog is confirmed, and turns the reply into an
 * overlay text and a dialog result. The opener supplies the reported id and the context before
 * confirmation; both the id and the reason are reset once the dialog has gone out. The view is
 * locked while the request runs, and either reply unlocks it.
 */
#include "screens/menu/account/ReportUserDialogController.h"

#include "backend/client/PlayFabClient.h"
#include "backend/client/PlayFabError.h"
#include "engine/core/Log.h"
#include "framework/ui/UIScreenManager.h"
#include "screens/menu/MenuServices.h"

#include <nlohmann/json.hpp>

namespace Tandor {

std::string ReportUserDialogController::Comment() const {
    // Reasons other than a driver name send an empty comment.
    if (ReportReason != ReportCategory::DriverName) return {};
    std::string comment = ReportCategoryDriverName;
    // The name is put in as it is: it is data for the reviewers, never a format of its own.
    if (auto at = comment.find("{0}"); at != std::string::npos) comment.replace(at, 3, ReportContext);
    return comment;
}

void ReportUserDialogController::OnBeforeTransitionIn() {
    // The base runs first, so the text id set below is the one that stays; the view is then
    // localised again to show it.
    ConfirmDialogController::OnBeforeTransitionIn();
    ConfirmDialogView* view = TypedView();
    if (view && view->Text && ReportReason == ReportCategory::DriverName) {
        view->Text->SetStringId(ReportDriverNameContextStringId);
        MenuStrings::LocaliseView(view);
    }
}

void ReportUserDialogController::ShowText(const std::string& stringId,
                                          std::optional<std::vector<float>> parameters) {
    GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    overlay->ErrorStringId = stringId;
    // Overwritten on each call, so numbers from an earlier text do not carry over.
    overlay->Parameters = std::move(parameters);
    overlay->ErrorString.clear();
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void ReportUserDialogController::OnConfirmPressed() {
    if (!ReporteeId || ReporteeId->empty()) {
        Engine::Log::Warning("Report: no driver to report.");
        // Without an id there is nothing to send, so confirming acts like cancelling.
        OnCancelPressed();
        return;
    }
    if (Vantle::UIView* view = View()) view->SetInteractable(false);
    nlohmann::ordered_json body;
    body["ReporteeId"] = *ReporteeId;
    body["Comment"] = Comment();
    // Each callback holds a share of the flag and tests it before using the dialog, which may be
    // gone when the reply arrives.
    std::shared_ptr<bool> alive = mAlive;
    Vantle::PlayFab::PlayFabClient::Instance().Post(
        "ReportPlayer", body.dump(),
        [this, alive](const std::string& data) {
            if (!*alive) return;
            int left = 0;
            // Parsing is told not to throw, so a malformed reply is not an object and `left` stays
            // 0. A reply with `SubmissionsRemaining` 4 passes 4.0 to the text.
            const auto answer = nlohmann::json::parse(data, nullptr, false);
            if (answer.is_object() && answer.contains("SubmissionsRemaining") &&
                answer["SubmissionsRemaining"].is_number_integer())
                left = answer["SubmissionsRemaining"].get<int>();
            if (Vantle::UIView* view = View()) view->SetInteractable(true);
            ShowText(ReportsRemainingStringId, std::vector<float>{float(left)});
            mResult = DialogResult::Confirm;
            // Goes back only while this dialog has focus, so a late reply does not move another
            // screen. The result is set first, ahead of the transition.
            if (HasFocus()) Transition(_backTransition);
        },
        [this, alive](const Vantle::PlayFab::PlayFabError& error) {
            if (!*alive) return;
            if (Vantle::UIView* view = View()) view->SetInteractable(true);
            // At the limit another try is pointless, so the dialog closes as cancelled. Other
            // errors leave it open and unlocked for a new attempt.
            if (error.Error == Vantle::PlayFab::PlayFabErrorCode::OverLimit) {
                ShowText(ExceededUserReportsStringId);
                mResult = DialogResult::Cancel;
                if (HasFocus()) Transition(_backTransition);
                return;
            }
            Engine::Log::Warning("Report: " + error.GenerateErrorReport());
            ShowText(NetworkErrorStringId);
        });
}

void ReportUserDialogController::OnTransitionOutComplete() {
    ReportReason = ReportCategory::DriverName;
    // An id left over would let the next opening report the previous player.
    ReporteeId.reset();
}

void ReportUserDialogController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    ConfirmDialogController::DeclareContentNeeds(needs);
    for (const std::string* id : {&NetworkErrorStringId, &ExceededUserReportsStringId,
                                  &ReportsRemainingStringId, &ReportDriverNameContextStringId})
        needs.String(*id);
}

void ReportUserDialogController::Describe(Engine::FieldTable<ReportUserDialogController>& fields) {
    fields.Base<ConfirmDialogController>();
    fields.Add("_genericErrorOverlayController", &ReportUserDialogController::_genericErrorOverlayController);
}

} // namespace Tandor
