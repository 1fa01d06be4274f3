/*
 * Shows the analogy settings in a window and carries values between its controls and the
 * AnalogySettings object, which holds the fields and decides what is valid, enabled or worth a
 * notice. A change goes through ReadControls, OnControlsChanged, WriteControls and ShowNotices, so
 * the controls end up showing what the settings made of the input. Apply follows the same path
 * with ApplyModel in the middle. Both share the flag changing_, since message boxes move the focus
 * and can trigger a second reading.
 */
#include "app/ui/modeldialogs/wx/analogy_settings_dlg.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/modeldialogs/wx/settings_dialog_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kListLabel = 2200;
constexpr int kEstimateLabel = 2201;
constexpr int kFieldWidth = 160;

} // namespace

CSettingsByAnalogyDlg::CSettingsByAnalogyDlg(wxWindow* parent, AnalogySettings& settings)
    : CVTDialogEx(&settings.Doc(), kAnalogyDialogId, parent, DialogCaption(kAnalogyDialogId)),
      settings_(settings) {
  SetName(ControlName(kAnalogyDialogId));
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* listLabel = new wxStaticText(this, wxID_ANY, DialogLabel(kAnalogyDialogId, kListLabel));
  listLabel->SetName(ControlName(kListLabel));
  top->Add(listLabel, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150));
  list_->SetName(ControlName(kAnalogList));
  for (const std::string& name : settings_.Analogs()) list_->Append(wxString::FromUTF8(name));
  top->Add(list_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  for (const int id : {kAnalogExtend, kAnalogAlign}) {
    auto* check = new wxCheckBox(this, wxID_ANY, DialogLabel(kAnalogyDialogId, id));
    check->SetName(ControlName(id));
    // The map must hold the six check boxes, two from here and four from LaunchGrid, because
    // ReadControls and WriteControls fetch them with at(), which throws on a missing id.
    checks_[id] = check;
    top->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  }
  // LaunchGrid creates total_, periods_ and both spin buttons, so it has to run before the Bind
  // calls below use them.
  top->Add(LaunchGrid(), 0, wxEXPAND | wxALL, 10);
  // The button calls Apply through this lambda and gets its result: false after a refusal or while
  // another change is still running.
  top->Add(SettingsButtons(*this, kAnalogyDialogId, true, [this] { return Apply(); }), 0, wxEXPAND | wxALL,
           10);
  SetSizerAndFit(top);
  // The list does not take the focus first: focused, the toolkit would select its first
  // entry, choosing an analog the planner did not pick.
  if (wxWindow* ok = FindWindow(wxID_OK)) {
    list_->MoveAfterInTabOrder(ok);
    ok->SetFocus();
  }

  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Changed(); });
  list_->Bind(wxEVT_MOTION, &CSettingsByAnalogyDlg::OnListMotion, this);
  for (auto& [id, check] : checks_) check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
  periods_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { Changed(); });
  for (wxSpinButton* spin : {dateSpin_, expertSpin_})
    spin->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { Changed(); });
  // The launch total is read when the planner leaves it; Enter in it does not close the dialog.
  total_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    // Comparing with the stored text means that just tabbing through the field starts no
    // recalculation.
    if (total_->GetValue().utf8_string() != settings_.Fields().total) Changed();
    // Skip passes the event on; native text controls need it to finish their own focus handling.
    event.Skip();
  });
  total_->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
  // Filled while the dialog is not yet initialised, so any event this raises is dropped by
  // Changed.
  WriteControls();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Two columns, filled left to right: a label or check box, then its field. The order of the Add
