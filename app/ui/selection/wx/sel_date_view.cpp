/*
 * Lets the user step through periods and see each one's label. A spin step writes the hidden
 * number field, whose text event runs OnNumberChange; that sets the period in the logic and then
 * reads the label back.
 */
#include "app/ui/selection/wx/sel_date_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/selection/sel_number_dlg.h"
#include "app/ui/selection/wx/picker_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kDatePrompt = 2786, kLabel = 2652, kNumber = 1638, kDateSpin = 2653;

} // namespace

WxSelDateDlg::WxSelDateDlg(wxWindow* parent, CScriptDoc& doc, CSelDateDlg& logic)
    : CVTDialogEx(&doc, kSelDateDialogId, parent, DialogCaption(kSelDateDialogId)), logic_(logic) {
  SetName(ControlName(kSelDateDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.Prompt()), wxDefaultPosition,
                              wxDefaultSize, 0, ControlName(kDatePrompt)),
             0, wxLEFT | wxRIGHT | wxTOP, kGapWide);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  label_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(160), -1),
                          wxTE_READONLY, wxDefaultValidator, ControlName(kLabel));
  row->Add(label_, 1, wxALIGN_CENTRE_VERTICAL);
  number_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", logic_.Period()), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, ControlName(kNumber));
  number_->Hide();
  spin_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetName(ControlName(kDateSpin));
  // The range goes in before the value, so the period is held against the picker's limits and not
  // the control's default ones.
  spin_->SetRange(logic_.Minimum(), logic_.Maximum());
  spin_->SetValue(logic_.Period());
  row->Add(spin_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
  sizer->Add(row, 0, wxEXPAND | wxALL, kGapWide);
  wxButton* ok = AddOkCancelRow(*this, kSelDateDialogId, *sizer).first;
  SetSizerAndFit(sizer);
  ok->SetDefault();
  // ChangeValue sends no text event, unlike SetValue, which the spin handler uses because its
  // event drives the update.
  label_->ChangeValue(wxString::FromUTF8(logic_.PeriodLabel()));
  spin_->Bind(wxEVT_SPIN,
              [this](wxSpinEvent& event) { number_->SetValue(wxString::Format("%d", event.GetPosition())); });
  number_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNumberChange(); });
  // This handler doesn't skip the event, so the dialog's default OK handling stays out and the
  // logic's OnOK runs before the window closes.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnOK();
    EndModal(wxID_OK);
  });
  if (!CenterOnMainWindow()) CentreOnParent();
  // Until this call OnNumberChange returns at once, so text events during construction can't touch
  // the period.
  SetInitialised(true);
}

void WxSelDateDlg::OnNumberChange() {
  if (!Initialised()) return;
  // Text that is no whole number leaves the period as it was. Others are clamped while still long
  // long, before the cast to int: in a range of 1 to 12, 15 becomes 12. std::clamp needs a minimum
  // no greater than the maximum.
  if (const auto number = ParseWholeNumber(number_->GetValue().utf8_string()))
    logic_.SetPeriod(static_cast<int>(std::clamp<long long>(*number, logic_.Minimum(), logic_.Maximum())));
  label_->ChangeValue(wxString::FromUTF8(logic_.PeriodLabel()));
}

} // namespace vantrel::ui
