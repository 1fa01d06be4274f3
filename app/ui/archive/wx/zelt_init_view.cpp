/*
 * Asks for a number of periods, by typing or by spin button, and shows the first origin that
 * follows from it. The logic object holds the accepted number; text and spin both go through it,
 * and the read-only origin label is read back from it. Typing updates the other two controls but
 * leaves the text alone, while the spin rewrites all three. OK checks the text once more and
 * closes only if the logic takes it.
 */
#include "app/ui/archive/wx/zelt_init_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/data_exchange.h"
#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kPeriodsEdit = 1638, kPeriodsSpin = 1913, kFirstOriginEdit = 1958;

} // namespace

// The logic is taken by value and moved into the dialog, so code after the initialiser list must
// use logic_ and not the parameter.
WxZeltInitDlg::WxZeltInitDlg(wxWindow* parent, CZELTInitDlg logic)
    : CVTDialogEx(kZeltInitDialogId, parent, DialogCaption(kZeltInitDialogId)), logic_(std::move(logic)) {
  SetName(ControlName(kZeltInitDialogId));
  auto* grid = new wxFlexGridSizer(2, kGapWide / 2, kGapWide);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kZeltInitDialogId, kPeriodsEdit)), 0,
            wxALIGN_CENTRE_VERTICAL);
  auto* periodsRow = new wxBoxSizer(wxHORIZONTAL);
  periods_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(80), -1), 0,
                            wxDefaultValidator, ControlName(kPeriodsEdit));
  periodsRow->Add(periods_, 1, wxALIGN_CENTRE_VERTICAL);
  spin_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS,
                           ControlName(kPeriodsSpin));
  spin_->SetRange(0, logic_.Maximum());
  periodsRow->Add(spin_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  grid->Add(periodsRow, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kZeltInitDialogId, kFirstOriginEdit)), 0,
            wxALIGN_CENTRE_VERTICAL);
  firstOrigin_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(160), -1),
                                wxTE_READONLY, wxDefaultValidator, ControlName(kFirstOriginEdit));
  grid->Add(firstOrigin_, 1, wxEXPAND);
  periods_->SetToolTip(StringLabel(platform::kIdsSimulatedPeriodsTip));
  spin_->SetToolTip(StringLabel(platform::kIdsSimulatedPeriodsTip));
  firstOrigin_->SetToolTip(StringLabel(platform::kIdsFirstSimulatedOriginTip));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 0, wxEXPAND | wxALL, kGapWide);
  AddOkCancelRow(*this, kZeltInitDialogId, *sizer);
  SetSizerAndFit(sizer);
  periods_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnPeriodsTyped(); });
  spin_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnSpin(); });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
  // Fills the controls while the dialog is not yet marked initialised, so a text event at this
  // stage would be ignored by OnPeriodsTyped.
  ShowPeriods();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxZeltInitDlg::ShowPeriods() {
  // ChangeValue sends no text event, so showing the number does not come back as typing.
  periods_->ChangeValue(wxString::FromUTF8(FormatDdxSpinInt(logic_.Periods())));
  spin_->SetValue(logic_.Periods());
  firstOrigin_->ChangeValue(wxString::FromUTF8(logic_.FirstOriginLabel()));
}

void WxZeltInitDlg::OnPeriodsTyped() {
  if (!Initialised()) return;
  // A result means the text was refused. It is dropped here so that a half-typed entry raises no
  // message, and the spin and origin keep what they show; OnOk reports it. After an accepted text
  // the edit itself is not rewritten, which would disturb the caret while the user types.
  if (logic_.SetPeriodsText(periods_->GetValue().utf8_string(), FieldLabel(kPeriodsEdit))) return;
  spin_->SetValue(logic_.Periods());
  firstOrigin_->ChangeValue(wxString::FromUTF8(logic_.FirstOriginLabel()));
}

void WxZeltInitDlg::OnSpin() {
  logic_.SetPeriods(spin_->GetValue());
  ShowPeriods();
}

void WxZeltInitDlg::OnOk() {
  // The text is read again because a refusal during typing was silent and may still stand in the
  // edit. A refusal shows its message, returns the focus to the edit and keeps the dialog open.
  if (const std::optional<std::string> refused =
          logic_.SetPeriodsText(periods_->GetValue().utf8_string(), FieldLabel(kPeriodsEdit))) {
    ShowDialogMessage(this, *refused);
    periods_->SetFocus();
    return;
  }
  EndModal(wxID_OK);
}

} // namespace vantrel::ui
