/*
 * Builds a modal number entry from a text field with an up-down beside it, and passes the typed
 * text to the logic object on OK. The two controls are linked one way: a step of the up-down
 * rewrites the text, while typing does not move the up-down. Value, limits and parsing come from
 * the logic, held by reference, so it must outlive the dialog.
 */
#include "app/ui/selection/wx/sel_number_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/selection/wx/picker_controls.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kNumberPrompt = 2786, kEdit = 2787, kNumberSpin = 2788;

} // namespace

WxSelNumberDlg::WxSelNumberDlg(wxWindow* parent, CSelNumberDlg& logic)
    : CVTDialogEx(kSelNumberDialogId, parent, DialogCaption(kSelNumberDialogId)), logic_(logic) {
  SetName(ControlName(kSelNumberDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* prompt = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.Prompt()), wxDefaultPosition,
                                  wxDefaultSize, 0, ControlName(kNumberPrompt));
  sizer->Add(prompt, 0, wxLEFT | wxRIGHT | wxTOP, kGapWide);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  edit_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", logic_.Value()), wxDefaultPosition,
                         wxSize(FromDIP(120), -1), 0, wxDefaultValidator, ControlName(kEdit));
  row->Add(edit_, 1, wxALIGN_CENTRE_VERTICAL);
  spin_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin_->SetName(ControlName(kNumberSpin));
  // The upper bound is raised to the minimum when it lies below it: a minimum of 5 with a maximum
  // of 3 gives the range 5 to 5.
  spin_->SetRange(logic_.Minimum(), std::max(logic_.Minimum(), logic_.Maximum()));
  spin_->SetValue(logic_.Clamp(logic_.Value()));
  row->Add(spin_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4);
  sizer->Add(row, 0, wxEXPAND | wxALL, kGapWide);
  const auto [ok, cancel] = AddOkCancelRow(*this, kSelNumberDialogId, *sizer);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  spin_->Bind(wxEVT_SPIN,
              [this](wxSpinEvent& event) { edit_->SetValue(wxString::Format("%d", event.GetPosition())); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnCancel();
    EndModal(wxID_CANCEL);
  });
  // Closing the window counts as Cancel, so the logic hears of either way out.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    logic_.OnCancel();
    EndModal(wxID_CANCEL);
  });
  edit_->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// A refused text keeps the dialog open: the message names both limits, then the whole text is
// selected so that typing replaces it.
void WxSelNumberDlg::OnOk() {
  if (!logic_.OnOK(edit_->GetValue().utf8_string())) {
    ShowDialogMessage(this, platform::FormatStringText(
                                platform::kIdsSelectionNotAWholeNumber,
                                {std::to_string(logic_.Minimum()), std::to_string(logic_.Maximum())}));
    edit_->SetFocus();
    edit_->SelectAll();
    return;
  }
  EndModal(wxID_OK);
}

} // namespace vantrel::ui
