/*
 * Shows a prompt and one text entry over a CEditTextDlg, which owns the text. Typing passes each
 * change to the logic at once, while the default button works the other way: the logic changes
 * first and the entry is refilled from it. The window keeps no result of its own, so the caller
 * must check how ShowModal ended and keep the logic alive while the window exists.
 */
#include "app/ui/dialogs/wx/edit_text_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

CEditTextView::CEditTextView(wxWindow* parent, CEditTextDlg& logic)
    : CVTDialogEx(kEditTextDialogId, parent, DialogCaption(kEditTextDialogId)), logic_(logic) {
  SetName(ControlName(kEditTextDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* prompt = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.Prompt()));
  prompt->SetName(ControlName(1993));
  sizer->Add(prompt, 0, wxALL, 10);
  entry_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.Text()), wxDefaultPosition,
                          wxSize(320, -1), logic_.IsMasked() ? wxTE_PASSWORD : 0);
  entry_->SetName(ControlName(1436));
  sizer->Add(entry_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kEditTextDialogId, 1));
  ok->SetName(ControlName(1));
  buttons->Add(ok);
  if (logic_.ShowsDefaultButton()) {
    auto* byDefault = new wxButton(this, wxID_ANY, DialogLabel(kEditTextDialogId, 1374));
    byDefault->SetName(ControlName(1374));
    byDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      logic_.OnDefaultText();
      // ChangeValue sends no wxEVT_TEXT, so the refill does not come back through OnTextChanged as
      // if the user had typed it.
      entry_->ChangeValue(wxString::FromUTF8(logic_.Text()));
    });
    buttons->Add(byDefault, 0, wxLEFT, 8);
  }
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kEditTextDialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  // Bound after the entry was created with its initial text, so only later changes reach the
  // logic.
  entry_->Bind(wxEVT_TEXT,
               [this](wxCommandEvent&) { logic_.OnTextChanged(entry_->GetValue().utf8_string()); });
  entry_->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

} // namespace vantrel::ui
