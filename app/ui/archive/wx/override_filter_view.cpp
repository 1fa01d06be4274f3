/*
 * Builds the override report's format dialog and keeps its controls in step with a logic object,
 * which holds the record and decides what is enabled. A user's change goes to the logic first;
 * ShowState then writes the whole record back to the controls, so they show what the logic stored,
 * not what was clicked. The filling_ flag is up during that write, and the handlers of the radios,
 * checks, spins and combo return at once while it is. The controls must exist before the first
 * ShowState, which uses their stored pointers without a test.
 */
#include "app/ui/archive/wx/override_filter_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/archive/wx/override_dialog_ids.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// The index is the mode number that SetMode receives and OvrRepoLayout is compared with, so the
// order matters: 1176 stands at index 2, and its button selects mode 2.
constexpr int kModeIds[4] = {1173, 1071, 1176, 1072};
constexpr int kFromLabel = 1403, kFromSpin = 1843, kToLabel = 1402, kToSpin = 1842;
constexpr int kSummaryHeader = 3070, kHeadersOnly = 1149, kIncludeLabel = 1984, kComponents = 1349;
constexpr int kComponentsGroup = 1985, kSetDefault = 1257;

} // namespace

WxOverrideFilterDlg::WxOverrideFilterDlg(wxWindow* parent, CZELTOverrideFilterDlg& logic)
    : CVTDialogEx(kOverrideFilterDialogId, parent, DialogCaption(kOverrideFilterDialogId)), logic_(logic) {
  SetName(ControlName(kOverrideFilterDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(MakeModes(), 0, wxEXPAND | wxRIGHT, kGapMedium);
  top->Add(MakeCustomFilters(), 1, wxEXPAND);
  sizer->Add(top, 0, wxEXPAND | wxALL, kGapMedium);
  auto* layout = new wxBoxSizer(wxHORIZONTAL);
  AddCheck(*layout, kSummaryHeader, [this](bool on) { logic_.SetSummaryHeader(on); });
  AddCheck(*layout, kHeadersOnly, [this](bool on) { logic_.SetHeadersOnly(on); });
  sizer->Add(layout, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  sizer->Add(MakeComponents(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const auto button = [this, buttons](int wxId, int id) {
    auto* made = new wxButton(this, wxId, DialogLabel(kOverrideFilterDialogId, id), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
    buttons->Add(made, 0, wxLEFT, kGapMedium);
    return made;
  };
  button(wxID_ANY, kSetDefault)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnSetDefault();
    ShowState();
  });
  buttons->AddStretchSpacer();
  // OK and Cancel get no handler here. Set as Default and Apply act on the logic and leave the
  // dialog open, so they need ShowState afterwards.
  button(wxID_OK, 1);
  button(wxID_CANCEL, 2);
  button(wxID_APPLY, kApply)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnApply();
    ShowState();
  });
  sizer->Add(buttons, 0, wxEXPAND | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizerAndFit(sizer);
  // Must follow the last control made, since ShowState dereferences the radios, spins, labels and
  // combo.
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Makes a check box whose click runs the setter and then shows the whole state again, in case one
// choice changes what other controls allow. The box is returned so that the caller can give it a
// tooltip.
wxCheckBox* WxOverrideFilterDlg::AddCheck(wxSizer& sizer, int id, std::function<void(bool)> set) {
  // The window id is wxID_ANY; the dialog's own number goes in only through the name, although
  // ShowState looks the box up by that number.
  auto* box = new wxCheckBox(this, wxID_ANY, DialogLabel(kOverrideFilterDialogId, id), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
  // The setter is moved into the handler, which outlives this call and runs again at each click.
  box->Bind(wxEVT_CHECKBOX, [this, set = std::move(set)](wxCommandEvent& event) {
    if (filling_) return;
    set(event.IsChecked());
    ShowState();
  });
  sizer.Add(box, 0, wxRIGHT | wxBOTTOM, kGapMedium);
  return box;
}

wxSizer* WxOverrideFilterDlg::MakeModes() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, StringLabel(platform::kIdsOverrideReportModesGroup));
  for (int mode = 0; mode < 4; ++mode) {
    // wxRB_GROUP on the first button alone starts one group that the next three join. On every
    // button it would make four groups, and all four could be on together.
    modes_[mode] = new wxRadioButton(group->GetStaticBox(), wxID_ANY,
                                     DialogLabel(kOverrideFilterDialogId, kModeIds[mode]), wxDefaultPosition,
                                     wxDefaultSize, mode == 0 ? wxRB_GROUP : 0, wxDefaultValidator,
                                     ControlName(kModeIds[mode]));
    // The mode is captured by value because the loop variable is gone when the event arrives.
    modes_[mode]->Bind(wxEVT_RADIOBUTTON, [this, mode](wxCommandEvent&) {
      if (filling_) return;
      logic_.SetMode(mode);
      ShowState();
    });
    group->Add(modes_[mode], 0, wxALL, kGapMedium / 2);
  }
  return group;
}

wxSizer* WxOverrideFilterDlg::MakeCustomFilters() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  AddCheck(*column, kSimilarSeries, [this](bool on) {
    logic_.SetFilterBySimilarSeries(on);
  })->SetToolTip(StringLabel(platform::kIdsSimilarSeriesFilterTip));
  AddCheck(*column, kCurrentProject, [this](bool on) {
    logic_.SetFilterByProject(on);
  })->SetToolTip(StringLabel(platform::kIdsCurrentProjectFilterTip));
  AddCheck(*column, kByOrigin, [this](bool on) {
    logic_.SetFilterByOrigin(on);
  })->SetToolTip(StringLabel(platform::kIdsOriginRangeFilterTip));
  // Builds one row and stores its two controls through the reference parameters, so the same code
  // fills the members for the first and for the last origin.
  const auto origin = [this, column](int labelId, int spinId, wxTextCtrl*& label, wxSpinButton*& spin) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    label = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(110, -1)),
                           wxTE_READONLY, wxDefaultValidator, ControlName(labelId));
    spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS,
                            ControlName(spinId));
    // The upper bound is kept from falling below the lower one: a minimum of 5 with a maximum of 3
    // gives the range 5 to 5, a single value.
    spin->SetRange(logic_.RangeMinimum(), std::max(logic_.RangeMinimum(), logic_.RangeMaximum()));
    spin->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnOriginSpin(); });
    row->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kOverrideFilterDialogId, labelId)), 0,
             wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
    row->AddStretchSpacer();
    row->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
    column->Add(row, 0, wxEXPAND | wxLEFT | wxBOTTOM, kGapMedium);
  };
  origin(kFromLabel, kFromSpin, fromLabel_, fromSpin_);
  origin(kToLabel, kToSpin, toLabel_, toSpin_);
  return column;
}

