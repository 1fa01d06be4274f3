/*
 * Shows the tracking settings and passes each change through the logic object. The handlers share
 * one pattern: Pull copies the controls into logic_, the logic reacts, and UpdateApply refreshes
 * the button. Data flows back in one place after construction, PushLeadTimes, which rebuilds the
 * lead-time list when the number of periods changes. Entries in the forecast choice, the column
 * combo and the lead-time list are matched to the logic's entries by position, so their order has
 * to stay the same on both sides.
 */
#include "app/ui/report_settings/wx/lead_time_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_buttons.h"
#include "app/ui/report_settings/wx/settings_dialog_layout.h"

namespace vantrel::ui {
namespace {

constexpr int kIdForecastBox = 4001;
constexpr int kIdFormBox = 4002;
constexpr int kIdAnalysisBox = 4003;
constexpr int kIdLayoutBox = 4004;
constexpr int kIdLeadTimesBox = 4008;
constexpr int kIdColumnsLabel = 1984;

wxStaticBoxSizer* Group(wxWindow* parent, int id) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, DialogLabel(kLeadTimeDialogId, id));
  box->GetStaticBox()->SetName(ControlName(id));
  return box;
}

// A label with an edit and its spin; the spin steps the edit's number within its range.
wxSizer* LabelledNumberLine(wxWindow* parent, int labelId, int editId, int spinId, const std::string& text,
                            int low, int high) {
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  // The caption is looked up under the edit's id, while labelId serves just as the control's name.
  line->Add(Named(new wxStaticText(parent, wxID_ANY, DialogLabel(kLeadTimeDialogId, editId)), labelId), 1,
            wxALIGN_CENTRE_VERTICAL);
  auto* edit = Named(new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                                    wxSize(kNumberEditWidth, -1)),
                     editId);
  auto* spin =
      Named(new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), spinId);
  spin->SetRange(low, high);
  // Starts from the typed text and clamps the result to the spin's range. With a range of 0 to 14,
  // "14" stepped up stays 14, and an empty edit counts as 0, so it steps up to 1. Typed text isn't
  // clamped until the spin is used. SetValue raises wxEVT_TEXT, so a step is handled like typing.
  const auto step = [edit, spin](int by) {
    const int value =
        std::clamp(static_cast<int>(std::strtol(edit->GetValue().utf8_string().c_str(), nullptr, 10)) + by,
                   spin->GetMin(), spin->GetMax());
    edit->SetValue(std::to_string(value));
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& event) {
    step(1);
    // Keeps the spin button's own position from moving, as the edit holds the number.
    event.Veto();
  });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& event) {
    step(-1);
    event.Veto();
  });
  line->Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
  line->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  return line;
}

} // namespace

