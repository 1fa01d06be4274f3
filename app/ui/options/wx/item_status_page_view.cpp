/*
 * Shows a document's item statuses in a report list, with a permanent box and a colour choice for
 * the selected one, and passes the user's actions to a CTabItemStatus that holds the behaviour.
 * The constructor builds the controls, then creates the logic with the page as both its property
 * page and its list view, and attaches the list's handlers last. The logic answers through
 * ShowRows, SelectRow and ChooseColour. ShowRows keeps a copy of the rows in rows_, and
 * ShowSelected sets the two controls from that copy after a command or a change of selection.
 */
#include "app/ui/options/wx/item_status_page_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsEmptyList = 34487;
// The column headings: name, type, permanent, colour, count.
constexpr int kColumnTitles[] = {33635, 33806, 37186, 33377, 33397};
constexpr int kButtons[] = {kIdStatusAdd,   kIdStatusEdit, kIdStatusRemove,
                            kIdStatusReset, kIdStatusUp,   kIdStatusDown};

} // namespace

// The list reaches the document through the logic's ApplyToDocument after the sheet's OK.
WxItemStatusPage::WxItemStatusPage(wxWindow* parent, CScriptDoc& document)
    : CVTPropertyPageEx(parent, document, kItemStatusPageId, PageApply::kAfterTheSheet) {
  // The controls must exist before the logic does, because the logic can call ShowRows and
  // SelectRow, which use list_ without a null check.
  Build();
  logic_ = std::make_unique<CTabItemStatus>(*this, *this);
  logic_->Init();
  BindEveryChange([this] { logic_->SetAsDefault(); });
  // The list's handlers are attached after Init, so a row selected during Init reaches none of
  // them. The ShowSelected below brings the boxes in line with it.
  Bind();
  ShowSelected();
}

void WxItemStatusPage::Build() {
  auto* page = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 260),
                         wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // The controls are made with wxID_ANY and carry their dialog id in their name instead.
  list_->SetName(ControlName(kIdStatusList));
  // The five headings of kColumnTitles fix the column numbers 0 to 4 that ShowRows writes to. The
  // width of 100 lasts only until ShowRows measures the columns.
  for (int column = 0; column < 5; ++column)
    list_->AppendColumn(StringLabel(kColumnTitles[column]), wxLIST_FORMAT_CENTRE, 100);
  page->Add(list_, 1, wxEXPAND | wxALL, kGapNarrow);

  auto* selected = new wxBoxSizer(wxHORIZONTAL);
  permanent_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kItemStatusPageId, kIdStatusPermanent));
  permanent_->SetName(ControlName(kIdStatusPermanent));
  selected->Add(permanent_, 0, wxALIGN_CENTRE_VERTICAL);
  auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kItemStatusPageId, kIdStatusColourLabel));
  label->SetName(ControlName(kIdStatusColourLabel));
  selected->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 4 * kGapNarrow);
  colour_ = new wxChoice(this, wxID_ANY);
  colour_->SetName(ControlName(kIdStatusColour));
  // Position matters here: entry 1 stands for a custom colour, both where Bind reads a choice and
  // where ShowSelected sets one.
  for (const std::string& choice : StatusColourChoices()) colour_->Append(wxString::FromUTF8(choice));
  selected->Add(colour_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
  page->Add(selected, 0, wxLEFT | wxRIGHT, kGapNarrow);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const int id : kButtons) {
    auto* button = new wxButton(this, wxID_ANY, DialogLabel(kItemStatusPageId, id));
    button->SetName(ControlName(id));
    buttons->Add(button, 0, wxRIGHT, kGapNarrow);
  }
  buttons->AddStretchSpacer();
  auto* setAsDefault = new wxButton(this, wxID_ANY, DialogLabel(kItemStatusPageId, kIdSetAsDefault));
  setAsDefault->SetName(ControlName(kIdSetAsDefault));
  buttons->Add(setAsDefault, 0);
  page->Add(buttons, 0, wxEXPAND | wxALL, kGapNarrow);
  SetSizer(page);
}

