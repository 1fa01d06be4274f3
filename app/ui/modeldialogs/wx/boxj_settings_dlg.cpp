/*
 * Edits a Box-Jenkins model through BoxJSettings: radios and check boxes for the model type,
 * constant and transform, and six order edits paired with spin buttons. A change of any of them
 * reads the whole dialog into the fields, refreshes the enabled states and redraws the graph,
 * while the model itself is applied only through Apply. The controls live in maps keyed by
 * resource id, filled while the groups are built, so the groups must exist before the events are
 * bound or the fields are written.
 */
#include "app/ui/modeldialogs/wx/boxj_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/ui/dialogs/data_exchange.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kBoxJenkinsModelBox = 3001;
constexpr int kOrdersBox = 3002;
constexpr int kTransformBox = 3003;
constexpr int kConstantTip = 33943;
constexpr int kAutoTransformTip = 34048;
// Indexed like kBoxJOrderIds and kBoxJSpinIds: an edit and its spin button share the tip at the
// same position.
constexpr std::array<int, 6> kOrderTips = {34047, 34049, 34052, 34054, 34055, 34056};
constexpr std::array<int, 4> kTransformTips = {34051, 34057, 34050, 34053};
// Position links a radio to its value: the radio at index i of kBoxJTransformIds stands for
// kTransforms[i] and takes kTransformTips[i]. Reordering one of the three lists alone would make a
// radio select or explain another transform.
constexpr std::array<BoxJTransform, 4> kTransforms = {BoxJTransform::Logarithm, BoxJTransform::SquareRoot,
                                                      BoxJTransform::Inverse, BoxJTransform::None};

} // namespace

CSettingsBoxJDlg::CSettingsBoxJDlg(wxWindow* parent, BoxJSettings& settings)
    : CVTDialogEx(&settings.Doc(), kBoxJDialogId, parent, DialogCaption(kBoxJDialogId)), settings_(settings) {
  SetName(ControlName(kBoxJDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  groups->Add(ModelGroup(), 0, wxEXPAND | wxRIGHT, 8);
  groups->Add(TransformGroup(), 0, wxEXPAND);
  top->Add(groups, 0, wxEXPAND | wxALL, 10);
  top->Add(OrderGroup(), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(SettingsButtons(*this, kBoxJDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // Shared by the radios, checks and edits. The controls are read before UpdateControls because
  // the enabled states depend on the fields, and the graph comes last so that it is drawn from the
  // new values.
  const auto refresh = [this](wxCommandEvent&) {
    ReadControls();
    UpdateControls();
    settings_.RefreshGraph();
  };
  for (auto& [id, radio] : radios_) radio->Bind(wxEVT_RADIOBUTTON, refresh);
  for (auto& [id, check] : checks_) check->Bind(wxEVT_CHECKBOX, refresh);
  for (auto& [id, edit] : orders_) edit->Bind(wxEVT_TEXT, refresh);
  for (std::size_t i = 0; i < kBoxJSpinIds.size(); ++i) {
    wxTextCtrl* edit = orders_.at(kBoxJOrderIds.at(i));
    spins_.at(kBoxJSpinIds.at(i))->Bind(wxEVT_SPIN, [edit](wxSpinEvent& event) {
      // SetValue is used here because it sends wxEVT_TEXT, so a spin click runs the same refresh
      // as typing. ChangeValue would alter the number on screen without reaching the fields or the
      // graph.
      edit->SetValue(wxString::Format("%d", event.GetPosition()));
    });
  }
  // The controls show the stored fields before the first graph refresh and before the dialog is
  // marked as initialised.
  WriteControls();
  settings_.RefreshGraph();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

wxCheckBox* CSettingsBoxJDlg::AddCheck(wxWindow* parent, int id, int tip) {
  auto* check = new wxCheckBox(parent, wxID_ANY, DialogLabel(kBoxJDialogId, id));
  check->SetName(ControlName(id));
  check->SetToolTip(StringLabel(tip));
  checks_[id] = check;
  return check;
}

// The radio with first set opens a new wxRB_GROUP and those created after it join that group.
// Creation order therefore matters: the model type and the transform stay independent choices
// because each set starts with its own first radio. A tip of 0 means no tooltip.
wxRadioButton* CSettingsBoxJDlg::AddRadio(wxWindow* parent, int id, bool first, int tip) {
  auto* radio = new wxRadioButton(parent, wxID_ANY, DialogLabel(kBoxJDialogId, id), wxDefaultPosition,
                                  wxDefaultSize, first ? wxRB_GROUP : 0);
  radio->SetName(ControlName(id));
  if (tip != 0) radio->SetToolTip(StringLabel(tip));
  radios_[id] = radio;
  return radio;
}

wxSizer* CSettingsBoxJDlg::ModelGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kBoxJDialogId, kBoxJenkinsModelBox));
  wxWindow* panel = box->GetStaticBox();
  panel->SetName(ControlName(kBoxJenkinsModelBox));
  box->Add(AddRadio(panel, kBoxJAutomatic, true, 0), 0, wxALL, 3);
  box->Add(AddRadio(panel, kBoxJCustom, false, 0), 0, wxALL, 3);
  box->Add(AddCheck(panel, kBoxJConstant, kConstantTip), 0, wxALL, 3);
  return box;
}

wxSizer* CSettingsBoxJDlg::OrderGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kBoxJDialogId, kOrdersBox));
  wxWindow* panel = box->GetStaticBox();
  panel->SetName(ControlName(kOrdersBox));
  // Non-seasonal orders in the first pair of columns, seasonal ones in the second.
  auto* grid = new wxFlexGridSizer(6, 6, 8);
  for (std::size_t row = 0; row < 3; ++row) {
    // Each pass fills one grid row of six cells, a label, edit and spin button for index row and
    // again for row + 3. Row 1, for example, places orders 1 and 4 side by side.
    for (const std::size_t i : {row, row + 3}) {
      const int id = kBoxJOrderIds.at(i);
      auto* label = new wxStaticText(panel, wxID_ANY, DialogLabel(kBoxJDialogId, id));
      grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
      // The validator filters typed characters to digits, but the edit can still be empty or hold
      // a number above the spin button's range, so the text is checked again when it is read.
      auto* edit = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(48, -1), 0,
                                  wxTextValidator(wxFILTER_DIGITS));
      edit->SetName(ControlName(id));
      edit->SetToolTip(StringLabel(kOrderTips.at(i)));
      grid->Add(edit);
      auto* spin = new wxSpinButton(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
      spin->SetName(ControlName(kBoxJSpinIds.at(i)));
      spin->SetRange(0, kBoxJHighestOrder);
      spin->SetToolTip(StringLabel(kOrderTips.at(i)));
      grid->Add(spin, 0, wxALIGN_CENTRE_VERTICAL);
      orders_[id] = edit;
      spins_[kBoxJSpinIds.at(i)] = spin;
    }
  }
  box->Add(grid, 0, wxALL, 6);
  return box;
}

