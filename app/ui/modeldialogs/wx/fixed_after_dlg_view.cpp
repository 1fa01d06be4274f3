/*
 * Runs the form for a fixed value and a period on top of a CFixedAfterDlg that the dialog owns and
 * that holds the choice. A period change goes into the logic at once and brings back the label
 * text, while a typed value stays in its edit until a spin step or OK reads and checks it. OK
 * closes only when both the range check and the logic accept the value, and the choice can then be
 * read through Choice().
 */
#include "app/ui/modeldialogs/wx/fixed_after_dlg_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kValueEdit = 1667, kValueSpin = 3131, kPeriodSpin = 3004, kPeriodLabel = 2706;
constexpr int kValueTip = 33941;

wxStaticText* FixedAfterLabel(wxWindow* parent, int id) {
  return new wxStaticText(parent, wxID_ANY, DialogLabel(kFixedAfterDialogId, id));
}

} // namespace

WxFixedAfterDlg::WxFixedAfterDlg(wxWindow* parent, CFixedAfterDlg logic)
    : CVTDialogEx(kFixedAfterDialogId, parent, DialogCaption(kFixedAfterDialogId)), logic_(std::move(logic)) {
  SetName(ControlName(kFixedAfterDialogId));
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  grid->AddGrowableCol(1);
  grid->Add(FixedAfterLabel(this, kValueEdit), 0, wxALIGN_CENTRE_VERTICAL);
  auto* value = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(140), -1),
                               wxTE_RIGHT, wxDefaultValidator, ControlName(kValueEdit));
  value->SetToolTip(StringLabel(kValueTip));
  grid->Add(value, 1, wxEXPAND);
  auto* valueSpin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  valueSpin->SetName(ControlName(kValueSpin));
  grid->Add(valueSpin, 0, wxALIGN_CENTRE_VERTICAL);
  grid->Add(FixedAfterLabel(this, kPeriodLabel), 0, wxALIGN_CENTRE_VERTICAL);
  label_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(140), -1),
                          wxTE_READONLY, wxDefaultValidator, ControlName(kPeriodLabel));
  grid->Add(label_, 1, wxEXPAND);
  const FixedAfterRange& range = logic_.Range();
  period_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                           range.first, range.last, logic_.Choice().period, ControlName(kPeriodSpin));
  grid->Add(period_, 0, wxALIGN_CENTRE_VERTICAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxEXPAND | wxALL, kGapWide);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
             kGapWide);
  SetSizerAndFit(sizer);
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetName(ControlName(1));
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetName(ControlName(2));
  // The edit has no member: DdxDouble reaches it by kValueEdit, writing the number with false and
  // reading and checking the text with true.
  double shown = logic_.Choice().value;
  (void)DdxDouble(false, kValueEdit, shown, range.minimumValue, CFixedAfterDlg::kMaximumValue);
  // The arrows raise wxEVT_SPINCTRL and typing raises wxEVT_TEXT; without both, the label could
  // lag behind the period.
  period_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnPeriod(); });
  period_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnPeriod(); });
  // The button only gives the direction. The veto keeps its own position from moving, since the
  // number lives in the edit and the logic.
  valueSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    StepValue(1);
    event.Veto();
  });
  valueSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    StepValue(-1);
    event.Veto();
  });
  Bind(wxEVT_BUTTON, &WxFixedAfterDlg::OnOk, this, wxID_OK);
  // Fills the label for the starting period, as no event has done so yet.
  OnPeriod();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxFixedAfterDlg::OnPeriod() {
  logic_.SetPeriod(period_->GetValue());
  label_->ChangeValue(wxString::FromUTF8(logic_.PeriodLabel()));
}

// The spin steps the value by one within its range; a text that is no number is refused there.
void WxFixedAfterDlg::StepValue(int by) {
  // The logic's value is only a start; the edit's text replaces it, so a step counts from what was
  // typed. A typed 12.5 steps up to 13.5, and a step beyond a limit lands on the limit.
  double value = logic_.Choice().value;
  if (!DdxDouble(true, kValueEdit, value, logic_.Range().minimumValue, CFixedAfterDlg::kMaximumValue)) return;
  value = std::clamp(value + by, logic_.Range().minimumValue, CFixedAfterDlg::kMaximumValue);
  (void)logic_.SetValue(value);
  (void)DdxDouble(false, kValueEdit, value, logic_.Range().minimumValue, CFixedAfterDlg::kMaximumValue);
}

// A value that is no number or outside the range keeps the dialog open with the message and
// the focus on the value.
void WxFixedAfterDlg::OnOk(wxCommandEvent&) {
  // Takes the period once more, so the logic holds what the spin shows when the dialog closes.
  OnPeriod();
  double value = logic_.Choice().value;
  if (!DdxDouble(true, kValueEdit, value, logic_.Range().minimumValue, CFixedAfterDlg::kMaximumValue)) return;
  if (!logic_.SetValue(value)) return;
  EndModal(wxID_OK);
}

} // namespace vantrel::ui
