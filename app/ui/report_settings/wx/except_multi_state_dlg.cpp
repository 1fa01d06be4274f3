/*
 * One dialog class takes several shapes: the exception type picks the dialog id, the id picks the
 * caption and labels, and the type decides which controls are created. The settings live in the
 * logic object; Pull reads the controls into it, Push writes its values back, and PushStates sets
 * only what is enabled. A user's change runs OnChanged, which pulls, lets the logic react and
 * pushes again, while pushing_ keeps events raised by Push from starting another round. Pointers
 * to controls a type lacks stay null, so Pull tests the pointer or the type before it reads one.
 */
#include "app/ui/report_settings/wx/except_multi_state_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_buttons.h"
#include "app/ui/report_settings/wx/settings_dialog_layout.h"

namespace vantrel::ui {
namespace {

// These are values of the request's exceptionType. They choose the dialog id and, through
// logic_.Type(), the controls that are built, read and enabled.
constexpr int kVsHistory = 0;
constexpr int kVsLeadTime = 3;
constexpr int kVsArchive = 4;
constexpr int kCustom = 7;
constexpr int kFvaGlobal = 9;
// Controls are created with wxID_ANY and found later by a name made from these numbers, so a
// number has to be unique within the dialog, not across the program.
constexpr int kIdSeries = 2715;
constexpr int kIdArchived = 2716;
constexpr int kIdRows = 2699;
constexpr int kIdSteps = 3215;
constexpr int kIdCompared = 3216;
constexpr int kIdShowUnits = 1282;
constexpr int kIdShowPercent = 1226;
constexpr int kIdUseDefault = 2723;
constexpr int kIdKinds = 2710;
constexpr int kIdPriorPeriods = 1641;
constexpr int kIdPriorPeriodsSpin = 1916;
// The lead time pair serves two shapes, history versus lead time and FVA global; the prior periods
// pair above belongs to type 0 alone.
constexpr int kIdLeadTime = 1614;
constexpr int kIdLeadTimeSpin = 1857;
constexpr int kIdAllPeriods = 1029;
constexpr int kIdUserDefined = 1285;
constexpr int kIdFirst = 1658;
constexpr int kIdFirstSpin = 1933;
constexpr int kIdLast = 1575;
constexpr int kIdLastSpin = 1836;
constexpr int kIdFirstLabel = 2706;
constexpr int kIdLastLabel = 2707;
constexpr int kIdCumulative = 1068;
constexpr int kIdDeviation = 2709;
constexpr int kIdPercentDeviation = 2712;
constexpr int kIdComparison = 3075;
constexpr int kIdColumns = 3623;
constexpr int kIdRangeBox = 4001;
constexpr int kIdMultiStateShowBox = 4002;
constexpr int kLabelWidth = 90;
constexpr int kMultiStateListHeight = 260;
constexpr int kMultiStateComboWidth = 240;

// strtol stops at the first character that is not part of a number and gives 0 when there is none:
// "12x" becomes 12, "-3" stays -3, and an empty edit becomes 0. It throws nothing, which matters
// because edits are read on each text change, including half-typed ones.
int ToNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

} // namespace

// The result names the dialog and is also the key for its label lookups. Type 3 gives 136, while a
// type outside the five cases, such as 5, gives 142 and not an error.
int ExceptMultiStateDialogId(int exceptionType) {
  switch (exceptionType) {
    case kVsHistory:
      return 139;
    case kVsLeadTime:
      return 136;
    case kVsArchive:
      return 138;
    case kCustom:
      return 141;
    case kFvaGlobal:
      return 264;
    default:
      return 142;
  }
}

// The dialog id is worked out again for the base class because a base is constructed before the
// dialogId_ member has a value.
WxExceptMultiStateDlg::WxExceptMultiStateDlg(wxWindow* parent, CScriptDoc& document,
                                             ExceptionSettingsRequest& request, _inivalex& defaults)
    : CVTDialogEx(&document, static_cast<std::uint32_t>(ExceptMultiStateDialogId(request.exceptionType)),
                  parent, DialogCaption(ExceptMultiStateDialogId(request.exceptionType))),
      logic_(document, request, defaults),
      dialogId_(ExceptMultiStateDialogId(request.exceptionType)) {
  SetName(ControlName(dialogId_));
  // The logic has to be ready first, since Build takes its choices, columns and ranges from it.
  // Build and Push both run before the handlers below are bound, so the first filling does not
  // reach OnChanged.
  logic_.OnInitDialog();
  Build();
  Push();
  // Command events travel up from a control to its parent, so one handler for each event type on
  // the dialog covers the controls inside it.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChanged(); });
  columns_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { OnChanged(); });
  // Pull comes first so that the defaults are taken from what the dialog shows. The id limits the
  // handler to this button, which Build must already have created and named.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Pull();
        logic_.SetAsDefault();
        PushStates();
      },
      FindWindow(ControlName(kIdSetAsDefault))->GetId());
  // The first callback brings the logic up to date and accepts in every case; the applying
  // callbacks work on the logic alone and rely on it. The one that calls PushStates also refreshes
  // the buttons after applying.
  BindApplyAndOk(
      *this,
      [this] {
        Pull();
        return true;
      },
      [this] {
        logic_.Apply();
        PushStates();
      },
      [this] { logic_.Apply(); });
  // The parent is the fallback when centring on the main window does not succeed.
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// The combo gets its own copy of the model, so choices made in it reach the logic only when Pull
// copies the model back. The dialog is the parent and destroys the combo; the returned pointer
// does not own it.
CCheckComboBox* WxExceptMultiStateDlg::AddCheckCombo(wxSizer& to, int id, const CheckComboModel& model) {
  to.Add(new wxStaticText(this, wxID_ANY, DialogLabel(dialogId_, id)), 0, wxLEFT | wxTOP, 2);
  auto* combo = new CCheckComboBox(this, id);
  combo->SetMinSize(wxSize(kMultiStateComboWidth, -1));
  combo->Model() = model;
  // The model was assigned from outside, so the control has to be told to take it over.
  combo->RefreshFromModel();
  to.Add(combo, 0, wxEXPAND | wxALL, 2);
  return combo;
}

