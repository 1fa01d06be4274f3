/*
 * Offers a resizable single-choice list whose rows, selection and tooltips come from the logic
 * object. The rows are filled once in the constructor; after that, selection changes go into the
 * logic, which decides whether OK is enabled. The caller reads the result from the logic through
 * Chosen, so the logic must outlive the dialog.
 */
#include "app/ui/selection/wx/select_values_view.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/selection/wx/picker_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kValuesList = 1381;

} // namespace

WxSelectValuesDlg::WxSelectValuesDlg(wxWindow* parent, CSelectValuesDlg& logic)
    : CVTDialogEx(kSelectValuesDialogId, parent, wxString::FromUTF8(logic.Title()),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kSelectValuesDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(240), FromDIP(220)), 0, nullptr,
                        wxLB_SINGLE, wxDefaultValidator, ControlName(kValuesList));
  for (const ValueRow& row : logic_.Rows()) list_->Append(wxString::FromUTF8(row.text));
  sizer->Add(list_, 1, wxEXPAND | wxALL, kGapWide);
  wxButton* ok = AddOkCancelRow(*this, kSelectValuesDialogId, *sizer).first;
  SetSizerAndFit(sizer);
  SaveInitialRect();
  // With a negative index nothing is selected and the list stays at its top; otherwise it scrolls
  // to the row the logic names.
  if (logic_.Selected() >= 0) {
    list_->SetSelection(logic_.Selected());
    list_->SetFirstItem(logic_.TopRow());
  }
  ok->Enable(logic_.OkEnabled());
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
  list_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnListMotion(event.GetPosition());
    // Skipping leaves the list its own handling of the mouse.
    event.Skip();
  });
  // Neither Enter nor Escape ends this window: a choice is confirmed or dropped by its buttons.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    // The hook sees keys before the controls do, and one that is not skipped goes no further.
    if (!CSelectValuesDlg::SwallowsKey(event.GetKeyCode())) event.Skip();
  });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxSelectValuesDlg::OnSelChange() {
  logic_.OnSelChange(list_->GetSelection());
  EnableDlgItem(1, logic_.OkEnabled());
}

void WxSelectValuesDlg::OnListMotion(const wxPoint& point) {
  const auto [row, width] = RowUnderPoint(*list_, point);
  ShowRowTip(*list_, logic_.RowTip(row, point.x, width));
}

} // namespace vantrel::ui