WxLeadTimeDlg::WxLeadTimeDlg(wxWindow* parent, CScriptDoc& document)
    : CVTDialogEx(&document, kLeadTimeDialogId, parent, DialogCaption(kLeadTimeDialogId)), logic_(document) {
  SetName(ControlName(kLeadTimeDialogId));
  logic_.OnInitDialog();
  // Runs after the logic is initialised, because it reads the logic's values, and before the
  // handlers are bound, so filling the controls doesn't set them off.
  Build();
  const std::pair<int, int> tips[] = {{kIdLeadTimes, 34072},
                                      {kIdTrackingPeriods, 34073},
                                      {kIdPrecedingForecasts, 34071},
                                      {kIdTrackingPeriodsSpin, 34073}};
  // The controls are looked up by id, so this can't move ahead of Build. The periods edit and its
  // spin share one text.
  for (const auto& [id, text] : tips) {
    if (wxWindow* control = GetDlgItem(id)) control->SetToolTip(StringLabel(text));
  }
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    const wxWindow* box = dynamic_cast<wxWindow*>(event.GetEventObject());
    Pull();
    // One handler serves all the boxes and tells them apart by control name. The graph box reaches
    // the logic only if the current input is accepted. The preceding-forecasts box takes the same
    // path as a click in the lead-time list, with -1 because no list row was clicked. The rest are
    // plain changes.
    if (box != nullptr && box->GetName() == ControlName(kIdTrackingGraph)) {
      if (Accepts()) logic_.OnGraphChanged();
    } else if (box != nullptr && box->GetName() == ControlName(kIdPrecedingForecasts)) {
      OnLeadTimes(-1);
    } else {
      logic_.OnChanged();
    }
    UpdateApply();
  });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    Pull();
    logic_.OnChanged();
    UpdateApply();
  });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Pull();
    logic_.OnChanged();
    UpdateApply();
  });
  Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    Pull();
    logic_.OnChanged();
    UpdateApply();
  });
  Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    const wxWindow* edit = dynamic_cast<wxWindow*>(event.GetEventObject());
    Pull();
    // Only the periods edit affects the list of lead times. Pull has already stored the new text
    // and the old selection, so OnPeriodsChanged can work from both before the list is rebuilt.
    if (edit != nullptr && edit->GetName() == ControlName(kIdTrackingPeriods)) {
      logic_.OnPeriodsChanged();
      PushLeadTimes();
    } else {
      logic_.OnChanged();
    }
    UpdateApply();
  });
  // Bound to the list itself so that the index of the clicked row is passed on, which OnLeadTimes
  // needs if the choice is refused.
  leads_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { OnLeadTimes(event.GetSelection()); });
  BindApplyAndOk(
      *this, [this] { return Accepts(); },
      [this] {
        logic_.Apply();
        UpdateApply();
      },
      [this] { logic_.Apply(); });
  UpdateApply();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxLeadTimeDlg::Build() {
  auto* left = new wxBoxSizer(wxVERTICAL);
  wxStaticBoxSizer* forecastBox = Group(this, kIdForecastBox);
  forecast_ = Named(new wxChoice(forecastBox->GetStaticBox(), wxID_ANY), kIdTrackedForecast);
  for (const TrackedForecast& entry : TrackedForecasts()) {
    forecast_->Append(StringLabel(entry.stringId));
    // Selects the entry just appended. If no entry matches the logic's variable, the choice stays
    // without a selection and Pull leaves the variable alone.
    if (entry.variable == logic_.variable)
      forecast_->SetSelection(static_cast<int>(forecast_->GetCount()) - 1);
  }
  forecastBox->Add(forecast_, 0, wxEXPAND | wxALL, 2);
  left->Add(forecastBox, 0, wxEXPAND | wxBOTTOM, kGapNarrow);

  wxStaticBoxSizer* formBox = Group(this, kIdFormBox);
  wxWindow* formFrame = formBox->GetStaticBox();
  // The position in this array is the value of logic_.form: 0 forecast, 1 error, 2 percent error.
  // Pull repeats the same order, so the two arrays must change together.
  const int forms[] = {kIdFormForecast, kIdFormError, kIdFormPercentError};
  for (int i = 0; i < 3; ++i) {
    auto* radio = Named(new wxRadioButton(formFrame, wxID_ANY, DialogLabel(kLeadTimeDialogId, forms[i]),
                                          wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                        forms[i]);
    radio->SetValue(logic_.form == i);
    formBox->Add(radio, 0, wxALL, 2);
  }
  left->Add(formBox, 0, wxEXPAND | wxBOTTOM, kGapNarrow);

  wxStaticBoxSizer* analysisBox = Group(this, kIdAnalysisBox);
  const std::pair<int, bool> modes[] = {{kIdAnalSeries, logic_.analSeries},
                                        {kIdAnalEndItems, logic_.analEndItems},
                                        {kIdAnalComps, logic_.analComps}};
  for (const auto& [id, checked] : modes) {
    auto* box =
        Named(new wxCheckBox(analysisBox->GetStaticBox(), wxID_ANY, DialogLabel(kLeadTimeDialogId, id)), id);
    box->SetValue(checked);
    analysisBox->Add(box, 0, wxALL, 2);
  }
  left->Add(analysisBox, 0, wxEXPAND);

  auto* middle = new wxBoxSizer(wxVERTICAL);
  wxStaticBoxSizer* layoutBox = Group(this, kIdLayoutBox);
  wxWindow* layout = layoutBox->GetStaticBox();
  layoutBox->Add(LabelledNumberLine(layout, 4005, kIdTrackingPeriods, kIdTrackingPeriodsSpin,
                                    logic_.periodsText, 1, logic_.PeriodsMax()),
                 0, wxEXPAND | wxALL, 2);
  const std::pair<int, bool> boxes[] = {{kIdPrecedingForecasts, logic_.preceding},
                                        {kIdThousands, logic_.thousands},
                                        {kIdTrackingWeights, logic_.weights},
                                        {kIdTrackingGraph, logic_.graph}};
  // Created apart from the other boxes so that it sits between the periods line and the precision
  // lines. The loop further down therefore starts at 1.
  auto* preceding =
      Named(new wxCheckBox(layout, wxID_ANY, DialogLabel(kLeadTimeDialogId, boxes[0].first)), boxes[0].first);
  preceding->SetValue(boxes[0].second);
  layoutBox->Add(preceding, 0, wxALL, 2);
  layoutBox->Add(LabelledNumberLine(layout, 4006, kIdPercentPrecision, kIdPercentPrecisionSpin,
                                    logic_.percentText, 0, 14),
                 0, wxEXPAND | wxALL, 2);
  layoutBox->Add(LabelledNumberLine(layout, 4007, kIdNumericPrecision, kIdNumericPrecisionSpin,
                                    logic_.numericText, 0, 14),
                 0, wxEXPAND | wxALL, 2);
  for (std::size_t i = 1; i < std::size(boxes); ++i) {
    auto* box = Named(new wxCheckBox(layout, wxID_ANY, DialogLabel(kLeadTimeDialogId, boxes[i].first)),
                      boxes[i].first);
    box->SetValue(boxes[i].second);
    layoutBox->Add(box, 0, wxALL, 2);
  }
  layoutBox->Add(Named(new wxStaticText(layout, wxID_ANY, DialogLabel(kLeadTimeDialogId, kIdColumnsLabel)),
                       kIdColumnsLabel),
                 0, wxTOP | wxLEFT, 4);
  columns_ = new CCheckComboBox(layout, kIdTrackingColumns);
  // Item i of the combo's model stands for logic_.columns[i], and Pull reads the checks back by
  // the same index.
  for (std::size_t i = 0; i < logic_.columns.size(); ++i) {
    columns_->Model().Add(logic_.columns[i].text);
    columns_->Model().SetCheck(static_cast<int>(i), logic_.columns[i].checked);
  }
  columns_->RefreshFromModel();
  layoutBox->Add(columns_, 0, wxEXPAND | wxALL, 2);
  middle->Add(layoutBox, 0, wxEXPAND);

  wxStaticBoxSizer* leadBox = Group(this, kIdLeadTimesBox);
  leads_ = Named(new wxListBox(leadBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(90, 260), 0,
                               nullptr, wxLB_MULTIPLE),
                 kIdLeadTimes);
  leadBox->Add(leads_, 1, wxEXPAND | wxALL, 2);
  // Needs leads_ to exist already, and runs before the sizers are fitted.
  PushLeadTimes();

  auto* columnsSizer = new wxBoxSizer(wxHORIZONTAL);
  columnsSizer->Add(left, 1, wxEXPAND | wxALL, kGapNarrow);
  columnsSizer->Add(middle, 1, wxEXPAND | wxALL, kGapNarrow);
  columnsSizer->Add(leadBox, 0, wxEXPAND | wxALL, kGapNarrow);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(columnsSizer, 1, wxEXPAND | wxALL, 4);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApplyButton}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

// Copies the controls into the logic without judging them: the numbers go over as raw text, and
// RefusedInput is asked separately in Accepts. It reads all the controls, whichever one changed,
// so the logic sees a consistent set.
void WxLeadTimeDlg::Pull() {
  const int chosen = forecast_->GetSelection();
  // A choice without a selection returns a negative index, which must not be used to look up the
  // table.
  if (chosen >= 0) logic_.variable = TrackedForecasts()[static_cast<std::size_t>(chosen)].variable;
  const int forms[] = {kIdFormForecast, kIdFormError, kIdFormPercentError};
  for (int i = 0; i < 3; ++i) {
    // With no radio checked, the form keeps its previous value.
    if (Controls().IsChecked(forms[i])) logic_.form = i;
  }
  logic_.analSeries = Controls().IsChecked(kIdAnalSeries);
  logic_.analEndItems = Controls().IsChecked(kIdAnalEndItems);
  logic_.analComps = Controls().IsChecked(kIdAnalComps);
  logic_.periodsText = Controls().Text(kIdTrackingPeriods);
  logic_.preceding = Controls().IsChecked(kIdPrecedingForecasts);
  logic_.percentText = Controls().Text(kIdPercentPrecision);
  logic_.numericText = Controls().Text(kIdNumericPrecision);
  logic_.thousands = Controls().IsChecked(kIdThousands);
  logic_.weights = Controls().IsChecked(kIdTrackingWeights);
  logic_.graph = Controls().IsChecked(kIdTrackingGraph);
  for (std::size_t i = 0; i < logic_.columns.size(); ++i)
    logic_.columns[i].checked = columns_->Model().IsChecked(static_cast<int>(i));
  // Selections are matched by position, so this relies on the list still showing the same leads as
  // logic_.leads. Whenever the logic's leads change, PushLeadTimes has to follow before the next
  // Pull, or selections would land on other leads. The double bound covers lists of different
  // length.
  for (std::size_t i = 0; i < logic_.leads.size() && i < leads_->GetCount(); ++i)
    logic_.leads[i].selected = leads_->IsSelected(static_cast<int>(i));
}

// Clears and refills the list, restoring the selection from the logic. The list box isn't sorted,
// so rows keep the order of logic_.leads. Selecting from code raises no wxEVT_LISTBOX, so
// OnLeadTimes isn't entered again.
void WxLeadTimeDlg::PushLeadTimes() {
  leads_->Clear();
  for (const CLeadTimeDlg::LeadEntry& entry : logic_.leads) {
    const int at = leads_->Append(std::to_string(entry.lead));
    if (entry.selected) leads_->SetSelection(at);
  }
}

// The logic answers with a message when it refuses the new choice. The message is shown and the
// clicked row is deselected. With focused at -1 there is no row to take back, so only the message
// appears.
void WxLeadTimeDlg::OnLeadTimes(int focused) {
  Pull();
  if (const std::optional<std::string> refused = logic_.OnLeadTimesChanged(focused)) {
    ShowDialogMessage(this, *refused);
    if (focused >= 0) leads_->Deselect(focused);
  }
  UpdateApply();
}

void WxLeadTimeDlg::UpdateApply() { EnableDlgItem(kIdApplyButton, logic_.ApplyEnabled()); }

// Pulls first, so the check covers the controls as they stand, even when no event preceded it.
bool WxLeadTimeDlg::Accepts() {
  Pull();
  return AcceptOrShowRefusal(*this, logic_.RefusedInput());
}

} // namespace vantrel::ui
