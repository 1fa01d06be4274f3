/*
 * Connects the widgets of the regression settings to a settings object that holds the definition
 * and makes the decisions. Most actions follow one cycle: ReadControls copies the widgets into the
 * settings, a settings method does the work, and WriteControls shows the result. The initialised
 * flag is lowered while controls are being written, so that handlers which test it ignore events
 * raised by the refill. The three lists offer context menus whose commands all pass through
 * RunCommand. The pickers at the top are separate from this cycle and ask for a number or a period
 * in a modal dialog.
 */
#include "app/ui/modeldialogs/wx/dyn_regr_settings_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/check_list_box_ex.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"
#include "app/ui/selection/sel_date_dlg.h"
#include "app/ui/selection/sel_number_dlg.h"
#include "app/ui/selection/wx/sel_date_view.h"
#include "app/ui/selection/wx/sel_number_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kRegressionDefinitionLabel = 3001;
constexpr int kRegressionDescriptionLabel = 3002;
constexpr int kRegressionModelBox = 3003;
constexpr int kExplanatoryBox = 3004;
constexpr int kSystemBox = 3005;

wxString Tip(int stringId) { return wxString::FromUTF8(platform::GetResourceString(stringId)); }

// Controls placed in this sizer are created as children of GetStaticBox(), not of the dialog,
// which is why callers pass that window as parent.
wxStaticBoxSizer* Box(wxWindow* parent, int boxId) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, DialogLabel(kDynRegrDialogId, boxId));
  box->GetStaticBox()->SetName(ControlName(boxId));
  return box;
}

// Replaces the entries but keeps the selection by position, not by text. The list is frozen
// meanwhile so that it does not repaint for each entry.
void FillTextList(wxListBox& list, const std::vector<std::string>& texts) {
  wxArrayInt selected;
  list.GetSelections(selected);
  list.Freeze();
  list.Clear();
  for (const std::string& text : texts) list.Append(wxString::FromUTF8(text));
  // Positions past the new end are dropped: with 1 and 4 selected and three new texts, only 1 is
  // selected again.
  for (const int index : selected)
    if (index < static_cast<int>(texts.size())) list.SetSelection(index);
  list.Thaw();
}

} // namespace

// The parent is a function, not a window, so it is looked up anew each time a picker opens.
WxTermPickers::WxTermPickers(CScriptDoc& doc, std::function<wxWindow*()> parent)
    : doc_(doc), parent_(std::move(parent)) {}

