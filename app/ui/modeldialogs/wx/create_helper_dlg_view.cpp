/*
 * Shows the choices for a new helper and leaves the rules to the logic object it is given. A
 * change to the range, the contents or the name goes into the logic, and Refill then writes the
 * logic's answer back into the range controls, the count and the OK button. The logic therefore
 * holds the state, and the widgets only mirror it. BuildControls has to run before the first
 * Refill, which uses the controls it creates. OK closes the dialog only when the logic agrees.
 */
#include "app/ui/modeldialogs/wx/create_helper_dlg_view.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

// These ids look up label texts and control names; the windows themselves are created with
// wxID_ANY, so no event arrives under these numbers.
constexpr int kSourceText = 1993, kStartEdit = 1422, kEndEdit = 1423, kStartSpin = 1914, kEndSpin = 1915,
              kCountText = 1981, kHelperNameEdit = 1404, kKindList = 2798;
// The order here is the order of the radio buttons from top to bottom, and the first entry opens
// their group.
constexpr HelperContent kContents[] = {HelperContent::History,
                                       HelperContent::HistoryAndForecast,
                                       HelperContent::SeasonalComponent,
                                       HelperContent::SeasonalIndexes,
                                       HelperContent::SeasonalIndexesForecast,
                                       HelperContent::TrendCycle,
                                       HelperContent::TrendCycleForecast};

wxStaticText* HelperLabel(wxWindow* parent, int control) {
  return new wxStaticText(parent, wxID_ANY, DialogLabel(kCreateHelperDialogId, control));
}

} // namespace

WxCreateHelperDlg::WxCreateHelperDlg(wxWindow* parent, CScriptDoc& doc, CCreateHelperDlg& logic)
    : CVTDialogEx(&doc, kCreateHelperDialogId, parent, DialogCaption(kCreateHelperDialogId)), logic_(logic) {
  SetName(ControlName(kCreateHelperDialogId));
  BuildControls();
  Refill();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
  ready_ = true;
}

