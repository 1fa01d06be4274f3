/*
 * Puts a Bass diffusion model's automatic switch and coefficient edits on screen as a view over
 * BassSettings, which holds the field texts and decides what is enabled. A user's change goes from
 * the controls into the fields, and the settings are then asked what follows. WriteControls
 * carries the fields back to the screen and ends by refreshing the enabled states. The constructor
 * has to create the controls before it binds events or calls WriteControls, because both work
 * through the edits_ map.
 */
#include "app/ui/modeldialogs/wx/bass_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

// The coefficients: the edit, its label and the label's text.
struct Coefficient {
  int edit;
  int label;
  int text;
};
// The first column becomes the keys of edits_. ReadControls and WriteControls fetch these keys
// with at(), which throws if a row is missing.
constexpr Coefficient kCoefficients[] = {
    {kBassInnovation, 2007, 33375}, {kBassImitation, 2012, 33374}, {kBassMarket, 2000, 33352}};

} // namespace

CSettingsBassDiffusionDlg::CSettingsBassDiffusionDlg(wxWindow* parent, BassSettings& settings)
    : CVTDialogEx(&settings.Doc(), kBassDialogId, parent, DialogCaption(kBassDialogId)), settings_(settings) {
  SetName(ControlName(kBassDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  automatic_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kBassDialogId, kBassAutomatic));
  automatic_->SetName(ControlName(kBassAutomatic));
  top->Add(automatic_, 0, wxALL, 10);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  for (const Coefficient& coefficient : kCoefficients) {
    auto* label = new wxStaticText(this, wxID_ANY, StringLabel(coefficient.text));
    label->SetName(ControlName(coefficient.label));
    grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    auto* edit = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    edit->SetName(ControlName(coefficient.edit));
    grid->Add(edit);
    edits_[coefficient.edit] = edit;
  }
  top->Add(grid, 0, wxLEFT | wxRIGHT, 10);
  top->Add(SettingsButtons(*this, kBassDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  automatic_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    ReadControls();
    // The fields are read first so that the settings judge the new tick; the edits are rewritten
    // only when OnParametersChanged returns true.
    if (settings_.OnParametersChanged()) WriteControls();
  });
  for (auto& [id, edit] : edits_)
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // Typing does not rewrite the edits, which would disturb the text being entered; it
      // refreshes only the enabled states.
      ReadControls();
      UpdateControls();
    });
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CSettingsBassDiffusionDlg::ReadControls() {
  BassFields& fields = settings_.Fields();
  fields.automatic = automatic_->GetValue();
  fields.p = edits_.at(kBassInnovation)->GetValue().utf8_string();
  fields.q = edits_.at(kBassImitation)->GetValue().utf8_string();
  fields.m = edits_.at(kBassMarket)->GetValue().utf8_string();
}

void CSettingsBassDiffusionDlg::WriteControls() {
  const BassFields& fields = settings_.Fields();
  automatic_->SetValue(fields.automatic);
  // ChangeValue, unlike SetValue, sends no wxEVT_TEXT. An event here would run ReadControls while
  // the later edits still show old text, and that text would overwrite their new fields.
  edits_.at(kBassInnovation)->ChangeValue(wxString::FromUTF8(fields.p));
  edits_.at(kBassImitation)->ChangeValue(wxString::FromUTF8(fields.q));
  edits_.at(kBassMarket)->ChangeValue(wxString::FromUTF8(fields.m));
  UpdateControls();
}

void CSettingsBassDiffusionDlg::UpdateControls() {
  automatic_->Enable(settings_.IsEnabled(kBassAutomatic));
  for (auto& [id, edit] : edits_) edit->Enable(settings_.IsEnabled(id));
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

bool CSettingsBassDiffusionDlg::Apply() {
  ReadControls();
  // After a refusal the controls keep what was typed; the fields are shown again only when the
  // model was applied.
  if (!ShowRefusal(*this, settings_.ApplyModel())) return false;
  WriteControls();
  return true;
}

} // namespace vantrel::ui
