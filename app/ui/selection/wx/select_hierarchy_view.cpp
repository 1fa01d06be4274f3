/*
 * Shows an ordered list whose order, selection and button rules live in the logic object. Each
 * button that changes the order calls the logic first and then FillList, which rebuilds the list
 * and ends in UpdateButtons. Selecting a row goes the other way, from the list into the logic, and
 * needs only UpdateButtons. The logic is held by reference and must outlive the dialog.
 */
#include "app/ui/selection/wx/select_hierarchy_view.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kGroup = 1381;
constexpr int kMoveUp = 1235, kMoveDown = 1077, kDefault = 1374;
constexpr int kRestoreTip = 2190;

} // namespace

WxSelectHierarchyDlg::WxSelectHierarchyDlg(wxWindow* parent, CSelectHierarchyDlg& logic)
    : CVTDialogEx(kSelectHierarchyDialogId, parent, DialogCaption(kSelectHierarchyDialogId)), logic_(logic) {
  SetName(ControlName(kSelectHierarchyDialogId));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kSelectHierarchyDialogId, kGroup));
  list_ =
      new wxListBox(group->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(FromDIP(220), FromDIP(180)), 0,
                    nullptr, wxLB_SINGLE, wxDefaultValidator, ControlName(kGroup));
  group->Add(list_, 1, wxEXPAND | wxALL, 4);
  sizer->Add(group, 1, wxEXPAND | wxALL, kGapWide);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const auto add = [this, buttons](int id, int control, const wxString& label, int gapAbove) {
    auto* button = new wxButton(this, id, label);
    button->SetName(ControlName(control));
    buttons->Add(button, 0, wxEXPAND | wxTOP, gapAbove);
    return button;
  };
  add(wxID_ANY, kMoveUp, DialogLabel(kSelectHierarchyDialogId, kMoveUp), 0)
      ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        logic_.OnMoveUp();
        FillList();
      });
  add(wxID_ANY, kMoveDown, DialogLabel(kSelectHierarchyDialogId, kMoveDown), 4)
      ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        logic_.OnMoveDown();
        FillList();
      });
  // OK and Cancel get no handler here: their standard ids leave them to the dialog base class. The
  // wider gap sets them and Default apart from the move buttons.
  wxButton* ok = add(wxID_OK, 1, DialogLabel(kSelectHierarchyDialogId, 1), 3 * kGapWide);
  wxButton* byDefault = add(wxID_ANY, kDefault, DialogLabel(kSelectHierarchyDialogId, kDefault), 4);
  byDefault->SetToolTip(StringLabel(kRestoreTip));
  byDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnDefault();
    FillList();
  });
  add(wxID_CANCEL, 2, DialogLabel(kSelectHierarchyDialogId, 2), 4);
  sizer->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, kGapWide);
  // The arrows must be on before the fit, or the buttons would be measured with the shorter
  // labels.
  PrefixMoveButtons();
  SetSizerAndFit(sizer);
  ok->SetDefault();
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    logic_.OnSelChange(list_->GetSelection());
    UpdateButtons();
  });
  // The language's texts are put on the buttons when the dialog opens: the arrows go in front
  // of them again afterwards.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    // A handler bound here runs before the class's own, so a direct call could have its labels
    // overwritten; CallAfter waits until this event has been handled.
    CallAfter([this] { PrefixMoveButtons(); });
    event.Skip();
  });
  // Needs the buttons in place, since it ends by enabling or disabling them.
  FillList();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxSelectHierarchyDlg::PrefixMoveButtons() {
  // U+25B2 and U+25BC, each followed by a blank.
  if (wxWindow* up = GetDlgItem(kMoveUp))
    up->SetLabel(wxString::FromUTF8("\u25B2 ") + DialogLabel(kSelectHierarchyDialogId, kMoveUp));
  if (wxWindow* down = GetDlgItem(kMoveDown))
    down->SetLabel(wxString::FromUTF8("\u25BC ") + DialogLabel(kSelectHierarchyDialogId, kMoveDown));
}

void WxSelectHierarchyDlg::FillList() {
  list_->Clear();
  for (const ItemRef& row : logic_.Rows()) list_->Append(wxString::FromUTF8(row.text));
  // A negative index means no selection. Setting it in code sends no wxEVT_LISTBOX, so the logic
  // is not called back.
  if (logic_.Selected() >= 0) list_->SetSelection(logic_.Selected());
  UpdateButtons();
}

void WxSelectHierarchyDlg::UpdateButtons() {
  EnableDlgItem(1, logic_.OkEnabled());
  EnableDlgItem(kMoveUp, logic_.MoveUpEnabled());
  EnableDlgItem(kMoveDown, logic_.MoveDownEnabled());
  EnableDlgItem(kDefault, logic_.DefaultEnabled());
}

} // namespace vantrel::ui