// Creates the controls, fills those that Refill leaves alone (item text, radio buttons, name and
// kind), and binds the handlers last, when each member they use exists.
void WxCreateHelperDlg::BuildControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* source = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.SourceText()), wxDefaultPosition,
                                  wxDefaultSize, 0, ControlName(kSourceText));
  sizer->Add(source, 0, wxALL, kGapWide);

  auto* range = new wxFlexGridSizer(3, 4, 4);
  // Each call adds three cells, which is one row of the three-column grid. The pointers are taken
  // by reference so that the same code can fill the start members and then the end members.
  const auto periodRow = [this, range](int edit, int spin, wxTextCtrl*& box, wxSpinButton*& steps) {
    range->Add(HelperLabel(this, edit), 0, wxALIGN_CENTRE_VERTICAL);
    box = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(140), -1),
                         wxTE_READONLY, wxDefaultValidator, ControlName(edit));
    range->Add(box, 0, wxALIGN_CENTRE_VERTICAL);
    steps =
        new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    steps->SetName(ControlName(spin));
    range->Add(steps, 0, wxALIGN_CENTRE_VERTICAL);
  };
  periodRow(kStartEdit, kStartSpin, start_, startSpin_);
  periodRow(kEndEdit, kEndSpin, end_, endSpin_);
  auto* rangeRow = new wxBoxSizer(wxHORIZONTAL);
  rangeRow->Add(range, 0, wxRIGHT, kGapWide);
  // The text is still empty when the sizer is fitted, so the width is reserved here for what
  // Refill writes later.
  count_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(100), -1), 0,
                            ControlName(kCountText));
  rangeRow->Add(count_, 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(rangeRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);

  bool first = true;
  for (const HelperContent content : kContents) {
    // The enum value doubles as the id for the label and the name, so renumbering HelperContent
    // would change both lookups.
    const int id = static_cast<int>(content);
    // Only the first button carries wxRB_GROUP; the six after it join its group, so choosing one
    // clears the others.
    auto* radio =
        new wxRadioButton(this, wxID_ANY, DialogLabel(kCreateHelperDialogId, id), wxDefaultPosition,
                          wxDefaultSize, first ? wxRB_GROUP : 0, wxDefaultValidator, ControlName(id));
    first = false;
    // An empty reason means the content can be chosen; otherwise the reason becomes the tooltip of
    // the disabled button. This is asked once, while building, and Refill does not repeat it.
    const std::string why = logic_.WhyNotContent(content);
    radio->Enable(why.empty());
    if (!why.empty()) radio->SetToolTip(wxString::FromUTF8(why));
    radio->SetValue(content == logic_.Content());
    radio->Bind(wxEVT_RADIOBUTTON, [this, content](wxCommandEvent&) {
      logic_.SetContent(content);
      Refill();
    });
    contents_[content] = radio;
    sizer->Add(radio, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  }

  auto* naming = new wxFlexGridSizer(2, 4, kGapWide);
  naming->AddGrowableCol(1);
  naming->Add(HelperLabel(this, kHelperNameEdit), 0, wxALIGN_CENTRE_VERTICAL);
  name_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.Name()), wxDefaultPosition,
                         wxSize(FromDIP(220), -1), 0, wxDefaultValidator, ControlName(kHelperNameEdit));
  naming->Add(name_, 1, wxEXPAND);
  naming->Add(HelperLabel(this, kKindList), 0, wxALIGN_CENTRE_VERTICAL);
  kind_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                       ControlName(kKindList));
  // The entries keep the order of Kinds(), because SelectKind and KindSelection work with the
  // position in this list.
  for (const HelperKindEntry& entry : logic_.Kinds()) kind_->Append(wxString::FromUTF8(entry.text));
  kind_->SetSelection(logic_.KindSelection());
  naming->Add(kind_, 1, wxEXPAND);
  sizer->Add(naming, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
             kGapWide);
  SetSizerAndFit(sizer);
  // The standard button sizer creates these two buttons itself, so they can be given their control
  // names only afterwards.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetName(ControlName(1));
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->SetName(ControlName(2));

  // The spin's position is the period number itself, so it goes to the logic without conversion.
  startSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    logic_.SetStart(event.GetPosition());
    Refill();
  });
  endSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    logic_.SetEnd(event.GetPosition());
    Refill();
  });
  // Nothing is passed on until the first Refill has set ready_. Refill does not write the name
  // box, so the caret stays where the planner is typing.
  name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (!ready_) return;
    logic_.SetName(name_->GetValue().utf8_string());
    Refill();
  });
  kind_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { logic_.SelectKind(kind_->GetSelection()); });
  // The handler does not skip the event, so the default handling of wxID_OK does not close the
  // dialog and OnOk decides alone.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// Hands over the name as it stands in the box before the logic checks it; if Ok() returns false,
// the dialog stays open with its input intact.
void WxCreateHelperDlg::OnOk() {
  logic_.SetName(name_->GetValue().utf8_string());
  if (logic_.Ok()) EndModal(wxID_OK);
}

// Uses ChangeValue for the boxes because SetValue would raise text events.
void WxCreateHelperDlg::Refill() {
  ready_ = false;
  start_->ChangeValue(wxString::FromUTF8(logic_.StartLabel()));
  end_->ChangeValue(wxString::FromUTF8(logic_.EndLabel()));
  const PeriodRange startSteps = logic_.StartSteps();
  const PeriodRange endSteps = logic_.EndSteps();
  // Keeps the upper limit from falling below the lower one: steps from 5 to 3 give the range 5 to
  // 5. The range is set before the value so that the new period is not measured against the old
  // limits.
  startSpin_->SetRange(startSteps.first, std::max(startSteps.first, startSteps.last));
  startSpin_->SetValue(logic_.StartPeriod());
  endSpin_->SetRange(endSteps.first, std::max(endSteps.first, endSteps.last));
  endSpin_->SetValue(logic_.EndPeriod());
  startSpin_->Enable(logic_.StepsEnabled());
  endSpin_->Enable(logic_.StepsEnabled());
  count_->SetLabel(wxString::FromUTF8(logic_.CountText()));
  // Id 1 is the number under which BuildControls named the OK button.
  EnableDlgItem(1, logic_.CanOk());
  ready_ = true;
}

} // namespace vantrel::ui