void WxItemStatusPage::Bind() {
  // The three menu commands have ids of their own but run the same methods as their buttons.
  const std::pair<int, void (CTabItemStatus::*)()> commands[] = {
      {kIdStatusAdd, &CTabItemStatus::Add},        {kIdStatusEdit, &CTabItemStatus::Edit},
      {kIdStatusRemove, &CTabItemStatus::Remove},  {kIdStatusReset, &CTabItemStatus::Reset},
      {kIdStatusUp, &CTabItemStatus::MoveUp},      {kIdStatusDown, &CTabItemStatus::MoveDown},
      {kIdStatusMenuEdit, &CTabItemStatus::Edit},  {kIdStatusMenuRemove, &CTabItemStatus::Remove},
      {kIdStatusMenuReset, &CTabItemStatus::Reset}};
  for (const auto& [id, command] : commands) {
    // The lambda copies the method pointer, as the table is gone by the time a button is pressed.
    const auto run = [this, command = command] {
      (logic_.get()->*command)();
      ShowSelected();
    };
    if (wxWindow* button = FindControlById(*this, id)) {
      button->Bind(wxEVT_BUTTON, [run](wxCommandEvent&) { run(); });
    } else {
      // An id without a control on the page is a menu command, so it is handled on the page
      // itself. The call names wxPanel because the class's own Bind() hides the inherited one.
      wxPanel::Bind(
          wxEVT_MENU, [run](wxCommandEvent&) { run(); }, id);
    }
  }
  const auto selection = [this](wxListEvent&) {
    logic_->OnChange();
    ShowSelected();
  };
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, selection);
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, selection);
  list_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowMenu(); });
  permanent_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_->SetPermanent(SelectedRow(), event.IsChecked());
    ShowSelected();
  });
  colour_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    // The dialog opens after the choice has closed its list.
    const int row = SelectedRow();
    const bool custom = event.GetSelection() == 1;
    CallAfter([this, row, custom] {
      logic_->ChooseColour(row, custom);
      // Sets the choice back to what rows_ holds, so a custom entry does not stay on show when no
      // colour was taken.
      ShowSelected();
    });
  });
}

void WxItemStatusPage::ShowRows(const std::vector<StatusRow>& rows) {
  // ShowSelected looks rows up by list index, so rows_ must hold the same rows in the same order
  // as the list.
  rows_ = rows;
  list_->Freeze();
  // This drops the selection too; a caller that wants a row selected afterwards has to call
  // SelectRow.
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StatusRow& row = rows[i];
    const long at = list_->InsertItem(static_cast<long>(i), wxString::FromUTF8(row.name));
    list_->SetItem(at, 1, wxString::FromUTF8(row.type));
    list_->SetItem(at, 2, wxString::FromUTF8(row.permanentText));
    list_->SetItem(at, 3, wxString::FromUTF8(row.colourText));
    list_->SetItem(at, 4, wxString::FromUTF8(row.count));
    list_->SetItemTextColour(at, ToWxColour(row.colour));
    list_->SetItemData(at, row.id);
  }
  // Each column as wide as its widest text or heading.
  for (int column = 0; column < list_->GetColumnCount(); ++column) {
    // The column is sized twice and the larger width wins, plus 10 for air: a heading of 60 over
    // texts of 84 gives 94.
    list_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    const int header = list_->GetColumnWidth(column);
    list_->SetColumnWidth(column, wxLIST_AUTOSIZE);
    list_->SetColumnWidth(column, std::max(header, list_->GetColumnWidth(column)) + 10);
  }
  list_->Thaw();
  list_->SetToolTip(rows.empty() ? StringLabel(kIdsEmptyList) : wxString());
}

int WxItemStatusPage::SelectedRow() const {
  // The search starts before the first row, and the list allows one selection, so the first hit is
  // the only one. Without a selection the result is -1.
  return static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void WxItemStatusPage::SelectRow(int row) {
  // An index outside the list is ignored, which leaves the present selection as it is.
  if (row < 0 || row >= list_->GetItemCount()) return;
  list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  list_->EnsureVisible(row);
}

std::optional<Colour> WxItemStatusPage::ChooseColour(Colour initial) {
  wxColour chosen;
  if (!PickColor(this, ToWxColour(initial), chosen)) return std::nullopt;
  // GetRGB puts red in the lowest byte: red 255, green 128 and blue 0 give 0x0080FF.
  return static_cast<Colour>(chosen.GetRGB());
}

void WxItemStatusPage::ShowSelected() {
  const int row = SelectedRow();
  // The upper bound covers a moment when the list and rows_ differ in length, as while ShowRows is
  // replacing its rows.
  const bool shown = row >= 0 && row < static_cast<int>(rows_.size());
  const StatusRow* selected = shown ? &rows_[static_cast<std::size_t>(row)] : nullptr;
  // A row whose permanent flag has no value shows an unticked box that cannot be clicked. SetValue
  // and SetSelection send no events, so the handlers that end here are not started again.
  permanent_->SetValue(selected != nullptr && selected->permanent.value_or(false));
  permanent_->Enable(selected != nullptr && selected->permanent.has_value());
  colour_->SetSelection(selected == nullptr ? wxNOT_FOUND : (selected->customColour ? 1 : 0));
  colour_->Enable(selected != nullptr);
}

void WxItemStatusPage::ShowMenu() {
  const int row = SelectedRow();
  // Without a selected row there is nothing the commands could act on, so no menu opens.
  if (row < 0) return;
  const StatusMenuState state = logic_->MenuState(row);
  MenuModel menu;
  const std::pair<int, bool> entries[] = {{kIdStatusMenuEdit, state.edit},
                                          {kIdStatusMenuReset, state.reset},
                                          {kIdStatusMenuRemove, state.remove}};
  for (const auto& [command, enabled] : entries) {
    menu.AppendCommand(command, platform::MenuText(kStatusMenuId, command));
    menu.EnableCommand(command, enabled);
  }
  // The menu belongs to the page, where Bind has put the handlers for its commands.
  ShowPopupMenu(*this, menu);
}

} // namespace vantrel::ui
