/*
 * Lets the planner tick schedules to merge into a target schedule. The ticks live in the check
 * combo box's model while the dialog is open and reach the CEventImportDlg only on OK, which then
 * performs the import.
 */
#include "app/ui/modeldialogs/wx/event_import_dlg_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kImportNameEdit = 1419, kScheduleList = 1352;

} // namespace

// The target name is only displayed; it is not kept as a member and OnOk never reads it.
WxEventImportDlg::WxEventImportDlg(wxWindow* parent, CScriptDoc& doc, CEventImportDlg& logic,
                                   const std::string& target)
    : CVTDialogEx(&doc, kEventImportDialogId, parent, DialogCaption(kEventImportDialogId)), logic_(logic) {
  SetName(ControlName(kEventImportDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kEventImportDialogId, kImportNameEdit)), 0,
            wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  auto* edit = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(target), wxDefaultPosition,
                              wxSize(FromDIP(240), -1), 0, wxDefaultValidator, ControlName(kImportNameEdit));
  edit->Disable(); // the schedule merged into keeps its name
  name->Add(edit, 1);
  sizer->Add(name, 0, wxEXPAND | wxALL, kGapWide);
  sizer->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kEventImportDialogId, kScheduleList)), 0,
             wxLEFT | wxRIGHT, kGapWide);
  schedules_ = new CCheckComboBox(this, kScheduleList);
  // Schedules are added in the logic's order, since OnOk uses an item's position in the box as its
  // index in the logic. Sorting or filtering here would tick the wrong schedules.
  for (const std::string& schedule : logic_.Schedules()) schedules_->Model().Add(schedule);
  schedules_->RefreshFromModel();
  schedules_->SetMinSize(wxSize(FromDIP(320), -1));
  schedules_->Enable(logic_.CanChoose());
  sizer->Add(schedules_, 0, wxEXPAND | wxALL, kGapWide);
  const auto [ok, cancel] = AddOkCancelRow(*this, kEventImportDialogId, *sizer);
  (void)cancel;
  SetSizerAndFit(sizer);
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Sends every item, ticked or not, so a tick removed after a failed attempt is also cleared in the
// logic. With the first and third of three ticked, it calls SetTicked with 0 true, 1 false and 2
// true. If ImportEvents returns false the dialog stays open with its ticks.
void WxEventImportDlg::OnOk() {
  const std::vector<CheckComboItem>& items = schedules_->Model().Items();
  for (std::size_t i = 0; i < items.size(); ++i) logic_.SetTicked(static_cast<int>(i), items[i].checked);
  if (logic_.ImportEvents()) EndModal(wxID_OK);
}

} // namespace vantrel::ui