// Returns the line so that the caller can add to it, as BuildRange does with a label field. The
// text in front is looked up under the edit's id, not the spin's.
wxSizer* WxExceptMultiStateDlg::NumberLine(wxSizer& to, int editId, int spinId, int low, int high) {
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(new wxStaticText(this, wxID_ANY, DialogLabel(dialogId_, editId), wxDefaultPosition,
                             wxSize(kLabelWidth, -1)),
            0, wxALIGN_CENTRE_VERTICAL);
  auto* edit = Named(
      new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kNumberEditWidth, -1)), editId);
  auto* spin =
      Named(new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), spinId);
  // The limits apply to the spin; typed text goes to the logic through Pull instead.
  spin->SetRange(low, high);
  BindSpinToEdit(*spin, *edit);
  line->Add(edit, 0, wxALIGN_CENTRE_VERTICAL);
  line->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  to.Add(line, 0, wxEXPAND | wxALL, 2);
  return line;
}

// The history and lead time types get a use-default box, a kinds combo and one count, while other
// types get a series choice and one combo. BuildFvaControls takes the place of this method for
// type 9.
void WxExceptMultiStateDlg::BuildSeriesControls(wxSizer& to) {
  const int type = logic_.Type();
  if (type == kVsHistory || type == kVsLeadTime) {
    to.Add(Named(new wxCheckBox(this, wxID_ANY, DialogLabel(dialogId_, kIdUseDefault)), kIdUseDefault), 0,
           wxALL, 2);
    kinds_ = AddCheckCombo(to, kIdKinds, logic_.kinds);
    const SpinRange counts = logic_.CountRange();
    if (type == kVsHistory)
      NumberLine(to, kIdPriorPeriods, kIdPriorPeriodsSpin, counts.low, counts.high);
    else
      NumberLine(to, kIdLeadTime, kIdLeadTimeSpin, counts.low, counts.high);
    // Leaving here keeps series_, archived_ and rows_ null, which is how Pull knows to skip them.
    return;
  }
  to.Add(new wxStaticText(this, wxID_ANY, DialogLabel(dialogId_, kIdSeries)), 0, wxLEFT | wxTOP, 2);
  series_ = Named(new wxChoice(this, wxID_ANY), kIdSeries);
  // Entries go in unsorted and unfiltered, because Pull and Push use a position in this control as
  // an index into seriesChoices.
  for (const auto& [text, kind] : logic_.seriesChoices) series_->Append(wxString::FromUTF8(text));
  to.Add(series_, 0, wxEXPAND | wxALL, 2);
  if (type == kVsArchive)
    archived_ = AddCheckCombo(to, kIdArchived, logic_.archived);
  else
    rows_ = AddCheckCombo(to, kIdRows, logic_.rows);
}

