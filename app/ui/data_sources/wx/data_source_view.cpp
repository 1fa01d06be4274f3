/*
 * Lays out one line of controls per entry of DataSourceRowTable() and connects them to the
 * presenter in logic_, which holds the state. The row and Update All handlers share one path:
 * UpdateData copies the ticks and boxes into the presenter, one of its methods acts, and ShowState
 * paints the outcome back. ShowState overwrites the controls, so a handler that left out
 * UpdateData would lose ticks not yet passed on. In the other direction the presenter reaches the
 * dialog through windows_, whose dialog pointer is set only while the view lives.
 */
#include "app/ui/data_sources/wx/data_source_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/core/session/session.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/window_document.h"
#include "app/ui/data_sources/wx/captioned_separator.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/table_browser/wx/table_browser_view.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Items are appended in the order of the entries, so a selection index is also an index into the
// same vector; SelectedData depends on that. Selecting item 0 shows the heading and sends no
// wxEVT_CHOICE.
void FillChoice(wxChoice& choice, const std::vector<ComboEntry>& entries) {
  choice.Clear();
  for (const ComboEntry& entry : entries) choice.Append(Wx(entry.text));
  choice.SetSelection(0);
}

// The item data of the choice's selection; the heading's (-1) when none.
int SelectedData(const wxChoice& choice, const std::vector<ComboEntry>& entries) {
  // wx reports -1 when nothing is selected, so the sign is tested before the cast to an unsigned
  // index.
  const int at = choice.GetSelection();
  return at >= 0 && static_cast<std::size_t>(at) < entries.size() ? entries[static_cast<std::size_t>(at)].data
                                                                  : kComboHeading;
}

// The document's "text|mask|...||" filter in wx's "text|mask|..." form; every file without one.
std::string WxFilter(const std::string& filter) {
  // "Text|*.txt||" becomes "Text|*.txt". A filter of bars alone, such as "||", is stripped to
  // nothing and gets the text for all files, just like an empty one.
  std::string result = filter;
  while (!result.empty() && result.back() == '|') result.pop_back();
  return result.empty() ? platform::GetResourceString(platform::kIdsAllFilesFilter) : result;
}

// Where the manager was when it was last closed in this run.
std::optional<wxRect>& LastRectangle() {
  // Made on the first call and shared by every manager opened in this process; it holds no value
  // until the first view is destroyed.
  static std::optional<wxRect> rectangle;
  return rectangle;
}

} // namespace

// The default extension is left unnamed because BrowseForFiles takes none; folder and paths are
// handed on by reference for it to work on.
bool WxDataSourceWindows::ChooseFilesToOpen(const std::string& filter, const std::string&,
                                            std::string& folder, std::vector<std::string>& paths) {
  return BrowseForFiles(dialog_, WxFilter(filter), folder, paths);
}

// The connection is a local opened just for this choice and is gone when the method returns. The
// session's shared prompt is set first, so that it is in place when opening starts. A connection
// that does not open and an OdbcError both come back as no table, so the caller cannot tell them
// apart.
std::optional<std::string> WxDataSourceWindows::ChooseTable(const std::string& connectString) {
  try {
    platform::OdbcConnection connection;
    connection.SetPrompt(SessionOf(WindowSide(doc_)).SharedPrompt());
    data::OpenDatabaseConnection(connection, WithoutOdbcPrefix(connectString));
    if (!connection.IsOpen()) return std::nullopt;
    return BrowseTables(dialog_, doc_, connection);
  } catch (const platform::OdbcError&) {
    return std::nullopt; // no driver manager environment
  }
}

// The refresh is queued with CallAfter and runs from the event loop once the current handler has
// returned, so it cannot repaint the rows in the middle of a presenter call. Without a dialog
// nothing is queued, and wx discards calls still pending for a view that is destroyed.
void WxDataSourceWindows::PostRefresh() {
  if (dialog_ == nullptr) return;
  auto* view = dynamic_cast<CDataSourceView*>(dialog_);
  if (view != nullptr)
    view->CallAfter([view] {
      view->Logic().UpdateControls();
      view->ShowState();
    });
}

void WxDataSourceWindows::PlayAsterisk() { wxBell(); }