// An empty result means the dialog was left without OK, which the caller can thus tell apart from
// confirming the starting number.
std::optional<int> WxTermPickers::ChooseNumber(const std::string& prompt, int minimum, int maximum,
                                               int start) {
  int value = start;
  CSelNumberDlg logic(prompt, value, minimum, maximum, start);
  WxSelNumberDlg dialog(parent_(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return value;
}

// Follows the same contract as ChooseNumber, but needs the document for both the logic and the
// view.
std::optional<int> WxTermPickers::ChoosePeriod(const std::string& prompt, int minimum, int maximum,
                                               int start) {
  int value = start;
  CSelDateDlg logic(doc_, prompt, minimum, maximum, value);
  WxSelDateDlg dialog(parent_(), doc_, logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return value;
}

// The three layout methods create the controls that BindHandlers and WriteControls use, so they
// have to run first.
CSettingsDynRegrDlg::CSettingsDynRegrDlg(wxWindow* parent, DynRegrSettings& settings)
    : CVTDialogEx(&settings.Doc(), kDynRegrDialogId, parent, DialogCaption(kDynRegrDialogId)),
      settings_(settings) {
  SetName(ControlName(kDynRegrDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(DefinitionRows(), 0, wxEXPAND | wxALL, 10);
  top->Add(ListColumns(), 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(SwitchRow(), 0, wxEXPAND | wxALL, 10);
  top->Add(SettingsButtons(*this, kDynRegrDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL,
           10);
  SetSizerAndFit(top);
  BindHandlers();
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  // Raised last, so that handlers which test the flag act only on a filled dialog.
  SetInitialised(true);
}

wxSizer* CSettingsDynRegrDlg::DefinitionRows() {
  auto* rows = new wxFlexGridSizer(2, 6, 8);
  rows->AddGrowableCol(1);
  const auto label = [this, rows](int id, int flags) {
    auto* text = new wxStaticText(this, wxID_ANY, DialogLabel(kDynRegrDialogId, id));
    text->SetName(ControlName(id));
    rows->Add(text, 0, flags, 2);
  };
  label(kRegressionDefinitionLabel, wxALIGN_CENTRE_VERTICAL);
  definitions_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(280, -1));
  definitions_->SetName(ControlName(kDrDefinitionList));
  rows->Add(definitions_, 1, wxEXPAND);
  label(kRegressionDescriptionLabel, wxTOP);
  description_ =
      new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 48), wxTE_MULTILINE);
  description_->SetName(ControlName(kDrDescription));
  rows->Add(description_, 1, wxEXPAND);
  return rows;
}

// Builds the three lists side by side; each column has the same stretch factor and so shares extra
// width equally.
wxSizer* CSettingsDynRegrDlg::ListColumns() {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  wxStaticBoxSizer* modelBox = Box(this, kRegressionModelBox);
  model_ = new CCheckListBoxEx(modelBox->GetStaticBox(), kDrModelList, wxSize(250, 240));
  modelBox->Add(model_, 1, wxEXPAND | wxALL, 4);
  columns->Add(modelBox, 1, wxEXPAND | wxRIGHT, 8);

  wxStaticBoxSizer* explanatoryBox = Box(this, kExplanatoryBox);
  explanatory_ = new wxListBox(explanatoryBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(200, 210),
                               0, nullptr, wxLB_EXTENDED);
  explanatory_->SetName(ControlName(kDrExplanatoryList));
  explanatory_->SetToolTip(Tip(platform::kIdsRegressionOptimizeTip));
  explanatoryBox->Add(explanatory_, 1, wxEXPAND | wxALL, 4);
  autoExtend_ =
      new wxCheckBox(explanatoryBox->GetStaticBox(), wxID_ANY, DialogLabel(kDynRegrDialogId, kDrAutoExtend));
  autoExtend_->SetName(ControlName(kDrAutoExtend));
  autoExtend_->SetToolTip(Tip(platform::kIdsRegressionExtendTip));
  explanatoryBox->Add(autoExtend_, 0, wxALL, 4);
  columns->Add(explanatoryBox, 1, wxEXPAND | wxRIGHT, 8);

  wxStaticBoxSizer* systemBox = Box(this, kSystemBox);
  system_ = new wxListBox(systemBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(170, 240), 0,
                          nullptr, wxLB_SINGLE);
  system_->SetName(ControlName(kDrSystemList));
  systemBox->Add(system_, 1, wxEXPAND | wxALL, 4);
  columns->Add(systemBox, 1, wxEXPAND);
  return columns;
}

wxSizer* CSettingsDynRegrDlg::SwitchRow() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  automatic_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kDynRegrDialogId, kDrAutomaticDynamics));
  automatic_->SetName(ControlName(kDrAutomaticDynamics));
  automatic_->SetToolTip(Tip(platform::kIdsRegressionAutomaticTip));
  optimize_ = new wxButton(this, wxID_ANY, DialogLabel(kDynRegrDialogId, kDrOptimizeDynamics));
  optimize_->SetName(ControlName(kDrOptimizeDynamics));
  optimize_->SetToolTip(Tip(platform::kIdsRegressionOptimizeTip));
  row->Add(automatic_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 16);
  row->Add(optimize_, 0, wxALIGN_CENTRE_VERTICAL);
  return row;
}

void CSettingsDynRegrDlg::BindHandlers() {
  // Reads the controls before switching, so that edits to the definition shown so far reach the
  // settings before the widgets are overwritten. It does not use Handle because the chosen
  // position has to be passed along.
  definitions_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    if (!Initialised()) return;
    ReadControls();
    settings_.OnDefinitionSelected(event.GetInt());
    WriteControls();
  });
  description_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Handle(&DynRegrSettings::OnDefinitionChanged); });
  model_->Bind(wxEVT_CHECKLISTBOX,
               [this](wxCommandEvent&) { Handle(&DynRegrSettings::OnDefinitionChanged); });
  autoExtend_->Bind(wxEVT_CHECKBOX,
                    [this](wxCommandEvent&) { Handle(&DynRegrSettings::OnDefinitionChanged); });
  automatic_->Bind(wxEVT_CHECKBOX,
                   [this](wxCommandEvent&) { Handle(&DynRegrSettings::OnAutomaticDynamics); });
  // The controls are rewritten whatever the optimisation returns, since the result is not looked
  // at here.
  optimize_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (!Initialised()) return;
    ReadControls();
    (void)UnderWaitCursor([this] { return settings_.OnOptimizeDynamics(); });
    WriteControls();
  });
  // A double click runs the same command as the menu, so both ways add the whole selection.
  explanatory_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RunCommand(kDrAddExplanatory); });
  // Passes false where the kDrAddAllPeriods command passes true; otherwise the two ways of adding
  // are the same.
  system_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    ReadControls();
    settings_.AddSystemVariable(system_->GetSelection(), false);
    WriteControls();
  });
  explanatory_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnListTip(*explanatory_, event); });
  system_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnListTip(*system_, event); });
  model_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnModelMenu(); });
  explanatory_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnExplanatoryMenu(); });
  system_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnSystemMenu(); });
}

