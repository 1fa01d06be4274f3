/*
 * Edits a component model through CompModelSettings: its definition, description, start value,
 * trend with target, and the seasonal and event indexes. Most user actions pass through Handle,
 * which gathers the controls into the fields, lets the settings react and writes everything back,
 * since one choice can change the entries of other lists. Typing takes a shorter path that leaves
 * the controls untouched. The writing_ flag keeps events raised during a write from being taken
 * for user input. Controls are registered by id as they are built, so building comes before
 * binding and writing.
 */
#include "app/ui/modeldialogs/wx/comp_model_settings_dlg.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kComponentDefinitionLabel = 3001;
constexpr int kComponentDescriptionLabel = 3002;
constexpr int kStartBox = 3003;
constexpr int kComponentTrendBox = 3004;
constexpr int kSeasonalBox = 3005;
constexpr int kComponentEventsBox = 3006;
constexpr int kStartLabel = 3010;
constexpr int kValueLabel = 3011;
constexpr int kTrendLabel = 3012;
constexpr int kSeasonalLabel = 3013;
constexpr int kScheduleLabel = 3014;
constexpr int kEventKindLabel = 3015;
constexpr int kListHeight = 150;
constexpr int kLabelWidth = 120;

// Turns the position in a choice into the data value of its entry; with data 4, 7 and 9, position
// 1 gives 7. No selection, or a position beyond the entries, gives -1. The entries must be the
// ones the choice was filled from, or the position would point at another value.
int SelectedData(const wxChoice& choice, const std::vector<ListEntry>& entries) {
  const int at = choice.GetSelection();
  return at >= 0 && at < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(at)].data : -1;
}

// Selects by data value, not by position. If no entry matches, the choice is left without a
// selection, which SelectedData reads back as -1; if several match, the last one is selected.
void Fill(wxChoice& choice, const std::vector<ListEntry>& entries, int selectedData) {
  choice.Clear();
  for (const ListEntry& entry : entries) choice.Append(wxString::FromUTF8(entry.text));
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].data == selectedData) choice.SetSelection(static_cast<int>(i));
}

void FillRows(wxListCtrl& list, const std::vector<IndexRow>& rows) {
  // Freezing holds back repainting while the rows are replaced, which avoids flicker; each Freeze
  // needs its matching Thaw.
  list.Freeze();
  list.DeleteAllItems();
  for (const IndexRow& row : rows) {
    // Inserting at the current count appends the row, and the returned position is what the second
    // column's text must be set on.
    const long at = list.InsertItem(list.GetItemCount(), wxString::FromUTF8(row.label));
    list.SetItem(at, 1, wxString::FromUTF8(row.value));
  }
  list.Thaw();
}

// A row of the dialog: the label, at a common width, and the control.
wxSizer* Row(wxWindow* parent, int labelId, wxWindow* control) {
  return LabelledRow(parent, kCompModelDialogId, labelId, control, kLabelWidth);
}

// Both index lists have the same two columns, and FillRows relies on that: the label goes into the
// first and the value into the second. Only the first caption differs between the lists.
wxListCtrl* IndexList(wxWindow* parent, int id, int firstCaption) {
  auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kListHeight),
                              wxLC_REPORT | wxLC_SINGLE_SEL);
  list->SetName(ControlName(id));
  list->AppendColumn(StringLabel(firstCaption), wxLIST_FORMAT_CENTRE, 110);
  list->AppendColumn(StringLabel(platform::kIdsIndexWord), wxLIST_FORMAT_CENTRE, 110);
  return list;
}

} // namespace

