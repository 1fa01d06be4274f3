/*
 * Gives the settings dialogs their common button row, help wiring, labelled rows and refusal
 * messages. SettingsButtons must run before BindSettingsHelp, which looks for the Help button the
 * former creates disabled.
 */
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

// Each handler keeps its own copy of `apply`, as the clicks come long after this function has
// returned. Whatever the function refers to must live as long as the dialog.
wxSizer* SettingsButtons(CVTDialogEx& dialog, int dialogId, bool withApply, std::function<bool()> apply) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  std::vector<std::pair<int, int>> ids = {{1, wxID_OK}, {2, wxID_CANCEL}};
  if (withApply) ids.emplace_back(kSettingsApplyButton, wxID_APPLY);
  ids.emplace_back(kSettingsHelpButton, wxID_HELP);
  for (const auto& [id, standard] : ids) {
    auto* button = new wxButton(&dialog, standard, DialogLabel(dialogId, id));
    button->SetName(ControlName(id));
    buttons->Add(button, 0, wxLEFT, 6);
  }
  dialog.FindWindow(wxID_HELP)->Enable(false);
  dialog.Bind(
      wxEVT_BUTTON,
      [&dialog, apply](wxCommandEvent&) {
        // The event is not skipped, so wx's own OK handling does not close the dialog when
        // applying fails.
        if (apply()) dialog.EndModal(wxID_OK);
      },
      wxID_OK);
  if (withApply)
    dialog.Bind(
        wxEVT_BUTTON, [apply](wxCommandEvent&) { (void)apply(); }, wxID_APPLY);
  return buttons;
}

void BindSettingsHelp(CVTDialogEx& dialog, SettingsHelp help) {
  wxWindow* button = dialog.FindWindow(wxID_HELP);
  // An empty function would throw when called, so Help then stays disabled and unbound.
  if (button == nullptr || !help) return;
  button->Enable(true);
  dialog.Bind(
      wxEVT_BUTTON, [&dialog, help](wxCommandEvent&) { help(static_cast<int>(dialog.DialogId())); },
      wxID_HELP);
}

wxSizer* LabelledRow(wxWindow* parent, int dialogId, int labelId, wxWindow* control, int labelWidth) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(parent, wxID_ANY, DialogLabel(dialogId, labelId), wxDefaultPosition,
                                 wxSize(labelWidth, -1));
  label->SetName(ControlName(labelId));
  row->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  row->Add(control, 1, wxEXPAND);
  return row;
}

bool ShowRefusal(CVTDialogEx& dialog, const std::optional<SettingsRefusal>& refusal) {
  if (!refusal) return true;
  ShowDialogMessage(&dialog, refusal->message);
  // A refusal whose control is not found still shows its message; only the focus stays put.
  if (wxWindow* control = dialog.GetDlgItem(refusal->control)) control->SetFocus();
  return false;
}

} // namespace vantrel::ui