// Runs one full cycle around a settings method that takes no arguments. Without the check at the
// start, events raised while the controls are being filled would read half-written widgets back
// into the settings.
void CSettingsDynRegrDlg::Handle(void (DynRegrSettings::*handler)()) {
  if (!Initialised()) return;
  ReadControls();
  (settings_.*handler)();
  WriteControls();
}

// The event is skipped first so that the list still gets its normal mouse handling.
void CSettingsDynRegrDlg::OnListTip(wxListBox& list, wxMouseEvent& event) {
  event.Skip();
  const int entry = list.HitTest(event.GetPosition());
  std::string tip;
  if (entry != wxNOT_FOUND) {
    const wxString text = list.GetString(static_cast<unsigned>(entry));
    // Only over the entry's text, not the blank part of the row.
    if (event.GetPosition().x < list.GetTextExtent(text).GetWidth())
      tip = settings_.VariableTip(text.utf8_string());
  }
  // Sets the tooltip only when its text changes, because motion events arrive in quick succession.
  // Off the entries the text is empty, which clears the previous tip.
  if (list.GetToolTipText().utf8_string() != tip) list.SetToolTip(wxString::FromUTF8(tip));
}

void CSettingsDynRegrDlg::OnModelMenu() {
  if (!model_->IsEnabled()) return;
  ReadControls();
  // The pointer position is in screen coordinates and HitTest expects those of the list.
  const int hot = model_->HitTest(model_->ScreenToClient(wxGetMousePosition()));
  // This menu also opens over the blank part of the list, and -1 then tells the settings that no
  // entry was hit.
  const MenuModel menu = settings_.ModelListMenu(hot == wxNOT_FOUND ? -1 : hot);
  const std::unique_ptr<wxMenu> popup = BuildWxMenu(menu);
  // A menu closed without a choice returns wxID_NONE, which is negative and is dropped by
  // RunCommand.
  RunCommand(model_->GetPopupMenuSelectionFromUser(*popup));
}

void CSettingsDynRegrDlg::OnExplanatoryMenu() {
  wxArrayInt selected;
  const int at = explanatory_->HitTest(explanatory_->ScreenToClient(wxGetMousePosition()));
  // The menu needs an enabled list, at least one selected entry and the pointer over some entry; a
  // click on the blank part opens nothing.
  if (!explanatory_->IsEnabled() || explanatory_->GetSelections(selected) == 0 || at == wxNOT_FOUND) return;
  const std::unique_ptr<wxMenu> popup = BuildWxMenu(DynRegrSettings::ExplanatoryMenu());
  RunCommand(explanatory_->GetPopupMenuSelectionFromUser(*popup));
}

