/*
 * Builds the modal window that picks which override rows to delete, and registers the command that
 * opens it. The logic object holds all the state: each radio or list event is written to it first,
 * and ShowCount then reads back the count text and whether OK is available. The window keeps only
 * a reference to the logic, so the logic must outlive it.
 */
#include "app/ui/override/wx/delete_overrides_view.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/document/editing/override_deletion.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

wxString DeleteLabel(int control) { return DialogLabel(kDeleteOverridesDialogId, control); }

} // namespace

CDeleteOverridesView::CDeleteOverridesView(wxWindow* parent, CDeleteOverridesDlg& logic)
    : CVTDialogEx(kDeleteOverridesDialogId, parent, DialogCaption(kDeleteOverridesDialogId)), logic_(logic) {
  SetName(ControlName(kDeleteOverridesDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* items = new wxStaticBoxSizer(wxVERTICAL, this, DeleteLabel(kIdcDeleteItemsGroup));
  auto* thisItem = new wxRadioButton(items->GetStaticBox(), wxID_ANY, DeleteLabel(kIdcDeleteThisItem),
                                     wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  thisItem->SetName(ControlName(kIdcDeleteThisItem));
  auto* descendants =
      new wxRadioButton(items->GetStaticBox(), wxID_ANY, DeleteLabel(kIdcDeleteWithDescendants));
  descendants->SetName(ControlName(kIdcDeleteWithDescendants));
  thisItem->SetValue(!logic_.WithDescendants());
  descendants->SetValue(logic_.WithDescendants());
  items->Add(thisItem, 0, wxALL, 4);
  items->Add(descendants, 0, wxALL, 4);
  sizer->Add(items, 0, wxEXPAND | wxALL, 10);
  auto* rowsBox = new wxStaticBoxSizer(wxVERTICAL, this, DeleteLabel(kIdcDeleteRows));
  rows_ = new wxListBox(rowsBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(320, 160), 0, nullptr,
                        wxLB_MULTIPLE);
  rows_->SetName(ControlName(kIdcDeleteRows));
  // A row's list index is also its index in Entries(), and IsChosen, OnChooseRow and TipOf are all
  // called with that number. The list must therefore stay unsorted and in the order of Entries().
  for (std::size_t i = 0; i < logic_.Entries().size(); ++i) {
    rows_->Append(wxString::FromUTF8(logic_.Entries()[i]));
    if (logic_.IsChosen(static_cast<int>(i))) rows_->SetSelection(static_cast<int>(i));
  }
  rows_->Enable(logic_.RowsEnabled());
  rowsBox->Add(rows_, 1, wxEXPAND | wxALL, 4);
  sizer->Add(rowsBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  count_ = new wxStaticText(this, wxID_ANY, wxString());
  count_->SetName(ControlName(kIdcDeleteCount));
  sizer->Add(count_, 0, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_ = new wxButton(this, wxID_OK, DeleteLabel(1));
  ok_->SetName(ControlName(1));
  auto* cancel = new wxButton(this, wxID_CANCEL, DeleteLabel(2));
  cancel->SetName(ControlName(2));
  buttons->Add(ok_);
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  // ShowCount writes to both count_ and ok_, so it can run only once both exist.
  ShowCount();
  thisItem->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    logic_.OnWithDescendants(false);
    ShowCount();
  });
  descendants->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    logic_.OnWithDescendants(true);
    ShowCount();
  });
  // The state of every row is sent again, not just that of the row the event names, so the logic
  // matches the list however many rows changed. With rows 0 and 2 of three selected, the calls are
  // (0, true), (1, false), (2, true).
  rows_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    for (unsigned i = 0; i < rows_->GetCount(); ++i)
      logic_.OnChooseRow(static_cast<int>(i), rows_->IsSelected(static_cast<int>(i)));
    ShowCount();
  });
  rows_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    event.Skip();
    const int hit = rows_->HitTest(event.GetPosition());
    const wxString tip = hit == wxNOT_FOUND ? wxString() : wxString::FromUTF8(logic_.TipOf(hit));
    // The tip is set only when its text differs, so that moving within one row does not set it
    // again on each motion event. Off the rows the text is empty, which clears the tip.
    if (rows_->GetToolTipText() != tip) rows_->SetToolTip(tip);
  });
  // OK asks and deletes; the window closes after the question whatever the answer.
  ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    (void)logic_.OnOK();
    // The event is not skipped, so the dialog's standard OK handling does not run as well and the
    // window is closed just once, here.
    EndModal(wxID_OK);
  });
  // Centring depends on the window's size, so it follows SetSizerAndFit.
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CDeleteOverridesView::ShowCount() {
  count_->SetLabel(wxString::FromUTF8(logic_.CountText()));
  ok_->Enable(logic_.OkEnabled());
}

void RegisterDeleteOverridesCommand(CommandRegistry& registry, std::function<CScriptDoc*()> document,
                                    std::function<wxWindow*()> parent) {
  registry.Register(
      CommandTarget::Frame, kIdDeleteOverridesCustom,
      [document, parent](const CommandMessage&) {
        // The document is asked for at each run, not at registration, so the command acts on the
        // one current at that moment.
        CScriptDoc* doc = document();
        if (doc == nullptr) return;
        CDeleteOverridesDlg logic(*doc, OverrideRowChoices(*doc));
        CDeleteOverridesView dialog(parent(), logic);
        dialog.ShowModal();
      },
      [document] {
        CScriptDoc* doc = document();
        // The null test must stay first, as it keeps the null pointer from being dereferenced for
        // OnUpdateDeleteOverrides.
        return EnabledIf(doc != nullptr && OnUpdateDeleteOverrides(*doc),
                         platform::GetResourceString(platform::kIdsReasonNoOverridesToDelete));
      });
}

} // namespace vantrel::ui