// Sets out the two ends of the period range and the four boxes below them. The limits depend on
// the type, and the lead time type has no choice between all and user-defined periods.
void WxExceptMultiStateDlg::BuildRange(wxSizer& to) {
  const int d = dialogId_;
  const int type = logic_.Type();
  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(d, kIdRangeBox));
  if (type != kVsLeadTime) {
    // wxRB_GROUP starts a new radio group, and the button created next joins it, so choosing one
    // clears the other.
    range->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(d, kIdAllPeriods), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP),
                     kIdAllPeriods),
               0, wxALL, 2);
    range->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(d, kIdUserDefined)), kIdUserDefined), 0,
               wxALL, 2);
  }
  // At least 1, so that a zero or negative count from the logic cannot turn the range round.
  const int year = std::max(1, logic_.PeriodsPerYear());
  int low = 1;
  int high = year;
  // Lead times count backwards: with 12 periods a year the range is -12 to -1, where the plain
  // case is 1 to 12. The custom type takes both limits from the logic and ignores the year.
  if (type == kVsLeadTime) {
    low = -year;
    high = -1;
  } else if (type == kCustom) {
    low = logic_.CustomRangeLow();
    high = logic_.Horizon();
  }
  // First and last share the same limits here; nothing in this loop keeps first below last.
  for (const auto& [edit, spin, label] :
       {std::tuple{kIdFirst, kIdFirstSpin, kIdFirstLabel}, std::tuple{kIdLast, kIdLastSpin, kIdLastLabel}}) {
    wxSizer* line = NumberLine(*range, edit, spin, low, high);
    // Read-only because the text is derived: Push fills it from the logic's firstLabel or
    // lastLabel.
    line->Add(Named(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kLabelWidth, -1),
                                   wxTE_READONLY),
                    label),
              0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
  }
  to.Add(range, 0, wxEXPAND | wxALL, 2);
  // These boxes exist for each type but FVA global, so Pull and Push use them without a further
  // test.
  for (const int id : {kIdCumulative, kIdDeviation, kIdPercentDeviation, kIdComparison})
    to.Add(Named(new wxCheckBox(this, wxID_ANY, DialogLabel(d, id)), id), 0, wxALL, 2);
}

void WxExceptMultiStateDlg::BuildFvaControls(wxSizer& to) {
  steps_ = AddCheckCombo(to, kIdSteps, logic_.steps);
  compared_ = AddCheckCombo(to, kIdCompared, logic_.compared);
  NumberLine(to, kIdLeadTime, kIdLeadTimeSpin, logic_.CountRange().low, logic_.CountRange().high);
  // The frame id that holds the period range in the other shapes holds the units or percent choice
  // here; the label differs because it is looked up by dialog id as well.
  auto* show = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(dialogId_, kIdRangeBox));
  show->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(dialogId_, kIdShowUnits), wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP),
                  kIdShowUnits),
            0, wxALL, 2);
  show->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(dialogId_, kIdShowPercent)), kIdShowPercent),
            0, wxALL, 2);
  to.Add(show, 0, wxEXPAND | wxALL, 2);
}

