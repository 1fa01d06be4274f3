/*
 * Shows the archived override sets as a multi-column list with filters, and loads the selected
 * sets on Apply. The logic object owns the rows, the selection and the filter state; the window
 * only passes events to it and redraws from it. A filter change redraws everything through
 * ShowState, while a sort or an Apply redraws just the rows. List positions serve as row numbers
 * in both directions, so the list must hold the logic's rows in the logic's order. The filling_
 * flag keeps events caused by a redraw from being taken for the user's.
 */
#include "app/ui/archive/wx/override_sets_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/archive/wx/override_dialog_ids.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kSetsList = 1682, kSetsGroup = 1986, kSortHint = 1985;
constexpr int kOriginLabel = 1401, kOriginSpin = 1841, kSetsExit = 2;
constexpr int kSetMenu = 22, kApplySet = 2374;

} // namespace

// The logic's title is used when it has one, otherwise the dialog's own caption. The logic is held
// by reference and must outlive the dialog.
WxOverrideSetsDlg::WxOverrideSetsDlg(wxWindow* parent, CScriptDoc& doc, CZELTImportOverrideDlg& logic)
    : CVTDialogEx(
          &doc, kOverrideSetsDialogId, parent,
          logic.Title().empty() ? DialogCaption(kOverrideSetsDialogId) : wxString::FromUTF8(logic.Title()),
          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kOverrideSetsDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kOverrideSetsDialogId, kSetsGroup));
  group->GetStaticBox()->SetName(ControlName(kSetsGroup));
  list_ = new wxListCtrl(group->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxLC_REPORT | wxBORDER_SUNKEN, wxDefaultValidator, ControlName(kSetsList));
  const std::vector<std::string>& headers = CZELTImportOverrideDlg::Headers();
  // Columns are appended in header order, so a column's index here is also the index into a row's
  // cells and the number given to OnColumnClick.
  for (std::size_t column = 0; column < headers.size(); ++column)
    list_->AppendColumn(wxString::FromUTF8(headers[column]), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
  group->Add(list_, 1, wxEXPAND | wxALL, kGapMedium / 2);
  group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, DialogLabel(kOverrideSetsDialogId, kSortHint),
                              wxDefaultPosition, wxDefaultSize, 0, ControlName(kSortHint)),
             0, wxALL, kGapMedium / 2);
  sizer->Add(group, 1, wxEXPAND | wxALL, kGapMedium);
  MakeFilters(*sizer);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_APPLY, DialogLabel(kOverrideSetsDialogId, kApply), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, ControlName(kApply)));
  // Three equal stretch spacers, before, between and after the two buttons, spread them evenly
  // over the width.
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, wxID_CANCEL, DialogLabel(kOverrideSetsDialogId, kSetsExit),
                            wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, ControlName(kSetsExit)));
  buttons->AddStretchSpacer();
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizer(sizer);
  // Both events are needed: a row that leaves the selection sends only the deselect event, and
  // without it the logic would keep that row as chosen.
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnSelectionChanged(); });
  list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
    logic_.OnColumnClick(event.GetColumn());
    ShowRows();
  });
  list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &WxOverrideSetsDlg::OnRightClick, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); }, wxID_APPLY);
  // The context menu's command runs the same handler as the Apply button.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnApply(); }, kApplySet);
  ShowState();
  // The sizer was set without fitting, so the starting size and the minimum are given here, in
  // pixels that scale with the display.
  SetSize(FromDIP(wxSize(820, 460)));
  SetMinSize(FromDIP(wxSize(400, 300)));
  if (!CenterOnMainWindow()) CentreOnParent();
  // Until this point OnFilterChanged ignores events, so building and first filling the controls
  // cannot make the logic read its list.
  SetInitialised(true);
}

void WxOverrideSetsDlg::MakeFilters(wxSizer& sizer) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const auto check = [this, row](int id, int tip, std::function<void(bool)> set) {
    auto* box = new wxCheckBox(this, wxID_ANY, DialogLabel(kOverrideSetsDialogId, id), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
    box->SetToolTip(StringLabel(tip));
    box->Bind(wxEVT_CHECKBOX, [this, set = std::move(set)](wxCommandEvent& event) {
      const bool on = event.IsChecked();
      // The setter is captured by reference, which holds because OnFilterChanged runs the change
      // before it returns and does not store it.
      OnFilterChanged([&set, on] { set(on); });
    });
    row->Add(box, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 2 * kGapMedium);
    return box;
  };
  similarSeries_ = check(kSimilarSeries, platform::kIdsSimilarSeriesFilterTip,
                         [this](bool on) { logic_.SetSimilarSeriesFilter(on); });
  currentProject_ = check(kCurrentProject, platform::kIdsCurrentProjectFilterTip,
                          [this](bool on) { logic_.SetCurrentProjectFilter(on); });
  byOrigin_ =
      check(kByOrigin, platform::kIdsOriginFilterTip, [this](bool on) { logic_.SetOriginFilter(on); });
  originLabel_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(110, -1)),
                                wxTE_READONLY, wxDefaultValidator, ControlName(kOriginLabel));
  originSpin_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxSP_VERTICAL | wxSP_ARROW_KEYS, ControlName(kOriginSpin));
  originSpin_->SetRange(logic_.FirstChosenOrigin(), logic_.LastChosenOrigin());
  originSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) {
    // The spin is read inside the change, so it is read only when OnFilterChanged accepts the
    // event.
    OnFilterChanged([this] { logic_.SetChosenOrigin(originSpin_->GetValue()); });
  });
  row->Add(originLabel_, 0, wxALIGN_CENTRE_VERTICAL);
  row->Add(originSpin_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  sizer.Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
}