// and check calls is therefore the layout, and only the field column grows.
wxSizer* CSettingsByAnalogyDlg::LaunchGrid() {
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  auto* estimateLabel = new wxStaticText(this, wxID_ANY, DialogLabel(kAnalogyDialogId, kEstimateLabel));
  estimateLabel->SetName(ControlName(kEstimateLabel));
  grid->Add(estimateLabel, 0, wxALIGN_CENTRE_VERTICAL);
  estimate_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, -1),
                             wxTE_READONLY);
  estimate_->SetName(ControlName(kAnalogEstimate));
  grid->Add(estimate_, 0, wxEXPAND);
  const auto check = [this, grid](int id) {
    auto* box = new wxCheckBox(this, wxID_ANY, DialogLabel(kAnalogyDialogId, id));
    box->SetName(ControlName(id));
    checks_[id] = box;
    grid->Add(box, 0, wxALIGN_CENTRE_VERTICAL);
  };
  check(kAnalogGiveTotal);
  // The style wxTE_PROCESS_ENTER makes Enter arrive as wxEVT_TEXT_ENTER, where the constructor's
  // empty handler consumes it.
  total_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, -1),
                          wxTE_PROCESS_ENTER);
  total_->SetName(ControlName(kAnalogTotal));
  grid->Add(total_, 0, wxEXPAND);
  check(kAnalogGivePeriods);
  // If the range comes back with its high end below its low, as in 5 to 3, the maximum makes it 5
  // to 5, so the control never gets a reversed range. The two spin buttons below are treated
  // alike.
  const SpinRange range = settings_.PeriodsRange();
  periods_ = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth, -1),
                            wxSP_ARROW_KEYS, range.low, std::max(range.low, range.high), range.low);
  periods_->SetName(ControlName(kAnalogPeriods));
  grid->Add(periods_, 0, wxEXPAND);
  check(kAnalogGiveDate);
  // PeriodRow sets the two members through its reference parameters; SetRange below depends on
  // that.
  grid->Add(PeriodRow(kAnalogDateLabel, kAnalogDateSpin, dateLabel_, dateSpin_), 0, wxEXPAND);
  check(kAnalogExpertAfter);
  grid->Add(PeriodRow(kAnalogExpertLabel, kAnalogExpertSpin, expertLabel_, expertSpin_), 0, wxEXPAND);
  const SpinRange dates = settings_.LaunchDateRange();
  dateSpin_->SetRange(dates.low, std::max(dates.low, dates.high));
  const SpinRange expert = settings_.ExpertRange();
  expertSpin_->SetRange(expert.low, std::max(expert.low, expert.high));
  return grid;
}

// A period shown by its label with the up-down control beside it.
wxSizer* CSettingsByAnalogyDlg::PeriodRow(int labelId, int spinId, wxTextCtrl*& label, wxSpinButton*& spin) {
  // The text box starts 30 narrower than the other fields, 130 instead of 160, to leave room for
  // the spin button. It is read-only, so the period changes only through the button.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  label = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth - 30, -1),
                         wxTE_READONLY);
  label->SetName(ControlName(labelId));
  row->Add(label, 1, wxEXPAND);
  spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetName(ControlName(spinId));
  row->Add(spin, 0, wxEXPAND);
  return row;
}

// Copies the controls as they are, without checks; the launch total stays text, so an unreadable
// entry can still be refused with its message.
void CSettingsByAnalogyDlg::ReadControls() {
  AnalogyFields& fields = settings_.Fields();
  const int selected = list_->GetSelection();
  // No selection becomes an empty name, which WriteControls turns back into no selection.
  fields.analog = selected == wxNOT_FOUND ? std::string() : list_->GetString(selected).utf8_string();
  fields.extend = checks_.at(kAnalogExtend)->GetValue();
  fields.align = checks_.at(kAnalogAlign)->GetValue();
  fields.giveTotal = checks_.at(kAnalogGiveTotal)->GetValue();
  fields.total = total_->GetValue().utf8_string();
  fields.givePeriods = checks_.at(kAnalogGivePeriods)->GetValue();
  fields.periods = periods_->GetValue();
  fields.giveDate = checks_.at(kAnalogGiveDate)->GetValue();
  fields.launchDate = dateSpin_->GetValue();
  fields.expertAfter = checks_.at(kAnalogExpertAfter)->GetValue();
  fields.expertPeriod = expertSpin_->GetValue();
}

void CSettingsByAnalogyDlg::WriteControls() {
  const AnalogyFields& fields = settings_.Fields();
  // A name that is not in the list also ends with nothing selected, so an earlier selection cannot
  // stay behind.
  if (fields.analog.empty() || !list_->SetStringSelection(wxString::FromUTF8(fields.analog)))
    list_->SetSelection(wxNOT_FOUND);
  checks_.at(kAnalogExtend)->SetValue(fields.extend);
  checks_.at(kAnalogAlign)->SetValue(fields.align);
  checks_.at(kAnalogGiveTotal)->SetValue(fields.giveTotal);
  checks_.at(kAnalogGivePeriods)->SetValue(fields.givePeriods);
  checks_.at(kAnalogGiveDate)->SetValue(fields.giveDate);
  checks_.at(kAnalogExpertAfter)->SetValue(fields.expertAfter);
  // ChangeValue, unlike SetValue, sends no text event for these boxes.
  estimate_->ChangeValue(wxString::FromUTF8(settings_.EstimateText()));
  total_->ChangeValue(wxString::FromUTF8(fields.total));
  periods_->SetValue(fields.periods);
  dateSpin_->SetValue(fields.launchDate);
  expertSpin_->SetValue(fields.expertPeriod);
  // The labels take the period from the spin buttons, so they must follow the two SetValue calls
  // above; placed earlier, they would name the previous period.
  dateLabel_->ChangeValue(wxString::FromUTF8(settings_.PeriodLabel(dateSpin_->GetValue())));
  expertLabel_->ChangeValue(wxString::FromUTF8(settings_.PeriodLabel(expertSpin_->GetValue())));
  UpdateControls();
}

