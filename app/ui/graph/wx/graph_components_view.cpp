/*
 * Builds the components page from nested sizers and connects it to logic_. The constructor's order
 * matters: Build makes the named controls, the logic fills them, ShowAttributes copies the filter
 * attributes into the combo, and BindControls comes last so that the first fill sets off none of
 * its handlers. After that an edit reports through SetModifiedIfReady, and the page is laid out
 * again in case controls were shown or hidden. The combo works on its own model, which is copied
 * back to the logic on each choice.
 */
#include "app/ui/graph/wx/graph_components_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kPage = kGraphComponentsPageId;
// Widths are in device-independent pixels and go through FromDIP in Build: on Windows at 150%
// scaling, 96 becomes 144.
constexpr int kEditWidth = 260;
constexpr int kNumberWidth = 96;

wxString Label(int id) { return DialogLabel(kPage, id); }

} // namespace

CGraphComponentsView::CGraphComponentsView(wxWindow* parent, CScriptDoc& document, int viewKind)
    : CVTPropertyPageEx(parent, document, kPage), logic_(*this, viewKind) {
  Build();
  for (const GraphPageTooltip& tip : kGraphComponentsTooltips) SetControlTooltip(tip.controlId, tip.stringId);
  // logic_ was constructed before the page had any controls, so this fill has to wait until Build
  // has made them.
  logic_.OnInitDialog();
  ShowAttributes();
  BindControls();
}

