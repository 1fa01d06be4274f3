/*
 * Builds the baseline forecasts page from wxWidgets controls and keeps them in step with a logic
 * object that holds the state. Handlers pass a control's new value to logic_ and then redraw what
 * may have changed. ShowLogic redraws everything and ends in ShowList, which rebuilds the items
 * and ends in ShowChecks, which sets only the ticks, the button label, the fill boxes and the
 * modified mark. The constructor initialises the logic and fills the controls before it binds the
 * handlers, and reports the page ready last.
 */
#include "app/ui/override/wx/baseline_forecasts_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

wxString BaselineLabel(int control) { return DialogLabel(kBaselineForecastsDialogId, control); }

// Entries are appended in the order of the logic's list, so the position wxChoice reports can be
// handed straight back to it. A negative selection leaves the combo box with nothing chosen.
void ShowCombo(wxChoice& choice, const ComboList& combo) {
  choice.Clear();
  for (const ListEntry& entry : combo.entries) choice.Append(wxString::FromUTF8(entry.text));
  choice.SetSelection(combo.selection >= 0 ? combo.selection : wxNOT_FOUND);
}

} // namespace

// The logic is held by reference and used by the handlers for as long as the controls live, so it
// must outlive the view.
CBaselineForecastsView::CBaselineForecastsView(wxWindow* parent, CScriptDoc& document,
                                               CBaselineForecastsDlg& logic)
    : CVTPropertyPageEx(parent, document, static_cast<std::uint32_t>(kBaselineForecastsDialogId)),
      logic_(logic) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, BaselineLabel(kIdcBaselineGroup));
  Named(group->GetStaticBox(), kIdcBaselineGroup);
  // The controls of the group are created as children of the static box, not of the page, so that
  // they belong to the box that surrounds them.
  wxWindow* box = group->GetStaticBox();
  source_ = Named(new wxChoice(box, wxID_ANY), kIdcBaselineSource);
  group->Add(source_, 0, wxEXPAND | wxALL, kGapMedium);
  // Extended selection lets several rows be highlighted at once. Highlighting and ticking are
  // separate events, each with its own handler below.
  list_ = Named(new wxCheckListBox(box, wxID_ANY, wxDefaultPosition, wxSize(600, 300), 0, nullptr,
                                   wxLB_EXTENDED | wxLB_HSCROLL),
                kIdcBaselineItems);
  group->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, kGapMedium);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  selectAll_ =
      Named(new wxButton(box, wxID_ANY, BaselineLabel(kIdcBaselineSelectAll)), kIdcBaselineSelectAll);
  auto* hotList = Named(new wxButton(box, wxID_ANY, BaselineLabel(kIdcBaselineHotList)), kIdcBaselineHotList);
  buttons->Add(selectAll_, 0, wxRIGHT, kGapMedium);
  buttons->Add(hotList, 0, wxRIGHT, kGapMedium);
  buttons->AddStretchSpacer();
  auto* filterLabel =
      Named(new wxStaticText(box, wxID_ANY, BaselineLabel(kIdcBaselineFilterLabel)), kIdcBaselineFilterLabel);
  buttons->Add(filterLabel, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  filter_ = Named(new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(260, -1)),
                  kIdcBaselineFilter);
  buttons->Add(filter_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  auto* clear =
      Named(new wxButton(box, wxID_ANY, BaselineLabel(kIdcBaselineClearFilter)), kIdcBaselineClearFilter);
  buttons->Add(clear);
  group->Add(buttons, 0, wxEXPAND | wxALL, kGapMedium);
  sizer->Add(group, 1, wxEXPAND | wxALL, 10);

  auto* missing = Named(new wxStaticText(this, wxID_ANY, BaselineLabel(kIdcBaselineMissingLabel)),
                        kIdcBaselineMissingLabel);
  sizer->Add(missing, 0, wxLEFT | wxRIGHT, 10);
  auto* fills = new wxBoxSizer(wxHORIZONTAL);
  zeroFill_ =
      Named(new wxCheckBox(this, wxID_ANY, BaselineLabel(kIdcBaselineZeroFill)), kIdcBaselineZeroFill);
  statisticalFill_ = Named(new wxCheckBox(this, wxID_ANY, BaselineLabel(kIdcBaselineStatisticalFill)),
                           kIdcBaselineStatisticalFill);
  fills->Add(zeroFill_, 0, wxRIGHT, 2 * kGapMedium);
  fills->Add(statisticalFill_);
  sizer->Add(fills, 0, wxALL, 10);
  auto* defaults = new wxBoxSizer(wxHORIZONTAL);
  auto* defaultLabel = Named(new wxStaticText(this, wxID_ANY, BaselineLabel(kIdcBaselineDefaultLabel)),
                             kIdcBaselineDefaultLabel);
  defaults->Add(defaultLabel, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  default_ =
      Named(new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(300, -1)), kIdcBaselineDefaultSource);
  defaults->Add(default_);
  sizer->Add(defaults, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(sizer);

  // The logic must be initialised before ShowLogic reads its sources, filter and entries.
  logic_.OnInitDialog();
  ShowLogic();
  source_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    wxBusyCursor wait;
    (void)logic_.OnSelchangeSource(source_->GetSelection());
    ShowLogic();
  });
  default_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    logic_.OnSelchangeDefault(default_->GetSelection());
    SetModifiedIfReady();
  });
  zeroFill_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    logic_.SetZeroFill(zeroFill_->GetValue());
    // ShowChecks sets the modified mark from logic_.IsModified(), so the page is marked as
    // modified only after it; the other way round the mark could be lost.
    ShowChecks();
    SetModifiedIfReady();
  });
  statisticalFill_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    logic_.SetStatisticalFill(statisticalFill_->GetValue());
    ShowChecks();
    SetModifiedIfReady();
  });
  list_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
    const int position = event.GetInt();
    logic_.OnCheckChangeItemList(position, list_->IsChecked(static_cast<unsigned>(position)));
    // All ticks are set again, not just the clicked one, so any that the logic changed on other
    // rows show as well.
    ShowChecks();
  });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    wxArrayInt chosen;
    list_->GetSelections(chosen);
    logic_.OnSelchangeItemList(std::vector<int>(chosen.begin(), chosen.end()));
    ShowChecks();
  });
  selectAll_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxBusyCursor wait;
    logic_.OnSelectAll();
    ShowChecks();
  });
  hotList->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnHotList();
    ShowChecks();
  });
  filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    wxBusyCursor wait;
    logic_.OnChangeFilter(filter_->GetValue().utf8_string());
    // Only the list is rebuilt while the planner types; ShowLogic would also write the filter text
    // back, which can move the caret.
    ShowList();
  });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnClearFilter();
    // ChangeValue, unlike SetValue, sends no text event, so the handler above does not run a
    // second time for the same change.
    filter_->ChangeValue(wxString::FromUTF8(logic_.Filter()));
    ShowList();
  });
  SetReady(true);
}