// The order of the members matters: windows_ binds a reference to self_, and the presenter
// receives windows_, so both are declared before logic_ and outlive it.
CDataSourceView::CDataSourceView(wxWindow* parent, CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate)
    : CVTDialogEx(&doc, kDataSourceDialogId, parent, DialogCaption(kDataSourceDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      windows_(self_, doc) {
  // windows_ refers to this pointer itself, so the assignment also gives it the dialog. It comes
  // before the presenter is made, so that whatever the presenter opens has a parent window.
  self_ = this;
  SetName(ControlName(kDataSourceDialogId));
  logic_ = std::make_unique<CDataSourceDlg>(doc, awaitingUpdate, windows_);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  BuildRows(*sizer);
  sizer->Add(BuildButtons(), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  // The size just fitted to the controls becomes the minimum. Taken after the remembered rectangle
  // was applied, a dialog once enlarged could no longer be made smaller.
  SetMinSize(GetSize());
  // The manager opens where it was last closed in this run.
  if (const std::optional<wxRect>& last = LastRectangle())
    SetSize(*last);
  else if (!CenterOnMainWindow())
    CentreOnParent();
  // Coming back to the manager refreshes its enabling (the project may have changed).
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    // Skipping lets wx go on with its own handling of activation. Only gaining activation posts a
    // refresh; losing it does not.
    event.Skip();
    if (event.GetActive()) windows_.PostRefresh();
  });
  // The presenter starts once all controls exist, since ShowState writes into them. The result is
  // kept for ShowDataSourceManager, because a constructor cannot return it.
  ready_ = logic_->OnInitDialog();
  ShowState();
  SetInitialised(ready_);
  if (wxWindow* exit = GetDlgItem(kDataSourceExit)) exit->SetFocus();
}

// The rectangle is read while the window still exists. The presenter is destroyed only after this
// body, so clearing self_ first turns any PostRefresh it might still make into a call that does
// nothing.
CDataSourceView::~CDataSourceView() {
  LastRectangle() = GetRect();
  self_ = nullptr;
}

void CDataSourceView::BuildRows(wxSizer& sizer) {
  auto* grid = new wxGridBagSizer(6, 8);
  int line = 0;
  for (const SlotRow& ids : DataSourceRowTable()) {
    RowControls& row = rows_[ids.slot];
    const wxString caption = DialogLabel(kDataSourceDialogId, ids.label);
    if (ids.separatorLabel) {
      // A captioned line over the row, across the dialog.
      auto* separator = new CSeparator(this, ids.label, caption);
      row.label = separator;
      grid->Add(separator, wxGBPosition(line++, 0), wxGBSpan(1, 7), wxEXPAND | wxTOP, 4);
    } else {
      auto* label = new wxStaticText(this, wxID_ANY, caption);
      label->SetName(ControlName(ids.label));
      row.label = label;
      grid->Add(label, wxGBPosition(line, 0), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL | wxLEFT, 12);
    }
    row.types = new wxChoice(this, wxID_ANY);
    row.types->SetName(ControlName(ids.typeCombo));
    row.removes = new wxChoice(this, wxID_ANY);
    row.removes->SetName(ControlName(ids.removeCombo));
    row.sources = new CCheckComboBox(this, ids.sourceList);
    row.sources->SetMinSize(wxSize(260, -1));
    row.status = new CColorEdit(this, ids.statusEdit, wxTE_READONLY);
    row.status->SetMinSize(wxSize(170, -1));
    row.update = new wxButton(this, wxID_ANY, DialogLabel(kDataSourceDialogId, ids.updateButton));
    row.update->SetName(ControlName(ids.updateButton));
    grid->Add(row.types, wxGBPosition(line, 1), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(row.removes, wxGBPosition(line, 2), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(row.sources, wxGBPosition(line, 3), wxDefaultSpan, wxEXPAND | wxALIGN_CENTRE_VERTICAL);
    grid->Add(row.status, wxGBPosition(line, 4), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    grid->Add(row.update, wxGBPosition(line, 5), wxDefaultSpan, wxEXPAND | wxALIGN_CENTRE_VERTICAL);
    // A slot whose automatic box id is 0 gets no box, and its pointer stays null; BindRow,
    // UpdateData and ShowState test for that.
    if (ids.autoBox != 0) {
      row.automatic = new wxCheckBox(this, wxID_ANY, DialogLabel(kDataSourceDialogId, ids.autoBox));
      row.automatic->SetName(ControlName(ids.autoBox));
      grid->Add(row.automatic, wxGBPosition(line, 6), wxDefaultSpan, wxALIGN_CENTRE_VERTICAL);
    }
    ++line;
    BindRow(ids.slot, row);
  }
  // Column 3, the list of sources, takes the width gained when the dialog is enlarged.
  grid->AddGrowableCol(3, 1);
  sizer.Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
}

// The returned sizer belongs to nobody until the caller adds it to the dialog's sizer.
wxSizer* CDataSourceView::BuildButtons() {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* updateAll = new wxButton(this, wxID_ANY, DialogLabel(kDataSourceDialogId, kDataSourceUpdateAll));
  updateAll->SetName(ControlName(kDataSourceUpdateAll));
  updateAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    UpdateData();
    // The busy cursor lasts to the end of the handler and so covers ShowState too; a row's Update
    // handler ends it earlier with an inner block.
    wxBusyCursor wait;
    logic_->OnUpdateAll();
    ShowState();
  });
  auto* help = new wxButton(this, wxID_ANY, DialogLabel(kDataSourceDialogId, kDataSourceHelp));
  help->SetName(ControlName(kDataSourceHelp));
  help->Enable(false); // the dialog's help topic is not written yet
  auto* exit = new wxButton(this, wxID_OK, DialogLabel(kDataSourceDialogId, kDataSourceExit));
  exit->SetName(ControlName(kDataSourceExit));
  // The handler does not skip the event, so wx's standard treatment of wxID_OK does not run and
  // OnExit alone decides whether the dialog closes.
  exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExit(); });
  buttons->Add(updateAll);
  buttons->AddStretchSpacer();
  buttons->Add(exit);
  buttons->Add(help, 0, wxLEFT, 8);
  return buttons;
}

