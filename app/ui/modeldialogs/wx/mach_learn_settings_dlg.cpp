/*
 * Shows one machine-learning definition at a time and keeps MachLearnSettings in step with the
 * form. User edits run ReadControls, which stores the form in the current definition, and then
 * UpdateControls, which asks the settings what may be enabled. Choosing another definition and
 * applying also run WriteControls, which rebuilds the form from the settings. The initialised flag
 * is off during that refill, so the selection handler ignores events from it.
 */
#include "app/ui/modeldialogs/wx/mach_learn_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/check_list_box_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kLearningDefinitionLabel = 3001;
constexpr int kLearningDescriptionLabel = 3002;
constexpr int kLearningEventsBox = 3003;
constexpr int kVariablesBox = 3004;
constexpr int kTreesBox = 3005;

// Returns the sizer and hands the new list back through `list`, which is how events_ and
// variables_ get set. The list is a child of the static box, not of the dialog.
wxSizer* BoxedList(wxWindow* parent, int boxId, CCheckListBoxEx*& list, int listId) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, DialogLabel(kMachLearnDialogId, boxId));
  box->GetStaticBox()->SetName(ControlName(boxId));
  list = new CCheckListBoxEx(box->GetStaticBox(), listId, wxSize(240, 160));
  box->Add(list, 1, wxEXPAND | wxALL, 4);
  return box;
}

} // namespace

// The three layout helpers create the controls and set their members, so they have to run before
// the Bind calls and WriteControls, which use those pointers unchecked. `settings` is kept by
// reference and must outlive the dialog.
CSettingsMachLearnDlg::CSettingsMachLearnDlg(wxWindow* parent, MachLearnSettings& settings)
    : CVTDialogEx(&settings.Doc(), kMachLearnDialogId, parent, DialogCaption(kMachLearnDialogId)),
      settings_(settings) {
  SetName(ControlName(kMachLearnDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(DefinitionRows(), 0, wxEXPAND | wxALL, 10);
  top->Add(ListColumns(), 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  autoExtend_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kMachLearnDialogId, kMlAutoExtend));
  autoExtend_->SetName(ControlName(kMlAutoExtend));
  top->Add(autoExtend_, 0, wxALL, 10);
  top->Add(TreeParameters(), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(SettingsButtons(*this, kMachLearnDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL,
           10);
  SetSizerAndFit(top);

  // The order matters: the form still belongs to the old definition, so it is stored before
  // OnDefinitionSelected may change the current one. Read afterwards, the old texts and ticks
  // would land in the newly chosen definition.
  definitions_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (!Initialised()) return;
    ReadControls();
    settings_.OnDefinitionSelected(event.GetInt());
    WriteControls();
  });
  // Needs no check of the initialised flag: WriteControls fills the text with ChangeValue, which
  // sends no wxEVT_TEXT.
  description_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    ReadControls();
    UpdateControls();
  });
  for (CCheckListBoxEx* list : {events_, variables_})
    list->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) {
      ReadControls();
      UpdateControls();
    });
  for (wxCheckBox* check : {autoExtend_, autoParameters_})
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      ReadControls();
      UpdateControls();
    });
  for (wxSpinCtrl* spin : {depth_, trees_})
    spin->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
      ReadControls();
      UpdateControls();
    });
  // WriteControls leaves the initialised flag as it found it, so the selection handler starts
  // working only with the SetInitialised(true) at the end.
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

wxSizer* CSettingsMachLearnDlg::DefinitionRows() {
  auto* rows = new wxFlexGridSizer(2, 6, 8);
  rows->AddGrowableCol(1);
  for (const int id : {kLearningDefinitionLabel, kLearningDescriptionLabel}) {
    auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kMachLearnDialogId, id));
    label->SetName(ControlName(id));
    // The two flags come from different wx enums, hence the casts to int for a common type. The
    // border of 2 acts only with wxTOP, so it lowers the description label towards the first text
    // line and leaves the centred one alone.
    rows->Add(label, 0, id == kLearningDefinitionLabel ? int{wxALIGN_CENTRE_VERTICAL} : int{wxTOP}, 2);
    if (id == kLearningDefinitionLabel) {
      definitions_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(260, -1));
      definitions_->SetName(ControlName(kMlDefinitionList));
      rows->Add(definitions_, 1, wxEXPAND);
    } else {
      description_ =
          new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 54), wxTE_MULTILINE);
      description_->SetName(ControlName(kMlDescription));
      rows->Add(description_, 1, wxEXPAND);
    }
  }
  return rows;
}

