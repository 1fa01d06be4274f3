/*
 * Edits exponential smoothing settings through an ExSmSettings, which holds the field values and
 * the rules on what is enabled. ReadControls copies the controls into the fields, WriteControls
 * copies them back, and UpdateControls refreshes only enabling, tips and the Apply button. Radios
 * and weights are kept in maps by dialog id, so the id arrays tie a control to its field. The
 * settings are held by reference and must outlive the dialog.
 */
#include "app/ui/modeldialogs/wx/exsm_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kSmoothingModelBox = 3001;
constexpr int kSmoothingTrendBox = 3002;
constexpr int kSeasonBox = 3003;
constexpr int kWeightsBox = 3004;
constexpr int kSmoothingEventsBox = 3005;
// The order here is the order of the rows in the weight grid; reading and writing go by id and do
// not depend on it.
constexpr int kWeightIds[] = {kExSmLevelWeight, kExSmTrendWeight, kExSmDampingWeight, kExSmSeasonWeight,
                              kExSmEventWeight};

// The position in ids is cast to the enum, so each id array must follow the order of its enum's
// values: if the third radio is ticked, i is 2 and the result is the enumerator with value 2. When
// none is ticked the present value is kept. An id without a radio makes at throw.
template <typename Enum, std::size_t N>
Enum Ticked(const std::map<int, wxRadioButton*>& radios, const std::array<int, N>& ids, Enum current) {
  for (std::size_t i = 0; i < N; ++i)
    if (radios.at(ids[i])->GetValue()) return static_cast<Enum>(i);
  return current;
}

} // namespace

CSettingsExSmDlg::CSettingsExSmDlg(wxWindow* parent, ExSmSettings& settings)
    : CVTDialogEx(&settings.Doc(), kExSmDialogId, parent, DialogCaption(kExSmDialogId)), settings_(settings) {
  SetName(ControlName(kExSmDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  groups->Add(RadioGroup(kSmoothingModelBox, kExSmFormIds.data(), kExSmFormIds.size()), 0, wxEXPAND | wxRIGHT,
              8);
  groups->Add(RadioGroup(kSmoothingTrendBox, kExSmTrendIds.data(), kExSmTrendIds.size()), 0,
              wxEXPAND | wxRIGHT, 8);
  groups->Add(RadioGroup(kSeasonBox, kExSmSeasonIds.data(), kExSmSeasonIds.size()), 0, wxEXPAND | wxRIGHT, 8);
  groups->Add(RadioGroup(kSmoothingEventsBox, kExSmEventIds.data(), kExSmEventIds.size()), 0, wxEXPAND);
  top->Add(groups, 0, wxEXPAND | wxALL, 10);
  optimise_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kExSmDialogId, kExSmOptimise));
  optimise_->SetName(ControlName(kExSmOptimise));
  top->Add(optimise_, 0, wxLEFT | wxRIGHT, 10);
  top->Add(WeightGrid(), 0, wxEXPAND | wxALL, 10);
  top->Add(SettingsButtons(*this, kExSmDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // A radio or weight change reads and then only updates the enabling. It does not call
  // WriteControls, which would replace the text under the caret while a weight is being typed.
  for (auto& [id, radio] : radios_)
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      ReadControls();
      UpdateControls();
    });
  // ReadControls does not take the check box, so its state is handed over by SetOptimise. The
  // weights are read first to keep typed text, and WriteControls then shows whatever the settings
  // made of the switch.
  optimise_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    ReadControls();
    settings_.SetOptimise(optimise_->GetValue());
    WriteControls();
  });
  for (auto& [id, edit] : weights_)
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      ReadControls();
      UpdateControls();
    });
  // Needs the filled maps, because WriteControls looks up each id with at.
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// The first button gets wxRB_GROUP, which starts a new group; without it wx would join it to the
// radios before it. The buttons are children of the static box, and the map finds them later by
// id.
wxSizer* CSettingsExSmDlg::RadioGroup(int captionId, const int* ids, std::size_t count) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kExSmDialogId, captionId));
  box->GetStaticBox()->SetName(ControlName(captionId));
  for (std::size_t i = 0; i < count; ++i) {
    auto* radio = new wxRadioButton(box->GetStaticBox(), wxID_ANY, DialogLabel(kExSmDialogId, ids[i]),
                                    wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    radio->SetName(ControlName(ids[i]));
    box->Add(radio, 0, wxALL, 3);
    radios_[ids[i]] = radio;
  }
  return box;
}