void CSettingsDynRegrDlg::OnSystemMenu() {
  const int at = system_->HitTest(system_->ScreenToClient(wxGetMousePosition()));
  if (!system_->IsEnabled() || system_->GetSelection() == wxNOT_FOUND || at == wxNOT_FOUND) return;
  // The menu is built for the entry under the pointer, so its position is passed on.
  const std::unique_ptr<wxMenu> popup = BuildWxMenu(settings_.SystemMenu(at));
  RunCommand(system_->GetPopupMenuSelectionFromUser(*popup));
}

// Carries out a menu command or a double click. Commands that need the selection of a list are
// handled here, because ReadControls does not pass selections on; the rest go to the settings.
void CSettingsDynRegrDlg::RunCommand(int command) {
  if (command <= 0) return;
  ReadControls();
  if (command == kDrAddExplanatory) {
    wxArrayInt selected;
    explanatory_->GetSelections(selected);
    // These are positions in the list as WriteControls last filled it, so they must be used before
    // it is filled again.
    settings_.AddExplanatoryVariables(std::vector<int>(selected.begin(), selected.end()));
  } else if (command == kDrAddAllPeriods) {
    settings_.AddSystemVariable(system_->GetSelection(), true);
  } else if (command == kDrSelectAllExplanatory) {
    // Changes only the widget. The selection survives the WriteControls below because FillTextList
    // restores it.
    for (unsigned i = 0; i < explanatory_->GetCount(); ++i) explanatory_->SetSelection(static_cast<int>(i));
  } else {
    (void)settings_.OnCommand(command);
  }
  WriteControls();
}

// Passes on only what can be edited in place: the description, the two check boxes and the model
// entries.
void CSettingsDynRegrDlg::ReadControls() {
  settings_.ReadControls(description_->GetValue().utf8_string(), autoExtend_->GetValue(),
                         automatic_->GetValue(), model_->Entries());
}

void CSettingsDynRegrDlg::WriteControls() {
  // The old flag is put back at the end instead of simply setting true, so the first call from the
  // constructor does not switch the handlers on early.
  const bool initialised = Initialised();
  SetInitialised(false);
  const ComboList& combo = settings_.DefinitionList();
  definitions_->Clear();
  for (const ListEntry& entry : combo.entries) definitions_->Append(wxString::FromUTF8(entry.text));
  definitions_->SetSelection(combo.selection);
  const wxString description = wxString::FromUTF8(settings_.Definition().description);
  // Writes the description only if it differs, because this also runs after each keystroke and
  // rewriting the text would move the caret.
  if (description_->GetValue() != description) description_->ChangeValue(description);
  // Remembers the scroll position, which refilling would lose. It is restored only if that row
  // still exists: with row 12 on top and ten entries left, the list is not scrolled.
  const int top = model_->GetTopItem();
  model_->SetEntries(settings_.ModelList(), settings_.ModelTips());
  if (top >= 0 && top < static_cast<int>(model_->GetCount())) model_->SetFirstItem(top);
  FillTextList(*explanatory_, settings_.ExplanatoryList());
  FillTextList(*system_, settings_.SystemList());
  autoExtend_->SetValue(settings_.ExtendAutomatically());
  automatic_->SetValue(settings_.AutomaticDynamics());
  SetInitialised(initialised);
  UpdateControls();
}

// Takes the enabled states from the settings, so it has to follow any change to them;
// WriteControls therefore calls it at its end.
void CSettingsDynRegrDlg::UpdateControls() {
  optimize_->Enable(settings_.IsEnabled(kDrOptimizeDynamics));
  // The button belongs to the shared button row and is looked up by id, hence the check for null.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

// The controls are rewritten even when applying fails, so the dialog shows the settings as they
// then stand. The result goes back to the button row that called this.
bool CSettingsDynRegrDlg::Apply() {
  ReadControls();
  const bool applied = UnderWaitCursor([this] { return settings_.ApplyDefinition(); });
  WriteControls();
  return applied;
}

} // namespace vantrel::ui