wxSizer* CSettingsMachLearnDlg::ListColumns() {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(BoxedList(this, kLearningEventsBox, events_, kMlEventList), 1, wxEXPAND | wxRIGHT, 8);
  columns->Add(BoxedList(this, kVariablesBox, variables_, kMlVariableList), 1, wxEXPAND);
  return columns;
}

wxSizer* CSettingsMachLearnDlg::TreeParameters() {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kMachLearnDialogId, kTreesBox));
  wxWindow* frame = box->GetStaticBox();
  frame->SetName(ControlName(kTreesBox));
  autoParameters_ = new wxCheckBox(frame, wxID_ANY, DialogLabel(kMachLearnDialogId, kMlAutoParameters));
  autoParameters_->SetName(ControlName(kMlAutoParameters));
  box->Add(autoParameters_, 0, wxALL, 4);
  depth_ = new wxSpinCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxSP_ARROW_KEYS,
                          0, kMlDepthMaximum);
  depth_->SetName(ControlName(kMlDepth));
  trees_ = new wxSpinCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxSP_ARROW_KEYS,
                          0, kMlTreesMaximum);
  trees_->SetName(ControlName(kMlTrees));
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  // Pairs each label with its spin; both spins must exist by now, as their pointers are copied
  // into the list here.
  for (const auto& [labelId, spin] : {std::pair{kMlDepthLabel, depth_}, std::pair{kMlTreesLabel, trees_}}) {
    auto* label = new wxStaticText(frame, wxID_ANY, DialogLabel(kMachLearnDialogId, labelId));
    label->SetName(ControlName(labelId));
    grid->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(spin);
  }
  box->Add(grid, 0, wxALL, 4);
  return box;
}

// Stores the whole form, whichever control changed, in the definition that is current at the time
// of the call. The tick boxes become 1 or 0, and both check lists are handed over together.
void CSettingsMachLearnDlg::ReadControls() {
  MLModelDef& definition = settings_.Definition();
  definition.description = description_->GetValue().utf8_string();
  definition.AutoExtend = autoExtend_->GetValue() ? 1 : 0;
  definition.Optimize = autoParameters_->GetValue() ? 1 : 0;
  definition.MaxDepth = depth_->GetValue();
  definition.Iterations = trees_->GetValue();
  settings_.SetTicked(events_->Entries(), variables_->Entries());
}

// The list of definitions is rebuilt too, because selecting or applying may have changed its
// entries or its selection.
void CSettingsMachLearnDlg::WriteControls() {
  // Remembered and put back rather than set to true: the constructor calls this before the dialog
  // counts as initialised, the handlers call it afterwards.
  const bool initialised = Initialised();
  SetInitialised(false);
  const ComboList& combo = settings_.DefinitionList();
  definitions_->Clear();
  for (const ListEntry& entry : combo.entries) definitions_->Append(wxString::FromUTF8(entry.text));
  definitions_->SetSelection(combo.selection);
  const MLModelDef& definition = settings_.Definition();
  description_->ChangeValue(wxString::FromUTF8(definition.description));
  events_->SetEntries(settings_.EventList().entries, settings_.EventList().tips);
  variables_->SetEntries(settings_.VariableList().entries, settings_.VariableList().tips);
  autoExtend_->SetValue(definition.AutoExtend != 0);
  autoParameters_->SetValue(definition.Optimize != 0);
  depth_->SetValue(definition.MaxDepth);
  trees_->SetValue(definition.Iterations);
  SetInitialised(initialised);
  // Enabling depends on the values just shown, so it comes last.
  UpdateControls();
}

// Asks the settings, not the controls, so ReadControls has to come first after an edit. Apply is
// disabled when the settings cannot be applied; OK is not touched here.
void CSettingsMachLearnDlg::UpdateControls() {
  for (const int id : {kMlDepthLabel, kMlDepth, kMlTreesLabel, kMlTrees})
    if (wxWindow* control = GetDlgItem(id)) control->Enable(settings_.IsEnabled(id));
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

bool CSettingsMachLearnDlg::Apply() {
  ReadControls();
  // The wait cursor lasts only for ApplyDefinition and is gone before the form is refilled.
  const bool applied = UnderWaitCursor([this] { return settings_.ApplyDefinition(); });
  // Runs after a failure as well, so the form shows what the settings hold then. The result
  // decides whether OK closes the dialog.
  WriteControls();
  return applied;
}

} // namespace vantrel::ui
