/*
 * Builds the dialog's controls, lets the logic fill them and then wires the rest of their events.
 * The radios, the labels box and the number fields are made with wxID_ANY, so the name from
 * ControlName is what carries their dialog number. Edits report to logic_.OnChange, while the
 * Apply and OK buttons share one path through Apply(), which checks the decimals before the logic
 * applies anything. A spin step writes into the decimals field, and that field's text event then
 * reports the change.
 */
#include "app/ui/graph/wx/diagnostics_settings_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kDialog = kDiagnosticsSettingsDialogId;
constexpr int kCurveGroup = 2756;
constexpr int kDecimalsLabel = 2760;
constexpr int kIdHelp = 9;

} // namespace

WxDiagnosticsSettingsDlg::WxDiagnosticsSettingsDlg(wxWindow* parent, CScriptDoc& document,
                                                   std::function<void(int helpId)> help)
    : CVTDialogEx(&document, kDialog, parent, DialogCaption(kDialog)), logic_(document, Controls()) {
  SetName(ControlName(kDialog));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kDialog, kCurveGroup));
  group->GetStaticBox()->SetName(ControlName(kCurveGroup));
  bool first = true;
  // wxRB_GROUP on the first radio alone opens the group and the four after it join, so choosing
  // one clears the others.
  for (const int id : {kIdDiagFittedErrors, kIdDiagErrorAcf, kIdDiagAcf, kIdDiagPacf, kIdDiagCumulative}) {
    auto* radio =
        new wxRadioButton(group->GetStaticBox(), wxID_ANY, DialogLabel(kDialog, id), wxDefaultPosition,
                          wxDefaultSize, first ? wxRB_GROUP : 0, wxDefaultValidator, ControlName(id));
    first = false;
    group->Add(radio, 0, wxALL, 3);
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { logic_.OnChange(); });
  }
  sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapWide);
  auto* labels = new wxCheckBox(this, wxID_ANY, DialogLabel(kDialog, kIdDiagLabels), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, ControlName(kIdDiagLabels));
  labels->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { logic_.OnChange(); });
  sizer->Add(labels, 0, wxLEFT | wxRIGHT | wxTOP, kGapWide);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kDialog, kDecimalsLabel), wxDefaultPosition,
                            wxDefaultSize, 0, ControlName(kDecimalsLabel)),
           0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapWide);
  auto* edit = new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxSize(FromDIP(60), -1), 0,
                              wxDefaultValidator, ControlName(kIdDiagDecimals));
  row->Add(edit, 0, wxALIGN_CENTRE_VERTICAL);
  auto* spin =
      new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin->SetName(ControlName(kIdDiagDecimalsSpin));
  row->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
  sizer->Add(row, 0, wxALL, kGapWide);
  auto* apply = new wxButton(this, wxID_APPLY, DialogLabel(kDialog, kIdDiagApply));
  apply->SetName(ControlName(kIdDiagApply));
  const auto [ok, cancel] = AddOkCancelRow(*this, kDialog, *sizer);
  // Apply and Help go into the sizer that already holds OK, which keeps the buttons in one row.
  ok->GetContainingSizer()->Add(apply, 0, wxLEFT, kGapWide);
  auto* helpButton = new wxButton(this, wxID_HELP, DialogLabel(kDialog, kIdHelp));
  helpButton->SetName(ControlName(kIdHelp));
  ok->GetContainingSizer()->Add(helpButton, 0, wxLEFT, kGapWide);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  // The logic fills the controls once they all exist, and before the text event of the decimals is
  // bound, so the first fill does not count as an edit of that field.
  logic_.OnInitDialog();
  // The spin starts from the decimals read, or from 0 when ReadDecimals gives no value; with 2
  // shown, one step up gives 3.
  spin->SetValue(logic_.ReadDecimals().value_or(0));
  spin->Bind(wxEVT_SPIN, [edit](wxSpinEvent& event) { edit->SetValue(std::to_string(event.GetPosition())); });
  edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { logic_.OnChange(); });
  apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { (void)Apply(); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Apply()) EndModal(wxID_OK);
  });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  helpButton->Bind(wxEVT_BUTTON, [help](wxCommandEvent&) { help(kDialog); });
  // Keys other than plain F1 go on through Skip; without it the hook would swallow them and typing
  // in the dialog would stop working.
  Bind(wxEVT_CHAR_HOOK, [help](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    help(kDialog);
  });
  if (!CenterOnMainWindow()) CentreOnParent();
}

bool WxDiagnosticsSettingsDlg::Apply() {
  int decimals = 0;
  // The number read is not passed on: the call is a gate, and OnApply runs only when the text was
  // accepted.
  if (!DdxSpinInt(true, kIdDiagDecimals, kIdDiagDecimalsSpin, decimals)) return false;
  return logic_.OnApply();
}

} // namespace vantrel::ui
