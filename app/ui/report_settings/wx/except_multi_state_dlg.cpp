#include "app/ui/report_settings/wx/except_multi_state_dlg.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kVsHistory = 0;
constexpr int kIdUseDefault = 2723;
constexpr int kIdKinds = 2710;
constexpr int kIdPriorPeriods = 1641;
constexpr int kIdPriorPeriodsSpin = 1916;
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
constexpr int kIdApplyButton = 1009;
constexpr int kIdRangeBox = 4001;
constexpr int kIdShowBox = 4002;
constexpr int kEditWidth = 56;
constexpr int kLabelWidth = 90;
constexpr int kListHeight = 260;
constexpr int kGap = 6;

int ToNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

} // namespace

int ExceptMultiStateDialogId(int exceptionType) { return exceptionType == kVsHistory ? 139 : 136; }

WxExceptMultiStateDlg::WxExceptMultiStateDlg(wxWindow* parent, CScriptDoc& document,
                                             ExceptionSettingsRequest& request)
    : CVTDialogEx(&document, static_cast<std::uint32_t>(ExceptMultiStateDialogId(request.exceptionType)),
                  parent, DialogCaption(ExceptMultiStateDialogId(request.exceptionType))),
      logic_(document, request),
      dialogId_(ExceptMultiStateDialogId(request.exceptionType)) {
  SetName(ControlName(dialogId_));
  logic_.OnInitDialog();
  Build();
  Push();
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnChanged(); });
  columns_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { OnChanged(); });
  BindApplyAndOk(
      *this,
      [this] {
        Pull();
        return true;
      },
      [this] { logic_.Apply(); }, [this] { logic_.Apply(); });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxExceptMultiStateDlg::Build() {
  const int d = dialogId_;
  const bool vsHistory = logic_.Type() == kVsHistory;
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(Named(new wxCheckBox(this, wxID_ANY, DialogLabel(d, kIdUseDefault)), kIdUseDefault), 0, wxALL, 2);
  kinds_ = new CCheckComboBox(this, kIdKinds);
  kinds_->Model() = logic_.kinds;
  kinds_->RefreshFromModel();
  left->Add(kinds_, 0, wxEXPAND | wxALL, 2);
  const auto numberLine = [this, d](wxSizer* to, int editId, int spinId, int low, int high) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(
        new wxStaticText(this, wxID_ANY, DialogLabel(d, editId), wxDefaultPosition, wxSize(kLabelWidth, -1)),
        0, wxALIGN_CENTRE_VERTICAL);
    auto* edit = Named(
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kEditWidth, -1)), editId);
    auto* spin =
        Named(new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), spinId);
    spin->SetRange(low, high);
    BindSpinToEdit(*spin, *edit);
    line->Add(edit, 0, wxALIGN_CENTRE_VERTICAL);
    line->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
    to->Add(line, 0, wxEXPAND | wxALL, 2);
    return line;
  };
  const int year = std::max(1, logic_.PeriodsPerYear());
  if (vsHistory)
    numberLine(left, kIdPriorPeriods, kIdPriorPeriodsSpin, 1, 10 * year);
  else
    numberLine(left, kIdLeadTime, kIdLeadTimeSpin, 1, 10 * year);
  auto* range = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(d, kIdRangeBox));
  if (vsHistory) {
    range->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(d, kIdAllPeriods), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP),
                     kIdAllPeriods),
               0, wxALL, 2);
    range->Add(Named(new wxRadioButton(this, wxID_ANY, DialogLabel(d, kIdUserDefined)), kIdUserDefined), 0,
               wxALL, 2);
  }
  const int low = vsHistory ? 1 : -year;
  const int high = vsHistory ? year : -1;
  wxSizer* firstLine = numberLine(range, kIdFirst, kIdFirstSpin, low, high);
  firstLine->Add(Named(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxSize(kLabelWidth, -1), wxTE_READONLY),
                       kIdFirstLabel),
                 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGap);
  wxSizer* lastLine = numberLine(range, kIdLast, kIdLastSpin, low, high);
  lastLine->Add(Named(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                     wxSize(kLabelWidth, -1), wxTE_READONLY),
                      kIdLastLabel),
                0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGap);
  left->Add(range, 0, wxEXPAND | wxALL, 2);
  for (const int id : {kIdCumulative, kIdDeviation, kIdPercentDeviation, kIdComparison})
    left->Add(Named(new wxCheckBox(this, wxID_ANY, DialogLabel(d, id)), id), 0, wxALL, 2);

  auto* show = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(d, kIdShowBox));
  columns_ =
      Named(new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kListHeight)), kIdColumns);
  for (const ColumnListEntry& entry : logic_.columns) {
    const int at = columns_->Append(wxString::FromUTF8(entry.text));
    columns_->Check(static_cast<unsigned>(at), entry.checked);
  }
  show->Add(columns_, 1, wxEXPAND | wxALL, 2);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(left, 0, wxEXPAND | wxALL, kGap);
  body->Add(show, 1, wxEXPAND | wxALL, kGap);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body, 1, wxEXPAND | wxALL, 4);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApplyButton}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxExceptMultiStateDlg::Pull() {
  DialogControls& c = Controls();
  logic_.useDefault = c.IsChecked(kIdUseDefault);
  logic_.kinds = kinds_->Model();
  if (logic_.Type() == kVsHistory) {
    logic_.priorPeriods = ToNumber(c.Text(kIdPriorPeriods));
    logic_.allPeriods = c.IsChecked(kIdAllPeriods);
  } else {
    logic_.leadTime = ToNumber(c.Text(kIdLeadTime));
  }
  logic_.first = ToNumber(c.Text(kIdFirst));
  logic_.last = ToNumber(c.Text(kIdLast));
  logic_.cumulative = c.IsChecked(kIdCumulative);
  logic_.deviation = c.IsChecked(kIdDeviation);
  logic_.percentDeviation = c.IsChecked(kIdPercentDeviation);
  logic_.comparison = c.IsChecked(kIdComparison);
  for (std::size_t i = 0; i < logic_.columns.size() && i < columns_->GetCount(); ++i)
    logic_.columns[i].checked = columns_->IsChecked(static_cast<unsigned>(i));
}

