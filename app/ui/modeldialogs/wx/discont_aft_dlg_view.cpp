/*
 * Lets the planner step to a period and shows that period's label beside the spin. Each change of
 * the spin goes through OnSpin into the dialog's own copy of the logic, and the label is read back
 * from there.
 */
#include "app/ui/modeldialogs/wx/discont_aft_dlg_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kLabelEdit = 2652, kSpin = 2653;

} // namespace

// The logic is taken by value, so the caller reads the result from Period(). Cancel does not reset
// that value, so the result of ShowModal has to be checked first.
WxDiscontAftDlg::WxDiscontAftDlg(wxWindow* parent, CDiscontAftDlg logic)
    : CVTDialogEx(kDiscontAftDialogId, parent, DialogCaption(kDiscontAftDialogId)), logic_(std::move(logic)) {
  SetName(ControlName(kDiscontAftDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kDiscontAftDialogId, kLabelEdit)), 0,
           wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapWide);
  label_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(140), -1),
                          wxTE_READONLY, wxDefaultValidator, ControlName(kLabelEdit));
  row->Add(label_, 1, wxALIGN_CENTRE_VERTICAL);
  // The spin steps the period; the box beside it names it.
  spin_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                         logic_.Minimum(), CDiscontAftDlg::kLastPeriod, logic_.Period(), ControlName(kSpin));
  row->Add(spin_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
  sizer->Add(row, 0, wxEXPAND | wxALL, kGapWide);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
             kGapWide);
  SetSizerAndFit(sizer);
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetName(ControlName(1));
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetName(ControlName(2));
  spin_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnSpin(); });
  // Typed digits raise text events, so the label follows the typing as well as the arrows.
  spin_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSpin(); });
  // The handlers run only on a change, so the label of the starting period is written by this
  // call.
  OnSpin();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// The period must be stored first, because PeriodLabel() is asked for the period the logic holds.
void WxDiscontAftDlg::OnSpin() {
  logic_.SetPeriod(spin_->GetValue());
  label_->ChangeValue(wxString::FromUTF8(logic_.PeriodLabel()));
}

} // namespace vantrel::ui
