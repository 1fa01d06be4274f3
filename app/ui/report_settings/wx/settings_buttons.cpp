/*
 * Puts the Apply and OK buttons of a settings dialog behind an input check, so that refused input
 * stops the action and OK leaves the dialog open.
 */
#include "app/ui/report_settings/wx/settings_buttons.h"

#include <utility>

namespace vantrel::ui {

bool AcceptOrShowRefusal(CVTDialogEx& dialog, const std::optional<PageRefusal>& refused) {
  if (!refused) return true;
  ShowDialogMessage(&dialog, refused->message);
  if (wxWindow* control = dialog.GetDlgItem(refused->controlId)) control->SetFocus();
  return false;
}

void BindApplyAndOk(CVTDialogEx& dialog, std::function<bool()> accepts, std::function<void()> apply,
                    std::function<void()> ok) {
  // Apply's handler copies `accepts` and OK's moves it, so Apply has to be bound first.
  dialog.Bind(
      wxEVT_BUTTON,
      [accepts, apply = std::move(apply)](wxCommandEvent&) {
        if (accepts()) apply();
      },
      wxID_APPLY);
  dialog.Bind(
      wxEVT_BUTTON,
      [&dialog, accepts = std::move(accepts), ok = std::move(ok)](wxCommandEvent&) {
        if (!accepts()) return;
        ok();
        dialog.EndModal(wxID_OK);
      },
      wxID_OK);
}

} // namespace vantrel::ui