// Only the left side depends on the type. The column list and the buttons are common to all
// shapes, so columns_ is set whatever the type.
void WxExceptMultiStateDlg::Build() {
  auto* left = new wxBoxSizer(wxVERTICAL);
  if (logic_.Type() == kFvaGlobal) {
    BuildFvaControls(*left);
  } else {
    BuildSeriesControls(*left);
    BuildRange(*left);
  }
  auto* show = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(dialogId_, kIdMultiStateShowBox));
  columns_ = Named(new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kMultiStateListHeight)),
                   kIdColumns);
  // Row i of the list stands for logic_.columns[i], and Pull reads the check marks back by that
  // position.
  for (const ColumnListEntry& entry : logic_.columns) {
    const int at = columns_->Append(wxString::FromUTF8(entry.text));
    columns_->Check(static_cast<unsigned>(at), entry.checked);
  }
  show->Add(columns_, 1, wxEXPAND | wxALL, 2);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 0, wxEXPAND | wxALL, kGapNarrow);
  body->Add(show, 1, wxEXPAND | wxALL, kGapNarrow);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(Named(new wxButton(this, wxID_ANY, DialogLabel(dialogId_, kIdSetAsDefault)), kIdSetAsDefault),
               0, wxALIGN_CENTRE_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body, 1, wxEXPAND | wxALL, 4);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  // The standard buttons come with wx's own ids, so they are given names in the same numbered
  // scheme as the rest. PushStates addresses Apply as kIdApplyButton, which needs this to have
  // run.
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApplyButton}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxExceptMultiStateDlg::Pull() {
  DialogControls& c = Controls();
  const int type = logic_.Type();
  if (kinds_ != nullptr) logic_.kinds = kinds_->Model();
  if (archived_ != nullptr) logic_.archived = archived_->Model();
  if (rows_ != nullptr) logic_.rows = rows_->Model();
  if (steps_ != nullptr) logic_.steps = steps_->Model();
  if (compared_ != nullptr) logic_.compared = compared_->Model();
  if (series_ != nullptr) {
    const int chosen = series_->GetSelection();
    // With nothing selected GetSelection returns a negative number, which must not be used as an
    // index; the series is then stored as -1.
    logic_.series = chosen >= 0 ? logic_.seriesChoices[static_cast<std::size_t>(chosen)].second : -1;
  }
  if (type == kVsHistory || type == kVsLeadTime) logic_.useDefault = c.IsChecked(kIdUseDefault);
  if (type == kVsHistory) logic_.ReadCount(c.Text(kIdPriorPeriods), logic_.priorPeriods);
  if (type == kVsLeadTime || type == kFvaGlobal) logic_.ReadCount(c.Text(kIdLeadTime), logic_.leadTime);
  // Reading the percent button is enough, since the units button is its opposite. The other types
  // have a period range in place of this choice.
  if (type == kFvaGlobal) {
    logic_.showPercent = c.IsChecked(kIdShowPercent);
  } else {
    if (type != kVsLeadTime) logic_.allPeriods = c.IsChecked(kIdAllPeriods);
    logic_.first = ToNumber(c.Text(kIdFirst));
    logic_.last = ToNumber(c.Text(kIdLast));
    logic_.cumulative = c.IsChecked(kIdCumulative);
    logic_.deviation = c.IsChecked(kIdDeviation);
    logic_.percentDeviation = c.IsChecked(kIdPercentDeviation);
    logic_.comparison = c.IsChecked(kIdComparison);
  }
  // Both sizes bound the loop, so a difference between the list and the logic's columns cannot
  // lead to reading past either.
  for (std::size_t i = 0; i < logic_.columns.size() && i < columns_->GetCount(); ++i)
    logic_.columns[i].checked = columns_->IsChecked(static_cast<unsigned>(i));
}

