/*
 * Shows the item selection logic in a resizable window and hands each user action to it. The
 * handlers share one pattern: call the logic first, then copy its state back with FillList if rows
 * may have changed, or with UpdateButtons if only ticks or the hot list did. The logic owns the
 * rows and ticks, and the check list mirrors them row for row. The window's position and size are
 * kept for the next opening in the same run.
 */
#include "app/ui/selection/wx/sel_items_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

#include "app/document/navigation/navigator_labels.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/selection/navigator_detail_switches.h"
#include "app/ui/selection/wx/picker_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kFilter = 1409, kClear = 1309, kList = 1512, kSelectAll = 1255, kApply = 1009;
constexpr int kShowSeparator = 1970, kSearchSeparator = 2016;
constexpr int kSingleLevel = 1802, kAncestry = 1260, kHotList = 1158;
constexpr int kName = 1198, kDescription = 1079, kFilters = 1131, kModifiers = 1197, kComment = 1062;

// Where the last item selection dialog of the run was left.
std::optional<wxRect>& LastPlacement() {
  // Empty until a first dialog has been destroyed, so the first opening is centred instead.
  static std::optional<wxRect> placement;
  return placement;
}

} // namespace

// The logic is declared before the window and so is destroyed after it, as the window holds a
// reference to it. The result of ShowModal isn't needed: actions happen on the Apply button while
// the window is open, and the switches are written as they are clicked.
void ShowSelItemsDlg(wxWindow* parent, CScriptDoc& doc, int mode, int sourceItem) {
  CSelItemsDlg logic(doc, mode, sourceItem, RememberedSelItemsSwitches());
  WxSelItemsDlg dialog(parent, doc, logic);
  dialog.ShowModal();
  // The dialog's name, description, filters, modifiers and comment switches are the
  // navigator's detail switches too.
  if (ApplyNavigatorDetailSwitches(doc)) RefreshNavigatorDetails(doc);
}

WxSelItemsDlg::WxSelItemsDlg(wxWindow* parent, CScriptDoc& doc, CSelItemsDlg& logic)
    : CVTDialogEx(&doc, kSelItemsDialogId, parent, DialogCaption(kSelItemsDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kSelItemsDialogId));
  BuildControls();
  FillList();
  if (const auto& placement = LastPlacement())
    SetSize(*placement);
  else if (!CenterOnMainWindow())
    CentreOnParent();
  // Destroy events of child controls can arrive here too, so the sender is checked before the
  // placement is stored.
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) LastPlacement() = GetRect();
    event.Skip();
  });
  SetInitialised(true);
}

void WxSelItemsDlg::BuildControls() {
  const SelItemsSwitches& on = logic_.Switches();
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* search = new wxBoxSizer(wxHORIZONTAL);
  search->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kSelItemsDialogId, kFilter)), 0,
              wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  filter_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logic_.FilterText()), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, ControlName(kFilter));
  search->Add(filter_, 1, wxALIGN_CENTRE_VERTICAL);
  auto* clear = new wxButton(this, wxID_ANY, DialogLabel(kSelItemsDialogId, kClear));
  clear->SetName(ControlName(kClear));
  search->Add(clear, 0, wxLEFT, kGapMedium);
  left->Add(search, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  list_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(360), FromDIP(340)), 0,
                             nullptr, wxLB_HSCROLL | wxLB_NEEDED_SB, wxDefaultValidator, ControlName(kList));
  left->Add(list_, 1, wxEXPAND);
  sizer->Add(left, 1, wxEXPAND | wxALL, kGapMedium);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* selectAll = new wxButton(this, wxID_ANY, DialogLabel(kSelItemsDialogId, kSelectAll));
  selectAll->SetName(ControlName(kSelectAll));
  right->Add(selectAll, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  const auto separator = [this, right](int id) {
    auto* caption = new wxStaticText(this, wxID_ANY, DialogLabel(kSelItemsDialogId, id), wxDefaultPosition,
                                     wxDefaultSize, 0, ControlName(id));
    right->Add(caption, 0, wxTOP, kGapMedium);
    right->Add(new wxStaticLine(this), 0, wxEXPAND | wxBOTTOM, 4);
  };
  separator(kShowSeparator);
  AddSwitch(*right, kSingleLevel, on.singleLevel);
  AddSwitch(*right, kAncestry, on.ancestry);
  AddSwitch(*right, kHotList, on.hotList);
  // The switch has to be added before this line can enable or disable it.
  EnableDlgItem(kHotList, logic_.HotListSwitchEnabled());
  separator(kSearchSeparator);
  for (const auto& [id, value] :
       {std::pair{kName, on.name}, std::pair{kDescription, on.description}, std::pair{kFilters, on.filters},
        std::pair{kModifiers, on.modifiers}, std::pair{kComment, on.comment}})
    AddSwitch(*right, id, value);
  right->AddStretchSpacer();
  auto* apply = new wxButton(this, wxID_ANY, DialogLabel(kSelItemsDialogId, kApply));
  apply->SetName(ControlName(kApply));
  right->Add(apply, 0, wxEXPAND | wxTOP, 2 * kGapMedium);
  // wxDialog closes by itself on a button with wxID_CANCEL, so no handler is bound for it.
  auto* exit = new wxButton(this, wxID_CANCEL, DialogLabel(kSelItemsDialogId, 2));
  exit->SetName(ControlName(2));
  right->Add(exit, 0, wxEXPAND | wxTOP, 4);
  sizer->Add(right, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizerAndFit(sizer);
  SaveInitialRect();
  // Enter triggers the action button. Its handler doesn't close the window, so the user can go on
  // with other rows.
  apply->SetDefault();

  // Each change of the text, down to a single keystroke, runs a new search and refills the list.
  filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_.OnFilterChange(filter_->GetValue().utf8_string());
    FillList();
  });
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnClearFilter();
    // ChangeValue sends no text event. SetValue would set off the handler above and run the same
    // search twice.
    filter_->ChangeValue(wxString());
    FillList();
  });
  selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnSelectAll();
    FillList();
  });
  // The rows stay as they are, so the buttons alone are refreshed. After adding to the hot list
  // this disables the button if no other new item is ticked.
  apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxBusyCursor wait;
    logic_.Apply();
    UpdateButtons();
  });
  // The check list has already drawn the new tick, so no refill is needed, and the scroll position
  // is left alone.
  list_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
    const int row = event.GetInt();
    logic_.OnCheckChange(row, list_->IsChecked(static_cast<unsigned>(row)));
    UpdateButtons();
  });
  // Skipping the event leaves the list's own mouse handling intact.
  list_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnListMotion(event.GetPosition());
    event.Skip();
  });
}