void CGraphComponentsView::Build() {
  const auto check = [](wxWindow* parent, int id) {
    return new wxCheckBox(parent, wxID_ANY, Label(id), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, ControlName(id));
  };
  // A radio made with first set opens a new group, and those made after it with first false belong
  // to that group. Creation order therefore decides which radios exclude each other.
  const auto radio = [](wxWindow* parent, int id, bool first) {
    return new wxRadioButton(parent, wxID_ANY, Label(id), wxDefaultPosition, wxDefaultSize,
                             first ? wxRB_GROUP : 0, wxDefaultValidator, ControlName(id));
  };
  const auto label = [](wxWindow* parent, int id) {
    return new wxStaticText(parent, wxID_ANY, Label(id), wxDefaultPosition, wxDefaultSize, 0,
                            ControlName(id));
  };
  const auto edit = [this](wxWindow* parent, int id, int width, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, {}, wxDefaultPosition, wxSize(FromDIP(width), -1), style,
                          wxDefaultValidator, ControlName(id));
  };
  const auto group = [this](int id) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Label(id));
    box->GetStaticBox()->SetName(ControlName(id));
    return box;
  };
  // The edit and its spin are separate controls here; BindControls ties them together later.
  const auto spinRow = [&](wxWindow* parent, int labelId, int editId, int spinId) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label(parent, labelId), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
    row->Add(edit(parent, editId, 70), 0, wxALIGN_CENTRE_VERTICAL);
    auto* spin =
        new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    spin->SetName(ControlName(spinId));
    row->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
    return row;
  };
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);

  wxStaticBoxSizer* layout = group(kIdGcLayoutGroup);
  // Controls inside a group are children of its static box, not of the page, so box is pointed at
  // each new group in turn before its controls are made.
  wxWindow* box = layout->GetStaticBox();
  layout->Add(radio(box, kIdGcTimeSeries, true), 0, wxALL, 3);
  layout->Add(radio(box, kIdGcYearOverYear, false), 0, wxALL, 3);
  layout->Add(check(box, kIdGcAllPeriods), 0, wxALL, 3);
  layout->Add(spinRow(box, kIdGcPeriodsLabel, kIdGcPeriods, kIdGcPeriodsSpin), 0, wxALL, 3);
  layout->Add(spinRow(box, kIdGcYearsLabel, kIdGcYears, kIdGcYearsSpin), 0, wxALL, 3);
  left->Add(layout, 0, wxEXPAND | wxBOTTOM, kGapMedium);

  wxStaticBoxSizer* show = group(kIdGcShowGroup);
  box = show->GetStaticBox();
  for (const int id : {kIdGcGrid, kIdGcAncestors, kIdGcEvents, kIdGcOutliers})
    show->Add(check(box, id), 0, wxALL, 3);
  left->Add(show, 0, wxEXPAND | wxBOTTOM, kGapMedium);

  wxStaticBoxSizer* scale = group(kIdGcScaleGroup);
  box = scale->GetStaticBox();
  scale->Add(radio(box, kIdGcAutomatic, true), 0, wxALL, 3);
  // The indent of 24 sets this option under Automatic. A check box does not end the radio group,
  // so Custom below still excludes Automatic.
  scale->Add(check(box, kIdGcIncludeZero), 0, wxLEFT, 24);
  scale->Add(radio(box, kIdGcCustom, false), 0, wxALL, 3);
  // Two columns, label then field, so the cells must be added in pairs.
  auto* bounds = new wxFlexGridSizer(2, kGapMedium / 2, kGapMedium);
  bounds->Add(label(box, kIdGcMinimumLabel), 0, wxALIGN_CENTRE_VERTICAL);
  // wxTE_PROCESS_ENTER leaves Enter to the field instead of the sheet's default button;
  // BindControls then handles the key.
  bounds->Add(edit(box, kIdGcMinimum, kNumberWidth, wxTE_PROCESS_ENTER));
  bounds->Add(label(box, kIdGcMaximumLabel), 0, wxALIGN_CENTRE_VERTICAL);
  bounds->Add(edit(box, kIdGcMaximum, kNumberWidth, wxTE_PROCESS_ENTER));
  scale->Add(bounds, 0, wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 12);
  scale->Add(check(box, kIdGcAllItems), 0, wxALL, 3);
  left->Add(scale, 0, wxEXPAND);

  wxStaticBoxSizer* titles = group(kIdGcTitlesGroup);
  box = titles->GetStaticBox();
  auto* fields = new wxFlexGridSizer(2, kGapMedium / 2, kGapMedium);
  for (const auto& [labelId, editId] :
       {std::pair{kIdGcWindowTitleLabel, kIdGcWindowTitle}, std::pair{kIdGcXLabelLabel, kIdGcXLabel},
        std::pair{kIdGcYLabelLabel, kIdGcYLabel}, std::pair{kIdGcChartTitleLabel, kIdGcChartTitle}}) {
    fields->Add(label(box, labelId), 0, wxALIGN_CENTRE_VERTICAL);
    fields->Add(edit(box, editId, kEditWidth), 1, wxEXPAND);
  }
  titles->Add(fields, 0, wxEXPAND | wxALL, 3);
  titles->Add(check(box, kIdGcVariableName), 0, wxALL, 3);
  auto* clear = new wxButton(box, wxID_ANY, Label(kIdGcClear));
  clear->SetName(ControlName(kIdGcClear));
  titles->Add(clear, 0, wxALL, 3);
  right->Add(titles, 0, wxEXPAND | wxBOTTOM, kGapMedium);

  auto* filter = new wxBoxSizer(wxHORIZONTAL);
  filter->Add(label(this, kIdGcFilterLabel), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  attributes_ = new CCheckComboBox(this, wxID_ANY);
  attributes_->SetName(ControlName(kIdGcFilter));
  filter->Add(attributes_, 1, wxEXPAND);
  right->Add(filter, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  auto* setAsDefault = new wxButton(this, wxID_ANY, Label(kIdSetAsDefault));
  setAsDefault->SetName(ControlName(kIdSetAsDefault));
  right->Add(setAsDefault, 0, wxALIGN_RIGHT);

  columns->Add(left, 0, wxALL, kGapMedium);
  columns->Add(right, 1, wxALL, kGapMedium);
  SetSizer(columns);
}

// Copies from the logic to the combo; the combo's handler in BindControls copies the other way.
void CGraphComponentsView::ShowAttributes() {
  attributes_->Model() = logic_.Attributes();
  attributes_->RefreshFromModel();
  attributes_->Enable(logic_.AttributesEnabled());
}

// The ids listed here must belong to controls that Build has made, of the types cast to, because
// the results are used directly.
void CGraphComponentsView::BindControls() {
  for (const int id : {kIdGcTimeSeries, kIdGcYearOverYear}) {
    FindControlById(*this, id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      logic_.OnLayoutRadio();
      Layout(); // the periods or the years are shown now
    });
  }
  const auto changed = [this](wxCommandEvent&) {
    logic_.SetModifiedIfReady();
    Layout();
  };
  for (const int id : {kIdGcAutomatic, kIdGcCustom})
    FindControlById(*this, id)->Bind(wxEVT_RADIOBUTTON, changed);
  for (const int id : {kIdGcAllPeriods, kIdGcGrid, kIdGcAncestors, kIdGcEvents, kIdGcOutliers,
                       kIdGcVariableName, kIdGcIncludeZero, kIdGcAllItems})
    FindControlById(*this, id)->Bind(wxEVT_CHECKBOX, changed);
  for (const int id : {kIdGcPeriods, kIdGcYears, kIdGcWindowTitle, kIdGcXLabel, kIdGcYLabel, kIdGcChartTitle,
                       kIdGcMinimum, kIdGcMaximum})
    FindControlById(*this, id)->Bind(wxEVT_TEXT, changed);
  // Edit and spin are kept equal both ways: a spin step writes the text, and a typed number moves
  // the spin. With 12 typed, the next step up gives 13; a text that is no number, such as an empty
  // one, leaves the spin where it was.
  for (const auto& [editId, spinId] :
       {std::pair{kIdGcPeriods, kIdGcPeriodsSpin}, std::pair{kIdGcYears, kIdGcYearsSpin}}) {
    auto* spin = dynamic_cast<wxSpinButton*>(FindControlById(*this, spinId));
    auto* field = dynamic_cast<wxTextCtrl*>(FindControlById(*this, editId));
    long shown = 0;
    if (field->GetValue().ToLong(&shown)) spin->SetValue(static_cast<int>(shown));
    spin->Bind(wxEVT_SPIN,
               [field](wxSpinEvent& event) { field->SetValue(std::to_string(event.GetPosition())); });
    field->Bind(wxEVT_TEXT, [spin, field](wxCommandEvent& event) {
      long typed = 0;
      if (field->GetValue().ToLong(&typed)) spin->SetValue(static_cast<int>(typed));
      // Handlers bound later run first in wxWidgets, so this one runs before changed. Skip passes
      // the event on; without it, typing here would not reach SetModifiedIfReady.
      event.Skip();
    });
  }
  for (const int id : {kIdGcMinimum, kIdGcMaximum}) {
    FindControlById(*this, id)->Bind(wxEVT_CHAR_HOOK, [this, id](wxKeyEvent& event) {
      // Enter is not skipped, so it validates the field and does not go on to press the sheet's
      // default button. Other keys pass on through Skip.
      if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        Validate(id);
        return;
      }
      event.Skip();
    });
  }
  FindControlById(*this, kIdGcClear)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { logic_.OnClear(); });
  FindControlById(*this, kIdSetAsDefault)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnSetAsDefault();
  });
  attributes_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    logic_.Attributes() = attributes_->Model();
    logic_.SetModifiedIfReady();
  });
}

void CGraphComponentsView::Validate(int editId) {
  // Only the two bounds are expected: an id other than the minimum's is validated as the maximum.
  const std::optional<PageRefusal> refused =
      editId == kIdGcMinimum ? logic_.ValidateYMinimum() : logic_.ValidateYMaximum();
  if (refused) ShowRefusal(*refused);
}

void CGraphComponentsView::ShowRefusal(const PageRefusal& refusal) {
  ShowDialogMessage(this, refusal.message);
  // The focus is set after the message, so the refused field is the one that ends up with it. When
  // no control has the id, only the message is shown.
  if (wxWindow* control = FindControlById(*this, refusal.controlId)) control->SetFocus();
}

void CGraphComponentsView::OnApply() {
  (void)logic_.OnApply();
  // The layout is redone to follow the controls the logic has left shown or hidden.
  Layout();
}

void CGraphComponentsView::OnSetActive() {
  logic_.OnSetActive();
  Layout();
}

} // namespace vantrel::ui