wxSizer* CSettingsExSmDlg::WeightGrid() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kExSmDialogId, kWeightsBox));
  box->GetStaticBox()->SetName(ControlName(kWeightsBox));
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  for (const int id : kWeightIds) {
    auto* label = new wxStaticText(box->GetStaticBox(), wxID_ANY, DialogLabel(kExSmDialogId, id));
    grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    auto* edit =
        new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    edit->SetName(ControlName(id));
    grid->Add(edit);
    weights_[id] = edit;
  }
  box->Add(grid, 0, wxALL, 6);
  return box;
}

// Takes all groups and weights at once, whichever control changed. The weights stay as text, so a
// half-typed number is kept as it is.
void CSettingsExSmDlg::ReadControls() {
  ExSmFields& fields = settings_.Fields();
  fields.form = Ticked(radios_, kExSmFormIds, fields.form);
  fields.trend = Ticked(radios_, kExSmTrendIds, fields.trend);
  fields.season = Ticked(radios_, kExSmSeasonIds, fields.season);
  fields.eventIndex = Ticked(radios_, kExSmEventIds, fields.eventIndex);
  fields.level = weights_.at(kExSmLevelWeight)->GetValue().utf8_string();
  fields.trendWeight = weights_.at(kExSmTrendWeight)->GetValue().utf8_string();
  fields.damping = weights_.at(kExSmDampingWeight)->GetValue().utf8_string();
  fields.seasonal = weights_.at(kExSmSeasonWeight)->GetValue().utf8_string();
  fields.events = weights_.at(kExSmEventWeight)->GetValue().utf8_string();
  // The model text the controls describe, for the Apply button; a weight out of range is
  // refused when applied.
  (void)settings_.ReadModelFromControls();
}

void CSettingsExSmDlg::WriteControls() {
  const ExSmFields& fields = settings_.Fields();
  // Ticking one radio clears the others of its group, so form, trend and season need one call
  // each. The enum value is used as the index, the reverse of Ticked.
  radios_.at(kExSmFormIds[static_cast<std::size_t>(fields.form)])->SetValue(true);
  radios_.at(kExSmTrendIds[static_cast<std::size_t>(fields.trend)])->SetValue(true);
  radios_.at(kExSmSeasonIds[static_cast<std::size_t>(fields.season)])->SetValue(true);
  for (std::size_t i = 0; i < kExSmEventIds.size(); ++i)
    radios_.at(kExSmEventIds[i])->SetValue(static_cast<std::size_t>(fields.eventIndex) == i);
  optimise_->SetValue(fields.optimise);
  const std::pair<int, const std::string*> texts[] = {{kExSmLevelWeight, &fields.level},
                                                      {kExSmTrendWeight, &fields.trendWeight},
                                                      {kExSmDampingWeight, &fields.damping},
                                                      {kExSmSeasonWeight, &fields.seasonal},
                                                      {kExSmEventWeight, &fields.events}};
  // ChangeValue raises no text event. With SetValue the first weight written would start
  // ReadControls, which would copy the old texts of the remaining edits over the fields still to
  // be shown.
  for (const auto& [id, text] : texts) weights_.at(id)->ChangeValue(wxString::FromUTF8(*text));
  UpdateControls();
}

// The settings decide by id what is enabled, so this runs after the fields are up to date.
void CSettingsExSmDlg::UpdateControls() {
  for (auto& [id, radio] : radios_) radio->Enable(settings_.IsEnabled(id));
  for (auto& [id, edit] : weights_) {
    edit->Enable(settings_.IsEnabled(id));
    edit->SetToolTip(wxString::FromUTF8(settings_.WeightTip(id)));
  }
  optimise_->Enable(settings_.IsEnabled(kExSmOptimise));
  // For any form but Custom the box is shown ticked; this changes the display only and leaves the
  // field alone.
  if (settings_.Fields().form != ExSmForm::Custom) optimise_->SetValue(true);
  // Apply is looked up by its wx id, as the button row is built elsewhere and no pointer to it is
  // kept.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

// Reads once more, so that the settings match the controls at this moment. On a refusal it returns
// false before WriteControls, leaving the planner's entries as typed; on success the controls show
// the fields as the settings now hold them.
bool CSettingsExSmDlg::Apply() {
  ReadControls();
  if (!ShowRefusal(*this, settings_.ApplyModel())) return false;
  WriteControls();
  return true;
}

} // namespace vantrel::ui