void WxExceptMultiStateDlg::Push() {
  // Setting a text control's value can raise wxEVT_TEXT. Without this flag OnChanged would pull
  // while only some controls held new values, and overwrite the logic with the old ones.
  pushing_ = true;
  DialogControls& c = Controls();
  const int type = logic_.Type();
  if (type == kVsHistory || type == kVsLeadTime) c.SetChecked(kIdUseDefault, logic_.useDefault);
  if (type == kVsHistory) c.SetText(kIdPriorPeriods, std::to_string(logic_.priorPeriods));
  if (type == kVsLeadTime || type == kFvaGlobal) c.SetText(kIdLeadTime, std::to_string(logic_.leadTime));
  if (series_ != nullptr) {
    // Clearing first means that a series missing from the choices shows as no selection, not as
    // the previous one; Pull then reads it as -1.
    series_->SetSelection(wxNOT_FOUND);
    for (std::size_t i = 0; i < logic_.seriesChoices.size(); ++i)
      if (logic_.seriesChoices[i].second == logic_.series) series_->SetSelection(static_cast<int>(i));
  }
  if (type == kFvaGlobal) {
    c.SetChecked(kIdShowPercent, logic_.showPercent);
    c.SetChecked(kIdShowUnits, !logic_.showPercent);
  } else {
    if (type != kVsLeadTime) {
      // Both buttons are set from the one flag, so exactly one is to be on.
      c.SetChecked(kIdAllPeriods, logic_.allPeriods);
      c.SetChecked(kIdUserDefined, !logic_.allPeriods);
    }
    c.SetText(kIdFirst, std::to_string(logic_.first));
    c.SetText(kIdLast, std::to_string(logic_.last));
    c.SetText(kIdFirstLabel, logic_.firstLabel);
    c.SetText(kIdLastLabel, logic_.lastLabel);
    c.SetChecked(kIdCumulative, logic_.cumulative);
    c.SetChecked(kIdDeviation, logic_.deviation);
    c.SetChecked(kIdPercentDeviation, logic_.percentDeviation);
    c.SetChecked(kIdComparison, logic_.comparison);
  }
  pushing_ = false;
  PushStates();
}

// Which controls are on, and the Apply and Set as Default buttons.
void WxExceptMultiStateDlg::PushStates() {
  const int type = logic_.Type();
  // Under the default setting the dialog's own count has no say, so its edit and spin are locked
  // together.
  if (type == kVsHistory)
    for (const int id : {kIdPriorPeriods, kIdPriorPeriodsSpin}) EnableDlgItem(id, !logic_.useDefault);
  if (type == kVsLeadTime)
    for (const int id : {kIdLeadTime, kIdLeadTimeSpin}) EnableDlgItem(id, !logic_.useDefault);
  if (type == kFvaGlobal) {
    for (const int id : {kIdSteps, kIdCompared, kIdLeadTime, kIdLeadTimeSpin})
      EnableDlgItem(id, logic_.StepsEnabled());
  } else {
    if (type != kVsLeadTime)
      for (const int id : {kIdAllPeriods, kIdUserDefined}) EnableDlgItem(id, logic_.PeriodChoiceEnabled());
    for (const int id : {kIdFirst, kIdFirstSpin, kIdLast, kIdLastSpin})
      EnableDlgItem(id, logic_.RangeEnabled());
    EnableDlgItem(kIdCumulative, logic_.CumulativeEnabled());
    EnableDlgItem(kIdComparison, logic_.ComparisonEnabled());
  }
  // Only the custom type can have its series and rows switched off; the archive type has a series
  // choice too, but it is left alone here.
  if (type == kCustom)
    for (const int id : {kIdSeries, kIdRows}) EnableDlgItem(id, logic_.RowChoiceEnabled());
  EnableDlgItem(kIdApplyButton, logic_.ApplyEnabled());
  EnableDlgItem(kIdSetAsDefault, logic_.DefaultEnabled());
}

// The logic may change what was just pulled, so the values are written back each time and its
// return value is not needed. Typing "7x" as the first period is pulled as 7 and, if the logic
// leaves it so, the edit then shows "7".
void WxExceptMultiStateDlg::OnChanged() {
  if (pushing_) return;
  Pull();
  (void)logic_.OnSettingChanged();
  Push();
}

} // namespace vantrel::ui
