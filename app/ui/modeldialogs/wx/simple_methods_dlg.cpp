/*
 * Shows the fields held by methods_ in wx controls and lets the user edit and apply them. The
 * constructor builds and binds the controls. After that, each event copies the controls into the
 * fields with ReadControls, and then either shows the fields again with WriteControls or, while
 * the user types, just refreshes the enabled states with UpdateControls. The fields are the shared
 * state, so a handler reads the controls before it changes or shows them; otherwise the user's
 * latest input would be overwritten. Apply makes the same round trip, but leaves the controls
 * alone when the settings are refused.
 */
#include "app/ui/modeldialogs/wx/simple_methods_dlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {

// The dialog keeps a reference to methods, which must outlive it. The controls are child windows
// that wx destroys with the dialog, so the raw pointers in the members and maps own nothing.
CVerySimpleDlg::CVerySimpleDlg(wxWindow* parent, SimpleMethods& methods)
    : CVTDialogEx(&methods.Doc(), kSimpleDialogId, parent, DialogCaption(kSimpleDialogId)),
      methods_(methods) {
  SetName(ControlName(kSimpleDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  const auto labelled = [this](int id) {
    auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kSimpleDialogId, id));
    return label;
  };

  auto* average = new wxBoxSizer(wxHORIZONTAL);
  average->Add(Check(kSimpleMovingAverage), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  average->Add(labelled(kSimpleTerms), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  // The start value 3 lasts until the WriteControls call at the end of the constructor puts in the
  // stored terms.
  terms_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxSP_ARROW_KEYS,
                          1, 100, 3);
  terms_->SetName(ControlName(kSimpleTerms));
  average->Add(terms_, 0, wxRIGHT, 8);
  average->Add(Check(kSimpleAutoTerms), 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(average, 0, wxALL, 10);

  auto* saly = new wxFlexGridSizer(3, 6, 8);
  saly->Add(Check(kSimpleSaly), 0, wxALIGN_CENTRE_VERTICAL);
  // wxRB_GROUP starts a new radio group, and the next radio button created without that style
  // joins it. increment_ must therefore be created after percent_ for the two to exclude each
  // other.
  percent_ = new wxRadioButton(this, wxID_ANY, DialogLabel(kSimpleDialogId, kSimplePercent),
                               wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  percent_->SetName(ControlName(kSimplePercent));
  saly->Add(percent_, 0, wxALIGN_CENTRE_VERTICAL);
  saly->Add(Edit(kSimplePercentage, 120));
  // Fills the first of the three columns in the second row, so the increment choice lines up under
  // the percent choice and not under the check box.
  saly->AddSpacer(0);
  increment_ = new wxRadioButton(this, wxID_ANY, DialogLabel(kSimpleDialogId, kSimpleIncrement));
  increment_->SetName(ControlName(kSimpleIncrement));
  saly->Add(increment_, 0, wxALIGN_CENTRE_VERTICAL);
  saly->Add(Edit(kSimpleIncrementValue, 120));
  top->Add(saly, 0, wxLEFT | wxRIGHT, 10);

  auto* fixed = new wxBoxSizer(wxHORIZONTAL);
  fixed->Add(Check(kSimpleSetForecast), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  fixed->Add(Edit(kSimpleValue, 120), 0, wxRIGHT, 8);
  auto* after = labelled(kSimpleAfter);
  after->SetName(ControlName(kSimpleAfter));
  fixed->Add(after, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  periodLabel_ =
      new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, -1), wxTE_READONLY);
  periodLabel_->SetName(ControlName(kSimplePeriodLabel));
  fixed->Add(periodLabel_, 0, wxRIGHT, 4);
  period_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                           methods_.FirstPeriod(), methods_.LastPeriod(), methods_.Fields().period);
  period_->SetName(ControlName(kSimplePeriod));
  fixed->Add(period_);
  top->Add(fixed, 0, wxALL, 10);

  top->Add(SettingsButtons(*this, kSimpleDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL,
           10);
  SetSizerAndFit(top);

  // The loops bind just what Check and Edit have put into the maps, so a control created after
  // this point would get no handler.
  for (auto& [id, check] : checks_)
    check->Bind(wxEVT_CHECKBOX, [this, id = id](wxCommandEvent& event) {
      // Reading first gives Tick the current texts and spin values. WriteControls then shows
      // whatever Tick left in the fields, including a box it set differently.
      ReadControls();
      methods_.Tick(id, event.IsChecked());
      WriteControls();
    });
  for (wxRadioButton* radio : {percent_, increment_})
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      ReadControls();
      WriteControls();
    });
  for (auto& [id, edit] : edits_)
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // The texts are not written back here, since replacing the text during typing would disturb
      // the caret.
      ReadControls();
      UpdateControls();
    });
  for (wxSpinCtrl* spin : {terms_, period_}) {
    spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
      ReadControls();
      WriteControls();
    });
  }
  WriteControls();
  // Centring on the parent is the fallback for when there is no centring on the main window.
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Creates a check box and registers it under its id. The map entry is what gives it a click
// handler and its enabled state, and what ReadControls and WriteControls look up.
wxCheckBox* CVerySimpleDlg::Check(int id) {
  auto* check = new wxCheckBox(this, wxID_ANY, DialogLabel(kSimpleDialogId, id));
  check->SetName(ControlName(id));
  checks_[id] = check;
  return check;
}