void CBaselineForecastsView::ShowLogic() {
  ShowCombo(*source_, logic_.Sources());
  ShowCombo(*default_, logic_.DefaultSources());
  filter_->ChangeValue(wxString::FromUTF8(logic_.Filter()));
  ShowList();
}

void CBaselineForecastsView::ShowList() {
  // Freezing stops the control repainting for each appended item. The new rows start unticked, so
  // the ticks can only be set once the list is complete.
  list_->Freeze();
  list_->Clear();
  for (const CheckListEntry& entry : logic_.Entries()) list_->Append(wxString::FromUTF8(entry.text));
  list_->Thaw();
  ShowChecks();
}

void CBaselineForecastsView::ShowChecks() {
  const std::vector<CheckListEntry>& entries = logic_.Entries();
  // Row i of the control shows entry i. The loop stops at the shorter of the two, so it never
  // ticks a row that does not exist. Check sends no event, so the tick handler is not called from
  // here.
  for (unsigned i = 0; i < entries.size() && i < list_->GetCount(); ++i) {
    list_->Check(i, entries[i].checked);
  }
  selectAll_->SetLabel(StringLabel(logic_.SelectAllTextId()));
  zeroFill_->SetValue(logic_.ZeroFill());
  statisticalFill_->SetValue(logic_.StatisticalFill());
  SetModified(logic_.IsModified());
}

void CBaselineForecastsView::OnApply() {
  wxBusyCursor wait;
  // A refused assignment has told the planner through the document's messages; the list
  // shows the sources the items hold now.
  (void)logic_.OnApply();
  // Runs whatever the logic's result was; the full redraw comes last, so it shows the state after
  // both steps.
  ApplyRows();
  ShowLogic();
}

} // namespace vantrel::ui