wxSizer* CSettingsBoxJDlg::TransformGroup() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kBoxJDialogId, kTransformBox));
  wxWindow* panel = box->GetStaticBox();
  panel->SetName(ControlName(kTransformBox));
  box->Add(AddCheck(panel, kBoxJAutoTransform, kAutoTransformTip), 0, wxALL, 3);
  for (std::size_t i = 0; i < kBoxJTransformIds.size(); ++i)
    box->Add(AddRadio(panel, kBoxJTransformIds.at(i), i == 0, kTransformTips.at(i)), 0, wxALL, 3);
  return box;
}

void CSettingsBoxJDlg::ReadControls() {
  BoxJFields& fields = settings_.Fields();
  // Two separate tests leave fields.custom as it was if neither radio is set.
  if (radios_.at(kBoxJAutomatic)->GetValue()) fields.custom = false;
  if (radios_.at(kBoxJCustom)->GetValue()) fields.custom = true;
  fields.constant = checks_.at(kBoxJConstant)->GetValue();
  fields.automaticTransform = checks_.at(kBoxJAutoTransform)->GetValue();
  // The first selected radio decides; if none is selected, the previous transform stays in the
  // fields.
  for (std::size_t i = 0; i < kTransforms.size(); ++i)
    if (radios_.at(kBoxJTransformIds.at(i))->GetValue()) {
      fields.transform = kTransforms.at(i);
      break;
    }
  // The orders are kept as text, so an entry that is not a usable number survives in the fields
  // and can be shown again unchanged.
  for (std::size_t i = 0; i < kBoxJOrderIds.size(); ++i)
    fields.orders.at(i) = orders_.at(kBoxJOrderIds.at(i))->GetValue().utf8_string();
  // The model text the controls describe, for the Apply button; an unreadable order is
  // refused when applied.
  (void)settings_.ReadModelFromControls();
}

// Brings the fields to the screen without setting off the refresh handler: the edits are filled
// with ChangeValue, which sends no text event. Otherwise the first edit written would cause a read
// of the others while they still held old values.
void CSettingsBoxJDlg::WriteControls() {
  const BoxJFields& fields = settings_.Fields();
  radios_.at(fields.custom ? kBoxJCustom : kBoxJAutomatic)->SetValue(true);
  checks_.at(kBoxJConstant)->SetValue(fields.constant);
  checks_.at(kBoxJAutoTransform)->SetValue(fields.automaticTransform);
  for (std::size_t i = 0; i < kTransforms.size(); ++i)
    radios_.at(kBoxJTransformIds.at(i))->SetValue(fields.transform == kTransforms.at(i));
  for (std::size_t i = 0; i < kBoxJOrderIds.size(); ++i) {
    const std::string& text = fields.orders.at(i);
    orders_.at(kBoxJOrderIds.at(i))->ChangeValue(wxString::FromUTF8(text));
    // The spin button needs a number although the field is text. When the text cannot be read
    // within 0 to kBoxJHighestOrder, the spin button goes to 0 while the edit keeps showing the
    // text as it is.
    const DdxOutcome read = ReadDdxSpinInt(text, SpinRange{0, kBoxJHighestOrder}, "");
    spins_.at(kBoxJSpinIds.at(i))->SetValue(read.ok ? read.integer : 0);
  }
  UpdateControls();
}

void CSettingsBoxJDlg::UpdateControls() {
  for (auto& [id, radio] : radios_) radio->Enable(settings_.IsEnabled(id));
  for (auto& [id, check] : checks_) check->Enable(settings_.IsEnabled(id));
  for (auto& [id, edit] : orders_) edit->Enable(settings_.IsEnabled(id));
  for (auto& [id, spin] : spins_) spin->Enable(settings_.IsEnabled(id));
  // The Apply button is looked up among the dialog's children by its standard id, and the test
  // tolerates a dialog without one.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

bool CSettingsBoxJDlg::Apply() {
  // Reads once more so that the model is applied from what the dialog shows now. On a refusal the
  // controls are left alone, which keeps the rejected entry in view for correction.
  ReadControls();
  if (!ShowRefusal(*this, settings_.ApplyModel())) return false;
  WriteControls();
  return true;
}

} // namespace vantrel::ui