// Which controls are usable depends on the fields, so this runs at the end of WriteControls, after
// the settings have handled the change.
void CSettingsByAnalogyDlg::UpdateControls() {
  for (auto& [id, check] : checks_) check->Enable(settings_.IsEnabled(id));
  total_->Enable(settings_.IsEnabled(kAnalogTotal));
  periods_->Enable(settings_.IsEnabled(kAnalogPeriods));
  dateLabel_->Enable(settings_.IsEnabled(kAnalogDateLabel));
  dateSpin_->Enable(settings_.IsEnabled(kAnalogDateSpin));
  expertLabel_->Enable(settings_.IsEnabled(kAnalogExpertLabel));
  expertSpin_->Enable(settings_.IsEnabled(kAnalogExpertSpin));
  for (const int id : {kAnalogGivePeriods, kAnalogPeriods, kAnalogEstimate, kAnalogGiveTotal, kAnalogTotal,
                       kAnalogGiveDate, kAnalogDateLabel, kAnalogDateSpin}) {
    if (wxWindow* control = GetDlgItem(id)) control->SetToolTip(wxString::FromUTF8(settings_.Tip(id)));
  }
  // The button is looked up by its id and tested, as SettingsButtons creates it and this class
  // holds no pointer to it.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(settings_.CanApply());
}

void CSettingsByAnalogyDlg::ShowNotices() {
  // The bell sounds first, since the message box below waits for the planner.
  if (settings_.TakeCut()) wxBell();
  if (const std::string notice = settings_.TakeNotice(); !notice.empty()) ShowDialogMessage(this, notice);
}

void CSettingsByAnalogyDlg::Changed() {
  // A box this change shows takes the focus from the launch total, and that focus loss must
  // not read the controls again while the first reading waits at its box.
  if (!Initialised() || changing_) return;
  // Set before the controls are read and cleared only after the last notice, so the flag covers
  // each box that can open in between.
  changing_ = true;
  ReadControls();
  const std::optional<SettingsRefusal> refused = settings_.OnControlsChanged();
  // ShowRefusal returns true when there was nothing to refuse. After a refusal the controls are
  // not rewritten, so the planner can correct what was typed.
  if (ShowRefusal(*this, refused)) {
    // The controls show the raised total before its notice, so the focus the notice takes
    // finds nothing changed.
    WriteControls();
    ShowNotices();
  }
  changing_ = false;
}

// Over an entry the tip names the analog and its estimate; over no entry there is none.
void CSettingsByAnalogyDlg::OnListMotion(wxMouseEvent& event) {
  // Skip lets the list box go on handling the mouse movement itself.
  event.Skip();
  const int entry = list_->HitTest(event.GetPosition());
  const wxString tip = entry == wxNOT_FOUND
                           ? wxString()
                           : wxString::FromUTF8(settings_.AnalogTip(list_->GetString(entry).utf8_string()));
  // Motion events come in quick succession; setting the tip only when its text differs avoids
  // restarting it while the mouse stays on one entry.
  if (list_->GetToolTipText() != tip) list_->SetToolTip(tip);
}

bool CSettingsByAnalogyDlg::Apply() {
  // The boxes of Apply take the focus from the launch total too: its focus loss must not read
  // the controls again (and show the same notice again) behind them.
  if (changing_) return false;
  changing_ = true;
  // Read afresh, because a launch total still being edited may not have lost the focus and so not
  // have been read yet.
  ReadControls();
  const bool applied = ShowRefusal(*this, settings_.ApplyModel());
  // After success the controls are written before the notices, as in Changed; after a refusal they
  // keep the input.
  if (applied) {
    WriteControls();
    ShowNotices();
  }
  changing_ = false;
  return applied;
}

} // namespace vantrel::ui
