/*
 * Builds the dialog from a logic object and keeps that object in step with the controls. The
 * constructor has the logic initialise first, then Build creates the controls from its state, and
 * then the handlers are bound. After that, a changed box, radio or text goes to OnChanged, which
 * copies the whole dialog into logic_, lets the logic react and refreshes the Apply button.
 * Accepts repeats that copy before the input is judged, so a refusal is based on what the controls
 * show at that moment.
 */
#include "app/ui/report_settings/wx/fva_report_settings_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_buttons.h"

namespace vantrel::ui {
namespace {

constexpr int kIdFvaLeadTimeLabel = 4001;
constexpr int kIdErrorBox = 4002;
constexpr int kIdsRowsHeading = 34612;
constexpr int kIdsColumnsHeading = 34613;
constexpr int kIdsStepHeading = 34615;
constexpr int kFvaListHeight = 300;

// Steps count from 0 in code but from 1 in control names: step 0 with "rows" gives the list's name
// followed by ".1.rows".
std::string CellName(std::size_t step, const char* column) {
  return ControlName(kIdFvaSteps) + "." + std::to_string(step + 1) + "." + column;
}

} // namespace

WxFvaReportSettingsDlg::WxFvaReportSettingsDlg(wxWindow* parent, CScriptDoc& document,
                                               FvaSettingsRequest& request)
    : CVTDialogEx(&document, kFvaDialogId, parent, DialogCaption(kFvaDialogId)), logic_(document, request) {
  SetName(ControlName(kFvaDialogId));
  // Has to precede Build, which reads the steps, the error choice, the lead time text and its
  // maximum from the logic.
  logic_.OnInitDialog();
  Build();
  // Command events travel up from child windows, so one binding on the dialog covers the boxes
  // inside the scrolled list as well.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnChanged(); });
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
  BindApplyAndOk(
      *this, [this] { return Accepts(); },
      [this] {
        logic_.Apply();
        UpdateApply();
      },
      [this] { logic_.OnOK(); });
  UpdateApply();
  if (!CenterOnMainWindow()) CentreOnParent();
  // OnChanged returns early until this is set, so it comes last, once controls and Apply state are
  // in place.
  SetInitialised(true);
}

void WxFvaReportSettingsDlg::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* list = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kFvaListHeight),
                                    wxVSCROLL | wxBORDER_THEME);
  list->SetName(ControlName(kIdFvaSteps));
  // Three cells make a row, so each step below must add exactly three items or the later rows
  // shift sideways.
  auto* grid = new wxFlexGridSizer(3, kGapNarrow, 4 * kGapNarrow);
  for (const int heading : {kIdsStepHeading, kIdsRowsHeading, kIdsColumnsHeading})
    grid->Add(new wxStaticText(list, wxID_ANY, StringLabel(heading)), 0, wxALIGN_CENTRE_HORIZONTAL);
  const std::vector<FvaStepRow>& steps = logic_.Steps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    grid->Add(new wxStaticText(list, wxID_ANY, wxString::FromUTF8(steps[i].name)), 0,
              wxALIGN_CENTRE_VERTICAL);
    auto* rows = new wxCheckBox(list, wxID_ANY, wxEmptyString);
    rows->SetName(CellName(i, "rows"));
    rows->SetValue(steps[i].rows);
    grid->Add(rows, 0, wxALIGN_CENTRE);
    rows_.push_back(rows);
    wxCheckBox* columns = nullptr;
    if (steps[i].hasColumns) {
      columns = new wxCheckBox(list, wxID_ANY, wxEmptyString);
      columns->SetName(CellName(i, "columns"));
      columns->SetValue(steps[i].columns);
      grid->Add(columns, 0, wxALIGN_CENTRE);
    } else {
      // Fills the third cell for a step without a Columns box, keeping the next step's name in the
      // first column.
      grid->AddSpacer(0);
    }
    // Pushed even when null, so that rows_[i] and columns_[i] always belong to step i.
    columns_.push_back(columns);
  }
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(grid, 0, wxALL, kGapNarrow);
  list->SetSizer(inner);
  list->SetScrollRate(0, 10);
  list->FitInside();
  sizer->Add(list, 1, wxEXPAND | wxALL, 10);

  auto* error = new wxStaticBoxSizer(wxHORIZONTAL, this, DialogLabel(kFvaDialogId, kIdErrorBox));
  wxStaticBox* errorBox = error->GetStaticBox();
  errorBox->SetName(ControlName(kIdErrorBox));
  // wxRB_GROUP opens the group and the percent radio joins it, so choosing one clears the other.
  auto* units = new wxRadioButton(errorBox, wxID_ANY, DialogLabel(kFvaDialogId, kIdFvaUnits),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  units->SetName(ControlName(kIdFvaUnits));
  auto* percent = new wxRadioButton(errorBox, wxID_ANY, DialogLabel(kFvaDialogId, kIdFvaPercent));
  percent->SetName(ControlName(kIdFvaPercent));
  units->SetValue(logic_.units);
  percent->SetValue(logic_.percent);
  error->Add(units, 0, wxALL, kGapNarrow);
  error->Add(percent, 0, wxALL, kGapNarrow);
  sizer->Add(error, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* line = new wxBoxSizer(wxHORIZONTAL);
  auto* values = new wxCheckBox(this, wxID_ANY, DialogLabel(kFvaDialogId, kIdFvaShowValues));
  values->SetName(ControlName(kIdFvaShowValues));
  values->SetValue(logic_.showValues);
  sizer->Add(values, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kFvaDialogId, kIdFvaLeadTimeLabel));
  label->SetName(ControlName(kIdFvaLeadTimeLabel));
  line->Add(label, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapNarrow);
  auto* lead = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.leadTimeText), wxDefaultPosition,
                              wxSize(48, -1));
  lead->SetName(ControlName(kIdFvaLeadTime));
  line->Add(lead, 0, wxALIGN_CENTRE_VERTICAL);
  auto* spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  spin->SetName(ControlName(kIdFvaLeadTimeSpin));
  spin->SetRange(1, logic_.LeadTimeMax());
  // Works from the edit's text, not the spin's position. Text without leading digits counts as 0,
  // and the sum is clamped: "5" stepped up gives 6, while an empty edit stepped down gives -1 and
  // so becomes 1. SetValue raises wxEVT_TEXT, which brings the new number to OnChanged.
  const auto step = [lead, spin](int by) {
    const int value =
        std::clamp(static_cast<int>(std::strtol(lead->GetValue().utf8_string().c_str(), nullptr, 10)) + by,
                   spin->GetMin(), spin->GetMax());
    lead->SetValue(std::to_string(value));
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
    step(1);
    // The veto leaves the spin button's own position unchanged, so the number is held by the edit
    // alone.
    event.Veto();
  });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
    step(-1);
    event.Veto();
  });
  line->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  sizer->Add(line, 0, wxEXPAND | wxALL, 10);

  wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApply}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxFvaReportSettingsDlg::OnChanged() {
  if (!Initialised()) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    logic_.SetRows(i, rows_[i]->GetValue());
    // Steps without a Columns box are skipped, leaving their logic state untouched.
    if (columns_[i] != nullptr) logic_.SetColumns(i, columns_[i]->GetValue());
  }
  logic_.units = Controls().IsChecked(kIdFvaUnits);
  logic_.percent = Controls().IsChecked(kIdFvaPercent);
  logic_.showValues = Controls().IsChecked(kIdFvaShowValues);
  logic_.leadTimeText = Controls().Text(kIdFvaLeadTime);
  // A true result asks the dialog to check Units, which also clears Percent. The Apply state is
  // worked out after that.
  if (logic_.OnSettingsChanged()) Controls().SetChecked(kIdFvaUnits, true);
  UpdateApply();
}

void WxFvaReportSettingsDlg::UpdateApply() { EnableDlgItem(kIdApply, logic_.ApplyEnabled()); }

bool WxFvaReportSettingsDlg::Accepts() {
  OnChanged();
  return AcceptOrShowRefusal(*this, logic_.RefusedInput());
}

} // namespace vantrel::ui