CSettingsCompModelDlg::CSettingsCompModelDlg(wxWindow* parent, CompModelSettings& settings)
    : CVTDialogEx(&settings.Doc(), kCompModelDialogId, parent, DialogCaption(kCompModelDialogId)),
      settings_(settings) {
  SetName(ControlName(kCompModelDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(DefinitionRows(), 0, wxEXPAND | wxALL, 10);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(StartAndTrend(), 0, wxEXPAND | wxRIGHT, 10);
  columns->Add(Indexes(), 1, wxEXPAND);
  top->Add(columns, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(SettingsButtons(*this, kCompModelDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL,
           10);
  SetSizerAndFit(top);
  // Binding needs the finished maps, as it fetches controls with at(), which throws for an unknown
  // id. The first WriteControls follows while Initialised() is still false, so Handle ignores any
  // event raised before the constructor is done.
  BindHandlers();
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Registers the choice under its id at creation; the binding, reading, writing and enabling code
// all find it through choices_.
wxChoice* CSettingsCompModelDlg::Choice(wxWindow* parent, int id) {
  auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(220, -1));
  choice->SetName(ControlName(id));
  choices_[id] = choice;
  return choice;
}

wxSizer* CSettingsCompModelDlg::DefinitionRows() {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(Row(this, kComponentDefinitionLabel, Choice(this, kCompDefinitionList)), 0, wxEXPAND | wxBOTTOM,
            6);
  auto* description =
      new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 48), wxTE_MULTILINE);
  description->SetName(ControlName(kCompDescription));
  edits_[kCompDescription] = description;
  rows->Add(Row(this, kComponentDescriptionLabel, description), 0, wxEXPAND);
  return rows;
}

wxSizer* CSettingsCompModelDlg::StartAndTrend() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* start = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kCompModelDialogId, kStartBox));
  // The static box is the parent of the controls inside it, so they are created on startFrame and
  // not on the dialog.
  wxWindow* startFrame = start->GetStaticBox();
  startFrame->SetName(ControlName(kStartBox));
  start->Add(Row(startFrame, kStartLabel, Choice(startFrame, kCompStartType)), 0, wxEXPAND | wxALL, 4);
  auto* value = new wxTextCtrl(startFrame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, -1));
  value->SetName(ControlName(kCompStartValue));
  edits_[kCompStartValue] = value;
  start->Add(Row(startFrame, kValueLabel, value), 0, wxEXPAND | wxALL, 4);
  column->Add(start, 0, wxEXPAND | wxBOTTOM, 8);

  auto* trend = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kCompModelDialogId, kComponentTrendBox));
  wxWindow* trendFrame = trend->GetStaticBox();
  trendFrame->SetName(ControlName(kComponentTrendBox));
  trend->Add(Row(trendFrame, kTrendLabel, Choice(trendFrame, kCompTrendType)), 0, wxEXPAND | wxALL, 4);
  auto* targets = new wxFlexGridSizer(2, 6, 8);
  // The position in kCompTargetRadios is the target kind used throughout: the radio and edit at
  // index 2 belong to kind 2, and fields.target holds the same number. Both id arrays must keep
  // the same order.
  for (std::size_t kind = 0; kind < std::size(kCompTargetRadios); ++kind) {
    const int radioId = kCompTargetRadios[kind];
    auto* radio = new wxRadioButton(trendFrame, wxID_ANY, DialogLabel(kCompModelDialogId, radioId),
                                    wxDefaultPosition, wxDefaultSize, kind == 0 ? wxRB_GROUP : 0);
    radio->SetName(ControlName(radioId));
    radios_[radioId] = radio;
    targets->Add(radio, 0, wxALIGN_CENTRE_VERTICAL);
    // Without wxTE_PROCESS_ENTER the edit would not send the wxEVT_TEXT_ENTER event that
    // BindHandlers listens for.
    auto* edit = new wxTextCtrl(trendFrame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, -1),
                                wxTE_PROCESS_ENTER);
    edit->SetName(ControlName(kCompTargetEdits[kind]));
    edits_[kCompTargetEdits[kind]] = edit;
    targets->Add(edit);
  }
  trend->Add(targets, 0, wxALL, 4);
  column->Add(trend, 0, wxEXPAND);
  return column;
}

wxSizer* CSettingsCompModelDlg::Indexes() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* seasonal = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kCompModelDialogId, kSeasonalBox));
  wxWindow* seasonalFrame = seasonal->GetStaticBox();
  seasonalFrame->SetName(ControlName(kSeasonalBox));
  seasonal->Add(Row(seasonalFrame, kSeasonalLabel, Choice(seasonalFrame, kCompSeasonalKind)), 0,
                wxEXPAND | wxALL, 4);
  seasonal_ = IndexList(seasonalFrame, kCompSeasonalList, platform::kIdsPeriodWord);
  seasonal->Add(seasonal_, 1, wxEXPAND | wxALL, 4);
  column->Add(seasonal, 1, wxEXPAND | wxBOTTOM, 8);

  auto* events = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kCompModelDialogId, kComponentEventsBox));
  wxWindow* eventsFrame = events->GetStaticBox();
  eventsFrame->SetName(ControlName(kComponentEventsBox));
  events->Add(Row(eventsFrame, kScheduleLabel, Choice(eventsFrame, kCompSchedule)), 0, wxEXPAND | wxALL, 4);
  events->Add(Row(eventsFrame, kEventKindLabel, Choice(eventsFrame, kCompEventKind)), 0, wxEXPAND | wxALL, 4);
  events_ = IndexList(eventsFrame, kCompEventList, platform::kIdsEventCode);
  events->Add(events_, 1, wxEXPAND | wxALL, 4);
  column->Add(events, 1, wxEXPAND);
  return column;
}

