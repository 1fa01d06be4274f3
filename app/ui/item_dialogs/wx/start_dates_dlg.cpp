#include "app/ui/item_dialogs/wx/start_dates_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

WxStartDatesDlg::WxStartDatesDlg(wxWindow* parent, CScriptDoc& doc, CStartDatesDlg& logic)
    : CVTDialogEx(&doc, kStartDatesDialogId, parent, DialogCaption(kStartDatesDialogId)), logic_(logic) {
  SetName(ControlName(kStartDatesDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* rows = new wxFlexGridSizer(3, wxSize(FromDIP(8), FromDIP(8)));
  rows->AddGrowableCol(1);
  start_ = AddPeriodRow(*rows, kStartDatesUseStart, kStartDatesStartLabel, kStartDatesStartSpin,
                        logic_.UseStart(), logic_.StartRange(), logic_.Start());
  launch_ = AddPeriodRow(*rows, kStartDatesUseLaunch, kStartDatesLaunchLabel, kStartDatesLaunchSpin,
                         logic_.UseLaunch(), logic_.LaunchRange(), logic_.Launch());
  sizer->Add(rows, 0, wxEXPAND | wxALL, kGapWide);
  const auto [ok, cancel] = AddOkCancelRow(*this, kStartDatesDialogId, *sizer);
  SetSizerAndFit(sizer);
  ok->SetDefault();

  start_.use->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_.SetUseStart(event.IsChecked());
    UpdateControls();
  });
  launch_.use->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_.SetUseLaunch(event.IsChecked());
    UpdateControls();
  });
  start_.spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    logic_.SetStart(event.GetPosition());
    UpdateControls();
  });
  launch_.spin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    logic_.SetLaunch(event.GetPosition());
    UpdateControls();
  });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
  UpdateControls();
}

WxStartDatesDlg::PeriodRow WxStartDatesDlg::AddPeriodRow(wxSizer& sizer, int useId, int labelId, int spinId,
                                                         bool on, PeriodSpan range, int value) {
  PeriodRow row;
  row.use = new wxCheckBox(this, wxID_ANY, DialogLabel(kStartDatesDialogId, useId), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, ControlName(useId));
  row.use->SetValue(on);
  sizer.Add(row.use, 0, wxALIGN_CENTRE_VERTICAL);
  row.label = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(FromDIP(110), -1),
                             wxTE_READONLY, wxDefaultValidator, ControlName(labelId));
  sizer.Add(row.label, 1, wxEXPAND | wxALIGN_CENTRE_VERTICAL);
  row.spin =
      new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  row.spin->SetName(ControlName(spinId));
  row.spin->SetRange(range.first, std::max(range.first, range.last));
  row.spin->SetValue(value);
  sizer.Add(row.spin, 0, wxALIGN_CENTRE_VERTICAL);
  return row;
}

void WxStartDatesDlg::UpdateControls() {
  if (!Initialised()) return;
  for (const auto& [row, on] :
       {std::pair{&start_, logic_.UseStart()}, std::pair{&launch_, logic_.UseLaunch()}}) {
    row->label->Enable(on);
    row->spin->Enable(on);
  }
  start_.label->ChangeValue(wxString::FromUTF8(logic_.StartLabel()));
  launch_.label->ChangeValue(wxString::FromUTF8(logic_.LaunchLabel()));
}

} // namespace vantrel::ui
