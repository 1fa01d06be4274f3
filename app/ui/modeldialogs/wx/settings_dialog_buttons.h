// What the model settings dialogs share on wx: the row of OK, Cancel, (where the dialog has
// it) Apply and Help, with OK closing only when applying worked, a labelled row, and the
// refusal of a field shown as a message with the focus back on the field.
#pragma once

#include <wx/utils.h>

#include <functional>
#include <optional>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/model_settings_base.h"

class wxSizer;

namespace vantrel::ui {

inline constexpr int kSettingsApplyButton = 1009;
inline constexpr int kSettingsHelpButton = 9;

// Shows the help topic of a dialog id.
using SettingsHelp = std::function<void(int dialogId)>;

// The button row, labelled from the dialog's table; `apply` runs on Apply and on OK, which
// then closes the dialog when it returned true. Help stays disabled until BindSettingsHelp.
wxSizer* SettingsButtons(CVTDialogEx& dialog, int dialogId, bool withApply, std::function<bool()> apply);
// Help shows the dialog's topic through `help`; without one it stays disabled.
void BindSettingsHelp(CVTDialogEx& dialog, SettingsHelp help);

// A row of the label (the dialog's text of `labelId`, at least `labelWidth` wide) and the
// control, which takes the rest of the row.
wxSizer* LabelledRow(wxWindow* parent, int dialogId, int labelId, wxWindow* control, int labelWidth = -1);

// Runs the work under a wait cursor and returns what it returned (an Apply that fits items).
template <typename Work>
auto UnderWaitCursor(Work work) {
  const wxBusyCursor wait;
  return work();
}

// Shows the refusal, if any, and focuses its field; true when there was none.
bool ShowRefusal(CVTDialogEx& dialog, const std::optional<SettingsRefusal>& refusal);

} // namespace vantrel::ui