void WxOverrideSetsDlg::ShowState() {
  filling_ = true;
  similarSeries_->SetValue(logic_.SimilarSeriesFilter());
  currentProject_->SetValue(logic_.CurrentProjectFilter());
  currentProject_->Enable(logic_.CurrentProjectFilterEnabled());
  byOrigin_->SetValue(logic_.OriginFilter());
  originSpin_->SetValue(logic_.ChosenOrigin());
  originLabel_->ChangeValue(wxString::FromUTF8(logic_.ChosenOriginLabel()));
  originSpin_->Enable(logic_.ChosenOriginEnabled());
  originLabel_->Enable(logic_.ChosenOriginEnabled());
  // The flag is dropped before ShowRows, which raises and clears it for itself. The filter
  // controls must be filled by then, as the flag is down again when ShowRows returns.
  filling_ = false;
  ShowRows();
}

// Empties the list and rebuilds it from the logic's rows, then restores the selection and Apply,
// since deleting the items loses the selection.
void WxOverrideSetsDlg::ShowRows() {
  filling_ = true;
  // Drawing is held until Thaw, so the rows do not flicker in one by one. Each Freeze needs its
  // Thaw.
  list_->Freeze();
  list_->DeleteAllItems();
  const std::vector<OverrideSetRow>& rows = logic_.Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Each row goes in at its own number, so list position and logic row agree. The item starts
    // empty and SetItem fills every column, the first included.
    const long item = list_->InsertItem(static_cast<long>(row), wxEmptyString);
    for (std::size_t column = 0; column < rows[row].cells.size(); ++column)
      list_->SetItem(item, static_cast<int>(column), wxString::FromUTF8(rows[row].cells[column]));
  }
  // Positions outside the list are skipped: with three rows, -1 and 3 are ignored. The flag is
  // still up because selecting a row sends an event; when rows 0 and 2 are restored, the event for
  // row 0 would otherwise tell the logic that only row 0 is selected.
  for (const int position : logic_.SelectedRows())
    if (position >= 0 && position < list_->GetItemCount())
      list_->SetItemState(position, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  list_->Thaw();
  filling_ = false;
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(logic_.ApplyEnabled());
}

void WxOverrideSetsDlg::OnFilterChanged(const std::function<void()>& change) {
  if (filling_ || !Initialised()) return;
  {
    // The busy cursor lasts for this block only and is gone before the controls are redrawn.
    const wxBusyCursor busy;
    change(); // the logic reads the list again
  }
  ShowState();
}

void WxOverrideSetsDlg::OnSelectionChanged() {
  if (filling_) return;
  std::vector<int> selected;
  // The search starts before the first row at -1 and continues from the last hit until it returns
  // -1. With rows 1 and 4 selected it yields 1, then 4, then stops. With none selected the logic
  // gets an empty list.
  for (long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
       item = list_->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    selected.push_back(static_cast<int>(item));
  logic_.SelectRows(std::move(selected));
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(logic_.ApplyEnabled());
}

void WxOverrideSetsDlg::OnApply() {
  // Tested here as well as in the enabling, since both the button and the menu command arrive at
  // this method.
  if (!logic_.ApplyEnabled()) return;
  {
    const wxBusyCursor busy;
    static_cast<void>(logic_.OnApply()); // the count was told in the logic's message
  }
  // The rows are redrawn before the messages are shown, so the list is already current when the
  // user reads them.
  ShowRows();
  ShowDocumentMessages();
}

// A right click on a selected row offers to load the selected sets.
void WxOverrideSetsDlg::OnRightClick(wxListEvent& event) {
  // The state is masked with the selected bit, so other state bits do not count.
  if ((list_->GetItemState(event.GetIndex(), wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED) == 0) return;
  MenuModel menu;
  menu.AppendCommand(kApplySet, platform::MenuText(kSetMenu, kApplySet));
  menu.EnableCommand(kApplySet, logic_.ApplyEnabled());
  // The mouse position is in screen coordinates and the menu is placed relative to this dialog. A
  // mouse at (500, 300) over a client area that starts at (400, 200) gives (100, 100).
  ShowPopupMenu(*this, menu, ScreenToClient(wxGetMousePosition()));
}

} // namespace vantrel::ui