void WxSelItemsDlg::AddSwitch(wxSizer& sizer, int id, bool on) {
  auto* box = new wxCheckBox(this, wxID_ANY, DialogLabel(kSelItemsDialogId, id), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
  // SetValue on a check box sends no event, so the starting state doesn't reach OnSwitch.
  box->SetValue(on);
  box->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent& event) { OnSwitch(id, event.IsChecked()); });
  sizer.Add(box, 0, wxTOP, 3);
}

// The first three logic calls flip their switch, so they run only when the box and the switch
// differ; otherwise a box that is on could turn its switch off. The search switches take the value
// itself and need no such check.
void WxSelItemsDlg::OnSwitch(int id, bool on) {
  wxBusyCursor wait;
  switch (id) {
    case kSingleLevel:
      if (on != logic_.Switches().singleLevel) logic_.OnSingleLevel();
      break;
    case kAncestry:
      if (on != logic_.Switches().ancestry) logic_.OnShowAncestry();
      break;
    case kHotList:
      if (on != logic_.Switches().hotList) logic_.OnHotList();
      break;
    default:
      logic_.OnSearchOptionChange(id, on);
      break;
  }
  FillList();
}

void WxSelItemsDlg::FillList() {
  // Every project item may be listed: the list is refilled without redrawing in between.
  list_->Freeze();
  list_->Clear();
  wxArrayString texts;
  for (const SelItemsRow& row : logic_.Rows()) texts.Add(wxString::FromUTF8(row.text));
  list_->Append(texts);
  // Ticks can be set only once the rows exist. The list is not sorted by the control, so its row
  // numbers equal the indexes in Rows(), which OnCheckChange and RowTip rely on. Check sends no
  // event, so this doesn't call back into the logic.
  for (std::size_t row = 0; row < logic_.Rows().size(); ++row)
    if (logic_.Rows()[row].ticked) list_->Check(static_cast<unsigned>(row));
  list_->Thaw();
  UpdateButtons();
}

// Has to follow each change of ticks, since the caption, the action button and the count tip
// depend on them.
void WxSelItemsDlg::UpdateButtons() {
  SetDlgItemText(kSelectAll, logic_.SelectAllCaption());
  EnableDlgItem(kApply, logic_.ApplyEnabled());
  UpdateCountTip();
}

void WxSelItemsDlg::UpdateCountTip() {
  if (wxWindow* selectAll = GetDlgItem(kSelectAll)) ShowRowTip(*selectAll, logic_.CountTip());
}

void WxSelItemsDlg::OnListMotion(const wxPoint& point) {
  // At normal scale, a mouse at x 100 counts as 76 within the text, so a text 80 pixels wide shows
  // its tip; at x 110 it counts as 86 and the tip goes away. Outside the rows the row is -1, which
  // gives an empty tip and clears the last one.
  const auto [row, width] = RowUnderPoint(*list_, point);
  // The tick box stands in front of the text.
  ShowRowTip(*list_, logic_.RowTip(row, point.x - FromDIP(24), width));
}

} // namespace vantrel::ui