// Frames a settings call with a full read before and a full write after, so the handler sees what
// is on screen and its effects on other controls become visible. It runs the handler at once,
// which lets callers capture locals by reference.
void CSettingsCompModelDlg::Handle(const std::function<void()>& handler) {
  // Events raised by WriteControls itself or during construction are dropped; otherwise
  // half-filled controls would be read back into the fields.
  if (writing_ || !Initialised()) return;
  GatherFields();
  handler();
  WriteControls();
}

void CSettingsCompModelDlg::BindHandlers() {
  choices_.at(kCompDefinitionList)->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    bool close = false;
    // The definition is passed as a list position because GatherFields does not read that choice.
    // The result comes back through close, which stays false if Handle drops the event.
    Handle([this, &close, entry = event.GetInt()] { close = settings_.OnDefinitionSelected(entry); });
    // Closing waits until Handle has finished its write, and the dialog then ends with the cancel
    // result.
    if (close) EndModal(wxID_CANCEL);
  });
  for (const int id : {kCompStartType, kCompTrendType, kCompSchedule})
    choices_.at(id)->Bind(wxEVT_CHOICE,
                          [this](wxCommandEvent&) { Handle([this] { settings_.OnSettingChanged(); }); });
  choices_.at(kCompSeasonalKind)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    // The data is looked up before Handle runs, while the entries still match the position the
    // user picked; the handler may change them.
    const int data = SelectedData(*choices_.at(kCompSeasonalKind), settings_.Entries(kCompSeasonalKind));
    Handle([this, data] { settings_.OnSeasonalKindChanged(data); });
  });
  choices_.at(kCompEventKind)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int data = SelectedData(*choices_.at(kCompEventKind), settings_.Entries(kCompEventKind));
    Handle([this, data] { settings_.OnEventKindChanged(data); });
  });
  for (std::size_t kind = 0; kind < std::size(kCompTargetRadios); ++kind) {
    const int target = static_cast<int>(kind);
    // Choosing a radio, pressing Enter in its edit and leaving that edit all report the same
    // target index, so the three ways lead to the same computation.
    radios_.at(kCompTargetRadios[kind])->Bind(wxEVT_RADIOBUTTON, [this, target](wxCommandEvent&) {
      Handle([this, target] { settings_.OnTargetChanged(target); });
    });
    wxTextCtrl* edit = edits_.at(kCompTargetEdits[kind]);
    edit->Bind(wxEVT_TEXT_ENTER, [this, target](wxCommandEvent&) {
      Handle([this, target] { settings_.OnTargetChanged(target); });
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this, target](wxFocusEvent& event) {
      // Focus events must be skipped so that the native control can finish losing the focus.
      event.Skip();
      Handle([this, target] { settings_.OnTargetChanged(target); });
    });
  }
  // Typing only takes the text over; the computation follows Enter, leaving the field or Apply.
  for (auto& [id, edit] : edits_)
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      // This handler does not go through Handle, so it has to test writing_ itself.
      if (writing_) return;
      GatherFields();
      settings_.ReadControls();
      // Only the enabled states are refreshed here. A full WriteControls would replace the text in
      // the middle of typing and move the insertion point.
      UpdateControls();
    });
  edits_.at(kCompDescription)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    // The description is reported when it loses the focus, not at every key; skipping lets the
    // control complete its own focus handling.
    event.Skip();
    Handle([this] { settings_.OnSettingChanged(); });
  });
}

