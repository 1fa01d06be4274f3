/*
 * Lets the user pick a start and an end value with two spin controls and shows the model's label
 * beside each. The DateRangeDialogModel held by value is the shared state: OnSpin writes both
 * spins into it and reads both labels back, on a spin step, on typing and once at construction.
 * OnOk runs OnSpin again and closes the dialog only when the model accepts the range, after which
 * the caller reads the result through Model().
 */
#include "app/ui/dialogs/wx/date_range_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

CVTDateRangeDlg::CVTDateRangeDlg(wxWindow* parent, DateRangeDialogModel model)
    : CVTDialogEx(kDateRangeDialogId, parent, DialogCaption(kDateRangeDialogId)), model_(std::move(model)) {
  SetName(ControlName(kDateRangeDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* caption = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(model_.Caption()));
  caption->SetName(ControlName(1993));
  sizer->Add(caption, 0, wxALL, 10);
  auto* grid = new wxFlexGridSizer(3, 6, 8);
  // Builds one grid row and hands the new controls back through the reference parameters, so the
  // spin and label fields are unset until both calls below have run.
  const auto row = [this, grid](int labelTextId, int spinId, int labelId, int value, wxSpinCtrl*& spin,
                                wxTextCtrl*& text) {
    auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kDateRangeDialogId, labelTextId));
    label->SetName(ControlName(labelTextId));
    grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    // The upper limit is never passed below the lower one: limits of 5 and 3 give a spin that
    // stays at 5.
    spin = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                          model_.Low(), std::max(model_.Low(), model_.High()), value);
    spin->SetName(ControlName(spinId));
    grid->Add(spin);
    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(160, -1), wxTE_READONLY);
    text->SetName(ControlName(labelId));
    grid->Add(text, 1, wxEXPAND);
  };
  row(3901, 1914, 1422, model_.Start(), start_, firstLabel_);
  row(3902, 1915, 1423, model_.End(), end_, lastLabel_);
  sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetName(ControlName(1));
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetName(ControlName(2));
  for (wxSpinCtrl* spin : {start_, end_}) {
    spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { OnSpin(); });
    spin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSpin(); });
  }
  Bind(wxEVT_BUTTON, &CVTDateRangeDlg::OnOk, this, wxID_OK);
  // Fills both labels for the initial values. It reads both spins, so it must follow both row
  // calls.
  OnSpin();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CVTDateRangeDlg::OnSpin() {
  model_.SetStart(start_->GetValue());
  model_.SetEnd(end_->GetValue());
  firstLabel_->ChangeValue(wxString::FromUTF8(model_.FirstLabel()));
  lastLabel_->ChangeValue(wxString::FromUTF8(model_.LastLabel()));
}

// Takes the spins' present values before validating. The event is not skipped, so the toolkit's
// own OK handling does not run and a refused range leaves the dialog open.
void CVTDateRangeDlg::OnOk(wxCommandEvent&) {
  OnSpin();
  if (const std::optional<std::string> refused = model_.Validate()) {
    ShowDialogMessage(this, *refused);
    start_->SetFocus();
    return;
  }
  EndModal(wxID_OK);
}

} // namespace vantrel::ui
