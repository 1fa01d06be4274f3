// What the report settings dialogs share: a refused input shown with the focus on its control,
// and Apply and OK that run only on accepted input (OK then closes the dialog).
#pragma once

#include <functional>
#include <optional>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

// True without a refusal; otherwise shows its message, puts the focus on its control and
// gives false.
bool AcceptOrShowRefusal(CVTDialogEx& dialog, const std::optional<PageRefusal>& refused);

// Apply runs `apply` and OK runs `ok` and closes the dialog with wxID_OK, each only when
// `accepts` says so.
void BindApplyAndOk(CVTDialogEx& dialog, std::function<bool()> accepts, std::function<void()> apply,
                    std::function<void()> ok);

} // namespace vantrel::ui