// Copies the controls into the fields without judging them: numbers stay text, and a choice
// without a selection becomes -1. The definition choice is left out, since its change is reported
// by position.
void CSettingsCompModelDlg::GatherFields() {
  CompFields& fields = settings_.Fields();
  fields.description = edits_.at(kCompDescription)->GetValue().utf8_string();
  fields.startType = SelectedData(*choices_.at(kCompStartType), settings_.Entries(kCompStartType));
  fields.startValue = edits_.at(kCompStartValue)->GetValue().utf8_string();
  fields.trendType = SelectedData(*choices_.at(kCompTrendType), settings_.Entries(kCompTrendType));
  // Starts from -1, meaning no radio is set, and the first selected radio wins. With only the
  // second one set, target becomes 1.
  fields.target = -1;
  for (std::size_t kind = 0; kind < std::size(kCompTargetRadios); ++kind) {
    if (fields.target < 0 && radios_.at(kCompTargetRadios[kind])->GetValue())
      fields.target = static_cast<int>(kind);
    // The text of every target edit is kept, not only that of the selected kind, so switching
    // radios does not lose the other entries.
    fields.targets[kind] = edits_.at(kCompTargetEdits[kind])->GetValue().utf8_string();
  }
  fields.seasonalKind = SelectedData(*choices_.at(kCompSeasonalKind), settings_.Entries(kCompSeasonalKind));
  fields.schedule = SelectedData(*choices_.at(kCompSchedule), settings_.Entries(kCompSchedule));
  fields.eventKind = SelectedData(*choices_.at(kCompEventKind), settings_.Entries(kCompEventKind));
}

void CSettingsCompModelDlg::WriteControls() {
  // Stays set until the last list is filled. A GatherFields in between would read emptied choices
  // as -1 and overwrite the very fields being shown.
  writing_ = true;
  const CompFields& fields = settings_.Fields();
  wxChoice& names = *choices_.at(kCompDefinitionList);
  names.Clear();
  for (const ListEntry& entry : settings_.DefinitionList().entries)
    names.Append(wxString::FromUTF8(entry.text));
  // This list is selected by position, unlike the choices below, which Fill selects by data value.
  names.SetSelection(settings_.DefinitionList().selection);
  Fill(*choices_.at(kCompStartType), settings_.Entries(kCompStartType), fields.startType);
  Fill(*choices_.at(kCompTrendType), settings_.Entries(kCompTrendType), fields.trendType);
  Fill(*choices_.at(kCompSeasonalKind), settings_.Entries(kCompSeasonalKind), fields.seasonalKind);
  Fill(*choices_.at(kCompSchedule), settings_.Entries(kCompSchedule), fields.schedule);
  Fill(*choices_.at(kCompEventKind), settings_.Entries(kCompEventKind), fields.eventKind);
  edits_.at(kCompDescription)->ChangeValue(wxString::FromUTF8(fields.description));
  edits_.at(kCompStartValue)->ChangeValue(wxString::FromUTF8(fields.startValue));
  for (std::size_t kind = 0; kind < std::size(kCompTargetRadios); ++kind) {
    // A target of -1 matches no index, so no radio is asked to be selected.
    radios_.at(kCompTargetRadios[kind])->SetValue(fields.target == static_cast<int>(kind));
    edits_.at(kCompTargetEdits[kind])->ChangeValue(wxString::FromUTF8(fields.targets[kind]));
  }
  FillRows(*seasonal_, settings_.SeasonalRows());
  FillRows(*events_, settings_.EventRows());
  writing_ = false;
  // The enabled states come last, once the controls show the current fields, so every full write
  // also brings them up to date.
  UpdateControls();
}

void CSettingsCompModelDlg::UpdateControls() {
  for (auto& [id, radio] : radios_) radio->Enable(settings_.IsEnabled(id));
  for (auto& [id, edit] : edits_) edit->Enable(settings_.IsEnabled(id));
  for (auto& [id, choice] : choices_) choice->Enable(settings_.IsEnabled(id));
  seasonal_->Enable(settings_.IsEnabled(kCompSeasonalList));
  events_->Enable(settings_.IsEnabled(kCompEventList));
  // CanApply is asked again at each update, so the Apply button follows typing as well as choices;
  // the test allows for a dialog without that button.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

bool CSettingsCompModelDlg::Apply() {
  // Gathers directly and not through Handle, so text still being typed is included even if its
  // edit has not lost the focus.
  GatherFields();
  const std::optional<SettingsRefusal> refusal =
      UnderWaitCursor([this] { return settings_.ApplyDefinition(); });
  // The controls are written back whether or not the definition was accepted, and before the
  // refusal is shown, so the user meets the message with the dialog already up to date.
  // ShowRefusal's answer is then the result of Apply.
  WriteControls();
  return ShowRefusal(*this, refusal);
}

} // namespace vantrel::ui
