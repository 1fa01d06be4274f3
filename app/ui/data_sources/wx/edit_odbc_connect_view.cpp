/*
 * Shows a connect string for editing and leaves the decisions to the presenter in logic_. Each
 * change of the text goes to the presenter at once, so a test or OK works on what is in the edit.
 * After typing, testing and restoring, ShowOkState asks the presenter again whether OK may be
 * pressed.
 */
#include "app/ui/data_sources/wx/edit_odbc_connect_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

namespace {
constexpr int kFrame = 1993, kEdit = 1436, kTest = 2043, kRestore = 1729;
}

// The presenter is held by reference and must outlive the dialog.
CEditODBCConnectView::CEditODBCConnectView(wxWindow* parent, data::CEditODBCConnectDlg& logic)
    : CVTDialogEx(kEditOdbcConnectDialogId, parent, DialogCaption(kEditOdbcConnectDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kEditOdbcConnectDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kEditOdbcConnectDialogId, kFrame));
  frame->GetStaticBox()->SetName(ControlName(kFrame));
  // The first text is given at creation, before the change handler is bound, so it does not count
  // as an edit.
  edit_ = new wxTextCtrl(frame->GetStaticBox(), wxID_ANY, wxString::FromUTF8(logic_.EditText()),
                         wxDefaultPosition, wxSize(420, 120), wxTE_MULTILINE);
  edit_->SetName(ControlName(kEdit));
  frame->Add(edit_, 1, wxEXPAND | wxALL, 6);
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  auto* test = new wxButton(frame->GetStaticBox(), wxID_ANY, DialogLabel(kEditOdbcConnectDialogId, kTest));
  test->SetName(ControlName(kTest));
  auto* restore =
      new wxButton(frame->GetStaticBox(), wxID_ANY, DialogLabel(kEditOdbcConnectDialogId, kRestore));
  restore->SetName(ControlName(kRestore));
  tools->Add(test);
  tools->Add(restore, 0, wxLEFT, 20);
  frame->Add(tools, 0, wxALL, 6);
  sizer->Add(frame, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_ = new wxButton(this, wxID_OK, DialogLabel(kEditOdbcConnectDialogId, 1));
  ok_->SetName(ControlName(1));
  // It has no handler here: wx's standard treatment of wxID_CANCEL closes the dialog, and the
  // presenter's OnOK is not called.
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kEditOdbcConnectDialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(ok_);
  buttons->Add(cancel, 0, wxLEFT, 20);
  sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  // IncTo raises each dimension separately: a fitted size of 460 by 150 gives a minimum of 460 by
  // 180.
  wxSize smallest(400, 180);
  smallest.IncTo(GetSize());
  SetMinSize(smallest);
  edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_.OnEditChange(edit_->GetValue().utf8_string());
    ShowOkState();
  });
  test->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    std::string message;
    // A message appears only when OnTest returns true, but OK is updated either way.
    if (logic_.OnTest(&message)) ShowDialogMessage(this, message);
    ShowOkState();
  });
  restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnRestore();
    // The text is read after OnRestore has put it back. ChangeValue sends no wxEVT_TEXT, so
    // OnEditChange does not run.
    edit_->ChangeValue(wxString::FromUTF8(logic_.EditText())); // no change of the user's
    ShowOkState();
  });
  ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // When the presenter refuses, the dialog stays open with the text as typed.
    if (logic_.OnOK()) EndModal(wxID_OK);
  });
  ShowOkState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CEditODBCConnectView::ShowOkState() { ok_->Enable(logic_.IsOkEnabled()); }

} // namespace vantrel::ui