void WxExceptMultiStateDlg::Push() {
  pushing_ = true;
  DialogControls& c = Controls();
  c.SetChecked(kIdUseDefault, logic_.useDefault);
  if (logic_.Type() == kVsHistory) {
    c.SetText(kIdPriorPeriods, std::to_string(logic_.priorPeriods));
    c.SetChecked(kIdAllPeriods, logic_.allPeriods);
    c.SetChecked(kIdUserDefined, !logic_.allPeriods);
    for (const int id : {kIdPriorPeriods, kIdPriorPeriodsSpin, kIdAllPeriods, kIdUserDefined})
      EnableDlgItem(id, !logic_.useDefault);
  } else {
    c.SetText(kIdLeadTime, std::to_string(logic_.leadTime));
    for (const int id : {kIdLeadTime, kIdLeadTimeSpin}) EnableDlgItem(id, !logic_.useDefault);
  }
  c.SetText(kIdFirst, std::to_string(logic_.first));
  c.SetText(kIdLast, std::to_string(logic_.last));
  c.SetText(kIdFirstLabel, logic_.firstLabel);
  c.SetText(kIdLastLabel, logic_.lastLabel);
  for (const int id : {kIdFirst, kIdFirstSpin, kIdLast, kIdLastSpin})
    EnableDlgItem(id, logic_.RangeEnabled());
  c.SetChecked(kIdCumulative, logic_.cumulative);
  c.SetChecked(kIdDeviation, logic_.deviation);
  c.SetChecked(kIdPercentDeviation, logic_.percentDeviation);
  c.SetChecked(kIdComparison, logic_.comparison);
  EnableDlgItem(kIdComparison, logic_.ComparisonEnabled());
  pushing_ = false;
}

void WxExceptMultiStateDlg::OnChanged() {
  if (pushing_) return;
  Pull();
  (void)logic_.OnSettingChanged();
  Push();
}

} // namespace vantrel::ui
