/*
 * Builds the modal window that asks for a new calculated row's name and scope. The logic object
 * holds both values: typing and the radio buttons write to it at once, so nothing has to be
 * collected when OK is pressed. ShowLogic copies the other way, at the start and after the
 * default-name button.
 */
#include "app/ui/override/wx/new_calc_row_view.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

wxString CalcRowLabel(int control) { return DialogLabel(kNewCalcRowDialogId, control); }

} // namespace

CNewCalcRowView::CNewCalcRowView(wxWindow* parent, CNewCalcRowDlg& logic)
    : CVTDialogEx(kNewCalcRowDialogId, parent, DialogCaption(kNewCalcRowDialogId)), logic_(logic) {
  SetName(ControlName(kNewCalcRowDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* prompt = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.Prompt()));
  prompt->SetName(ControlName(kIdcNewCalcRowPrompt));
  sizer->Add(prompt, 0, wxALL, 10);
  // The password style hides the name's characters when the logic asks for masking.
  name_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.Name()), wxDefaultPosition,
                         wxSize(320, -1), logic_.IsMasked() ? wxTE_PASSWORD : 0);
  name_->SetName(ControlName(kIdcNewCalcRowName));
  sizer->Add(name_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* scope = new wxStaticText(this, wxID_ANY, CalcRowLabel(kIdcNewCalcRowScope));
  scope->SetName(ControlName(kIdcNewCalcRowScope));
  sizer->Add(scope, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  // wxRB_GROUP starts a new group that the next radio button joins, so choosing one clears the
  // other.
  global_ = new wxRadioButton(this, wxID_ANY, CalcRowLabel(kIdcNewCalcRowGlobal), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
  global_->SetName(ControlName(kIdcNewCalcRowGlobal));
  itemSpecific_ = new wxRadioButton(this, wxID_ANY, CalcRowLabel(kIdcNewCalcRowItemSpecific));
  itemSpecific_->SetName(ControlName(kIdcNewCalcRowItemSpecific));
  auto* scopes = new wxBoxSizer(wxHORIZONTAL);
  scopes->Add(global_);
  scopes->Add(itemSpecific_, 0, wxLEFT, 16);
  sizer->Add(scopes, 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, CalcRowLabel(1));
  ok->SetName(ControlName(1));
  // Without the default-name button OK and Cancel move towards each other.
  const int shift = logic_.ButtonShift();
  buttons->Add(ok, 0, wxLEFT, shift);
  if (logic_.ShowsDefaultButton()) {
    auto* byDefault = new wxButton(this, wxID_ANY, CalcRowLabel(kIdcNewCalcRowDefault));
    byDefault->SetName(ControlName(kIdcNewCalcRowDefault));
    // This button has no standard id and its handler does not end the dialog, so the user can
    // still edit the default name before pressing OK.
    byDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      logic_.OnDefaultName();
      ShowLogic();
    });
    buttons->Add(byDefault, 0, wxLEFT, kGapMedium);
  }
  auto* cancel = new wxButton(this, wxID_CANCEL, CalcRowLabel(2));
  cancel->SetName(ControlName(2));
  // With a shift of 20, OK has 20 pixels to its left and Cancel has kGapMedium plus 20 on each
  // side.
  buttons->Add(cancel, 0, wxLEFT | wxRIGHT, kGapMedium + shift);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  ShowLogic();
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { logic_.OnNameChanged(name_->GetValue().utf8_string()); });
  // The flag passed on means item-specific: false for global, true for item-specific.
  global_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { logic_.OnScopeChosen(false); });
  itemSpecific_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { logic_.OnScopeChosen(true); });
  // The whole name is selected, so the first key typed replaces it.
  name_->SetFocus();
  name_->SelectAll();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CNewCalcRowView::ShowLogic() {
  // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so showing the logic's name does not come
  // back to it through OnNameChanged as if the user had typed it.
  name_->ChangeValue(wxString::FromUTF8(logic_.Name()));
  global_->SetValue(logic_.IsGlobal());
  itemSpecific_->SetValue(logic_.IsItemSpecific());
}

} // namespace vantrel::ui