// The handlers capture the slot number, and the two choice handlers look their controls up again
// in rows_. They stay bound for the life of the dialog.
void CDataSourceView::BindRow(int slot, RowControls& row) {
  row.types->Bind(wxEVT_CHOICE, [this, slot](wxCommandEvent&) {
    RowControls& controls = rows_[slot];
    // The two choices work like menus: the entry's data is read first, then the heading is
    // selected again. Picking item 2 yields the data of entry 2 and leaves item 0 showing. With
    // the steps swapped, the heading's data would be read each time.
    const int kind = SelectedData(*controls.types, logic_->Row(slot)->types);
    controls.types->SetSelection(0);
    UpdateData();
    logic_->OnSourceTypeChange(slot, kind);
    ShowState();
  });
  row.removes->Bind(wxEVT_CHOICE, [this, slot](wxCommandEvent&) {
    RowControls& controls = rows_[slot];
    const int choice = SelectedData(*controls.removes, logic_->Row(slot)->removes);
    controls.removes->SetSelection(0);
    UpdateData();
    logic_->OnRemoveChoice(slot, choice);
    ShowState();
  });
  row.sources->Bind(wxEVT_COMBOBOX, [this, slot](wxCommandEvent&) {
    UpdateData();
    logic_->OnSourceCheckChange(slot);
    ShowState();
  });
  row.update->Bind(wxEVT_BUTTON, [this, slot](wxCommandEvent&) {
    UpdateData();
    {
      // The inner block restores the normal cursor before the new state is painted.
      wxBusyCursor wait;
      logic_->OnUpdateButton(slot);
    }
    ShowState();
  });
  if (row.automatic != nullptr)
    row.automatic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      UpdateData();
      logic_->OnAutoCheck();
      ShowState();
    });
}

// Ticks are passed by position, which fits because ShowState copied the control's list from the
// presenter's. All rows are sent, not just the one acted on, so that the ShowState that follows
// finds every tick in the presenter.
void CDataSourceView::UpdateData() {
  for (auto& [slot, row] : rows_) {
    const CheckComboModel& model = row.sources->Model();
    for (std::size_t i = 0; i < model.Items().size(); ++i)
      logic_->SetSourceChecked(slot, static_cast<int>(i), model.Items()[i].checked);
    if (row.automatic != nullptr) logic_->SetAutoChecked(slot, row.automatic->GetValue());
  }
}

// A slot the presenter does not know keeps its controls as they are. In the others, the source
// list is replaced together with its ticks.
void CDataSourceView::ShowState() {
  for (auto& [slot, row] : rows_) {
    const DataSourceRowState* state = logic_->Row(slot);
    if (state == nullptr) continue;
    const SlotRow& ids = state->ids;
    // A choice is refilled when its item count differs from the presenter's, which includes the
    // first call, when it is still empty. Otherwise its items are left in place on each refresh.
    if (row.types->GetCount() != state->types.size()) FillChoice(*row.types, state->types);
    if (row.removes->GetCount() != state->removes.size()) FillChoice(*row.removes, state->removes);
    row.sources->Model() = state->sources;
    row.sources->RefreshFromModel();
    row.sources->SetToolTip(Wx(state->sourceTooltip));
    row.status->ChangeValue(Wx(state->status.text));
    row.status->SetTextColour(ToWxColour(state->status.colour));
    row.status->SetToolTip(Wx(state->statusTooltip));
    if (row.automatic != nullptr) row.automatic->SetValue(state->autoChecked);
    row.label->Enable(logic_->IsEnabled(ids.label));
    row.types->Enable(logic_->IsEnabled(ids.typeCombo));
    row.removes->Enable(logic_->IsEnabled(ids.removeCombo));
    row.sources->Enable(logic_->IsEnabled(ids.sourceList));
    row.status->Enable(logic_->IsEnabled(ids.statusEdit));
    row.update->Enable(logic_->IsEnabled(ids.updateButton));
    if (row.automatic != nullptr) row.automatic->Enable(logic_->IsEnabled(ids.autoBox));
  }
  if (wxWindow* all = GetDlgItem(kDataSourceUpdateAll)) all->Enable(logic_->IsEnabled(kDataSourceUpdateAll));
}

// The current ticks go in before the presenter is asked; when OnOK returns false the dialog stays
// open.
void CDataSourceView::OnExit() {
  UpdateData();
  if (logic_->OnOK()) EndModal(wxID_OK);
}

// The dialog lives on the stack and ShowModal blocks until it ends, so doc and awaitingUpdate need
// to outlast only this call. Leaving the function destroys the view, which stores its rectangle
// for the next one.
void ShowDataSourceManager(wxWindow* parent, CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate) {
  CDataSourceView dialog(parent, doc, awaitingUpdate);
  // The connection asked for at the start did not open: the dialog closes at once.
  if (dialog.Ready()) dialog.ShowModal();
}

} // namespace vantrel::ui
