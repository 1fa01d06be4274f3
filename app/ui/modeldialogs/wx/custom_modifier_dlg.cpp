/*
 * Edits the modifier text in a single box and lets the modifier object check and apply it. The box
 * is filled from the modifier when the dialog opens, and Accept carries the text back, shows any
 * messages and decides whether the dialog may close.
 */
#include "app/ui/modeldialogs/wx/custom_modifier_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kPrompt = 1411;

} // namespace

CCustomModelDlg::CCustomModelDlg(wxWindow* parent, CustomModifier& modifier)
    : CVTDialogEx(&modifier.Doc(), kCustomModifierDialogId, parent, DialogCaption(kCustomModifierDialogId)),
      modifier_(modifier) {
  SetName(ControlName(kCustomModifierDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* prompt = new wxStaticText(this, wxID_ANY, DialogLabel(kCustomModifierDialogId, kPrompt));
  prompt->SetName(ControlName(kPrompt));
  top->Add(prompt, 0, wxALL, 10);
  edit_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(modifier_.Text()), wxDefaultPosition,
                         wxSize(560, -1));
  edit_->SetName(ControlName(kCustomModifierEdit));
  top->Add(edit_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(SettingsButtons(*this, kCustomModifierDialogId, false, [this] { return Accept(); }), 0,
           wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

bool CCustomModelDlg::Accept() {
  // Text() gives access to the stored string itself, so the input must be written there before
  // ApplyModel, which takes no argument.
  modifier_.Text() = edit_->GetValue().utf8_string();
  const CustomModifierCheck result = modifier_.ApplyModel();
  // The notice is shown whether or not the text was accepted.
  if (!result.notice.empty()) ShowDialogMessage(this, result.notice);
  // Shows the text as the modifier holds it after the check, also when it was refused.
  edit_->ChangeValue(wxString::FromUTF8(modifier_.Text()));
  if (!result.accepted) {
    // The planner cancelled the question about the overrides: nothing more to say.
    if (!result.message.empty()) ShowDialogMessage(this, result.message);
    edit_->SetFocus();
    return false;
  }
  return true;
}

} // namespace vantrel::ui