wxSizer* WxOverrideFilterDlg::MakeComponents() {
  auto* group =
      new wxStaticBoxSizer(wxHORIZONTAL, this, DialogLabel(kOverrideFilterDialogId, kComponentsGroup));
  group->GetStaticBox()->SetName(ControlName(kComponentsGroup));
  group->Add(
      new wxStaticText(group->GetStaticBox(), wxID_ANY, DialogLabel(kOverrideFilterDialogId, kIncludeLabel),
                       wxDefaultPosition, wxDefaultSize, 0, ControlName(kIncludeLabel)),
      0, wxALIGN_CENTRE_VERTICAL | wxALL, kGapMedium / 2);
  components_ = new CCheckComboBox(group->GetStaticBox(), kComponents);
  // Items are added in the order of Components(), so item i of the combo is component i of the
  // logic. ShowState and OnComponentsChanged match the two by that index alone.
  for (const FormatComponent& component : logic_.Components()) components_->Model().Add(component.name);
  components_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnComponentsChanged(); });
  group->Add(components_, 1, wxALIGN_CENTRE_VERTICAL | wxALL, kGapMedium / 2);
  return group;
}

void WxOverrideFilterDlg::ShowState() {
  filling_ = true;
  const OverrideReportFilterOptions& record = logic_.Record();
  const OverrideFormatControls& controls = logic_.Controls();
  // Each button is compared with the stored layout, so a value of 2 sets the third button and
  // clears the others, and a value outside 0 to 3 sets none.
  for (int mode = 0; mode < 4; ++mode) modes_[mode]->SetValue(record.OvrRepoLayout == mode);
  const std::pair<int, bool> checks[] = {{kSimilarSeries, record.OvrFiltByCompat != 0},
                                         {kCurrentProject, record.OvrFiltByProj != 0},
                                         {kByOrigin, record.OvrFiltByOrig != 0},
                                         {kSummaryHeader, record.OvrInclHeaderRows != 0},
                                         {kHeadersOnly, record.OvrHeadersOnly != 0}};
  // An id that finds no window, or a window that is not a check box, is passed over.
  for (const auto& [id, on] : checks)
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) box->SetValue(on);
  // The two spins and their labels follow originRange, a flag apart from customFilters, which
  // governs the origin check itself. The range can therefore be disabled while its check stays
  // usable.
  const std::pair<int, bool> enabled[] = {
      {kIncludeLabel, controls.includeLabel},    {kSimilarSeries, controls.customFilters},
      {kCurrentProject, controls.customFilters}, {kByOrigin, controls.customFilters},
      {kSummaryHeader, controls.summaryHeader},  {kHeadersOnly, controls.headersOnly},
      {kFromLabel, controls.originRange},        {kFromSpin, controls.originRange},
      {kToLabel, controls.originRange},          {kToSpin, controls.originRange},
      {kSetDefault, controls.setDefault}};
  for (const auto& [id, on] : enabled) EnableDlgItem(id, on);
  fromSpin_->SetValue(record.OvrFiltOrigMin);
  toSpin_->SetValue(record.OvrFiltOrigMax);
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  fromLabel_->ChangeValue(wxString::FromUTF8(logic_.FromLabel()));
  toLabel_->ChangeValue(wxString::FromUTF8(logic_.ToLabel()));
  const std::vector<FormatComponent>& components = logic_.Components();
  for (std::size_t i = 0; i < components.size(); ++i)
    static_cast<void>(components_->Model().SetCheck(static_cast<int>(i), components[i].checked));
  // The combo is refreshed once, after all the checks are in its model.
  components_->RefreshFromModel();
  filling_ = false;
}

// Serves both spins and sends both values, whichever one moved, so the logic gets the range as a
// pair. ShowState then shows the pair as stored, which may move the other spin too.
void WxOverrideFilterDlg::OnOriginSpin() {
  if (filling_) return;
  logic_.SetOriginRange(fromSpin_->GetValue(), toSpin_->GetValue());
  ShowState();
}

void WxOverrideFilterDlg::OnComponentsChanged() {
  if (filling_) return;
  const CheckComboModel& items = components_->Model();
  // Every item is sent, changed or not, and ShowState waits until the loop ends. It copies the
  // logic's checks into this same model, so with items 0 and 1 both newly checked, a call after
  // item 0 would clear item 1 before it was sent.
  for (std::size_t i = 0; i < items.Items().size(); ++i)
    logic_.SetComponent(i, items.IsChecked(static_cast<int>(i)));
  ShowState();
}

} // namespace vantrel::ui
