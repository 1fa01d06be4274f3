/*
 * Edits the name and description held by a CEventEditDlg. Each change of text goes straight to the
 * logic, so OK has nothing to collect and only asks whether the logic accepts. The window closes
 * with wxID_OK on acceptance and otherwise stays open on the name.
 */
#include "app/ui/modeldialogs/wx/event_edit_dlg_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kEventNameEdit = 1419, kEventDescriptionEdit = 1388;

} // namespace

WxEventEditDlg::WxEventEditDlg(wxWindow* parent, CScriptDoc& doc, CEventEditDlg& logic)
    : CVTDialogEx(&doc, kEventEditDialogId, parent, DialogCaption(kEventEditDialogId)), logic_(logic) {
  SetName(ControlName(kEventEditDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(2, 6, kGapWide);
  fields->AddGrowableCol(1);
  // Adds one label and edit pair, filling one row of the two-column grid, and returns the edit so
  // that the constructor can keep it.
  const auto field = [this, fields](int id, const std::string& text) {
    fields->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kEventEditDialogId, id)), 0,
                wxALIGN_CENTRE_VERTICAL);
    auto* edit = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                                wxSize(FromDIP(280), -1), 0, wxDefaultValidator, ControlName(id));
    fields->Add(edit, 1, wxEXPAND);
    return edit;
  };
  name_ = field(kEventNameEdit, logic_.Name());
  description_ = field(kEventDescriptionEdit, logic_.Description());
  name_->Enable(logic_.NameEnabled());
  sizer->Add(fields, 0, wxEXPAND | wxALL, kGapWide);
  const auto [ok, cancel] = AddOkCancelRow(*this, kEventEditDialogId, *sizer);
  (void)cancel;
  SetSizerAndFit(sizer);
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  // Bound after the edits have their starting text, so the logic hears only of later changes.
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { logic_.SetName(name_->GetValue().utf8_string()); });
  description_->Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { logic_.SetDescription(description_->GetValue().utf8_string()); });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Only an accepted entry ends the dialog with wxID_OK; callers may therefore take that result as
// the logic's consent.
void WxEventEditDlg::OnOk() {
  if (logic_.Ok()) {
    EndModal(wxID_OK);
    return;
  }
  // The name as the logic left it (trimmed, prefixed), kept for correction.
  name_->ChangeValue(wxString::FromUTF8(logic_.Name()));
  // ChangeValue above raises no text event, so the logic's own name is not sent back to it through
  // SetName. The focus returns to the name for another try.
  name_->SetFocus();
}

} // namespace vantrel::ui