wxTextCtrl* CVerySimpleDlg::Edit(int id, int width) {
  auto* edit = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
  edit->SetName(ControlName(id));
  edits_[id] = edit;
  return edit;
}

// The lookups use at(), which throws for an id that was never registered, so each check box and
// edit named here has to exist before the first call. Texts go into the fields as UTF-8, unparsed.
void CVerySimpleDlg::ReadControls() {
  SimpleFields& fields = methods_.Fields();
  fields.movingAverage = checks_.at(kSimpleMovingAverage)->GetValue();
  fields.autoTerms = checks_.at(kSimpleAutoTerms)->GetValue();
  fields.terms = std::to_string(terms_->GetValue());
  fields.saly = checks_.at(kSimpleSaly)->GetValue();
  fields.percent = percent_->GetValue();
  fields.percentage = edits_.at(kSimplePercentage)->GetValue().utf8_string();
  fields.increment = edits_.at(kSimpleIncrementValue)->GetValue().utf8_string();
  fields.setForecast = checks_.at(kSimpleSetForecast)->GetValue();
  fields.value = edits_.at(kSimpleValue)->GetValue().utf8_string();
  fields.period = period_->GetValue();
  (void)methods_.ReadModelFromControls();
}

void CVerySimpleDlg::WriteControls() {
  const SimpleFields& fields = methods_.Fields();
  checks_.at(kSimpleMovingAverage)->SetValue(fields.movingAverage);
  checks_.at(kSimpleAutoTerms)->SetValue(fields.autoTerms);
  checks_.at(kSimpleSaly)->SetValue(fields.saly);
  checks_.at(kSimpleSetForecast)->SetValue(fields.setForecast);
  (fields.percent ? percent_ : increment_)->SetValue(true);
  terms_->SetValue(wxString::FromUTF8(fields.terms));
  // ChangeValue sends no wxEVT_TEXT, unlike SetValue. With SetValue the text handler would run in
  // the middle of this method and read controls that are not yet all written back into the fields.
  edits_.at(kSimplePercentage)->ChangeValue(wxString::FromUTF8(fields.percentage));
  edits_.at(kSimpleIncrementValue)->ChangeValue(wxString::FromUTF8(fields.increment));
  edits_.at(kSimpleValue)->ChangeValue(wxString::FromUTF8(fields.value));
  period_->SetValue(fields.period);
  periodLabel_->ChangeValue(wxString::FromUTF8(methods_.PeriodLabel()));
  UpdateControls();
}

void CVerySimpleDlg::UpdateControls() {
  for (auto& [id, check] : checks_) check->Enable(methods_.IsEnabled(id));
  for (auto& [id, edit] : edits_) edit->Enable(methods_.IsEnabled(id));
  percent_->Enable(methods_.IsEnabled(kSimplePercent));
  increment_->Enable(methods_.IsEnabled(kSimpleIncrement));
  terms_->Enable(methods_.IsEnabled(kSimpleTerms));
  period_->Enable(methods_.IsEnabled(kSimplePeriod));
  periodLabel_->Enable(methods_.IsEnabled(kSimplePeriodLabel));
  // The button is looked up by id because the dialog keeps no pointer to it; without one the step
  // is skipped.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(methods_.CanApply());
}

// Returns false after a refusal, with the user's input still in the controls. On success the
// controls are written again, so they show the fields as ApplyModel left them.
bool CVerySimpleDlg::Apply() {
  ReadControls();
  if (!ShowRefusal(*this, methods_.ApplyModel())) return false;
  WriteControls();
  return true;
}

} // namespace vantrel::ui
