/*
 * Builds the query window's controls and keeps them in step with the logic object, which holds the
 * real state. Each event is handed to the logic first, then ShowState and, where the text may have
 * changed, ShowText copy the result back into the controls. The context menu and the text's loss
 * of focus both go through RunCommand, which ends with the same refresh. While the window fills
 * its own controls, filling_ keeps the text handler from taking that for typing.
 */
#include "app/ui/sql_query/wx/sel_query_view.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/text_entry/edit_text_dlg.h"

namespace vantrel::ui {
namespace {

// These ids look up names and labels, and the last six also serve as menu commands. The wx
// controls themselves are made with wxID_ANY, wxID_APPLY or wxID_CANCEL, so searching for a
// control by one of these numbers as its wx id finds nothing.
constexpr int kIdTables = 2038;
constexpr int kIdSql = 1427;
constexpr int kIdFormatLabel = 2658;
constexpr int kIdFormat = 1368;
constexpr int kIdApply = 1009;
constexpr int kIdClose = 2;
constexpr int kIdOpenSql = 2646;
constexpr int kIdSaveSql = 2647;
constexpr int kIdSaveView = 2655;
constexpr int kIdFormatSql = 2648;
constexpr int kIdSaveToSqlite = 2342;
constexpr int kIdSaveToOdbc = 2341;
constexpr int kIdsViewNamePrompt = 34230;
constexpr int kIdsTableNamePrompt = 33194;
constexpr int kQueryGap = 8;
constexpr int kListWidth = 260;
constexpr int kTextWidth = 560;
constexpr int kTextHeight = 420;

} // namespace

WxSelQueryDlg::WxSelQueryDlg(wxWindow* parent, CScriptDoc& document)
    : CVTDialogEx(&document, kSelQueryDialogId, parent, DialogCaption(kSelQueryDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      wait_(this),
      logic_(document, wait_) {
  SetName(ControlName(kSelQueryDialogId));
  // Must come before Build, which fills the list box from the logic's table names.
  logic_.FillTableList();
  Build();
  ShowState();
  ShowText();
  // The text has the focus first: a list taking it selects its first table, which would put
  // that table's SELECT in place of the query.
  sql_->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// The controls belong to the dialog and the sizers to the sizer set on it, so nothing here is
// deleted by hand. Rows are appended in the order of TableNames, because the handlers use a row's
// index to find its name.
void WxSelQueryDlg::Build() {
  const int dialog = kSelQueryDialogId;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  tables_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kTextHeight));
  tables_->SetName(ControlName(kIdTables));
  for (const std::string& table : logic_.TableNames()) tables_->Append(wxString::FromUTF8(table));
  body->Add(tables_, 0, wxEXPAND | wxRIGHT, kQueryGap);
  sql_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kTextWidth, kTextHeight),
                        wxTE_MULTILINE | wxTE_DONTWRAP);
  sql_->SetName(ControlName(kIdSql));
  body->Add(sql_, 1, wxEXPAND);
  sizer->Add(body, 1, wxEXPAND | wxALL, kQueryGap);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(dialog, kIdFormatLabel));
  label->SetName(ControlName(kIdFormatLabel));
  bottom->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kQueryGap / 2);
  format_ = new wxChoice(this, wxID_ANY);
  format_->SetName(ControlName(kIdFormat));
  for (const CSelQueryDlg::FormatEntry& entry : CSelQueryDlg::FormatEntries())
    format_->Append(wxString::FromUTF8(entry.text));
  bottom->Add(format_, 0, wxALIGN_CENTRE_VERTICAL);
  bottom->AddStretchSpacer();
  auto* apply = new wxButton(this, wxID_APPLY, DialogLabel(dialog, kIdApply));
  apply->SetName(ControlName(kIdApply));
  auto* close = new wxButton(this, wxID_CANCEL, DialogLabel(dialog, kIdClose));
  close->SetName(ControlName(kIdClose));
  bottom->Add(apply, 0, wxRIGHT, kQueryGap / 2);
  bottom->Add(close);
  sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kQueryGap);
  SetSizerAndFit(sizer);

  tables_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
    // A negative index turns into a huge unsigned value, so the one comparison below rejects it as
    // well.
    const auto index = static_cast<unsigned>(event.GetInt());
    if (index >= logic_.TableNames().size()) return;
    logic_.SetChecked(logic_.TableNames()[index], tables_->IsChecked(index));
    ShowState();
  });
  tables_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    const int index = event.GetSelection();
    if (index < 0 || static_cast<std::size_t>(index) >= logic_.TableNames().size()) return;
    // Shift is read while the click is handled. The call may ask the planner about edits and
    // replace the text, hence ShowText after it.
    logic_.OnTableSelChange(logic_.TableNames()[static_cast<std::size_t>(index)], wxGetKeyState(WXK_SHIFT));
    ShowText();
    ShowState();
  });
  sql_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Text put in by the window itself must not reach OnSqlChange, which would mark it as edited
    // by hand.
    if (filling_) return;
    logic_.OnSqlChange(sql_->GetValue().utf8_string());
    ShowState();
  });
  // The text is laid out whenever the focus leaves it, for instance for the list or a button. Skip
  // passes the event on, since the native control needs it to finish losing the focus.
  sql_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    RunCommand(kIdFormatSql);
    event.Skip();
  });
  sql_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { OnContextMenu(); });
  format_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int selected = format_->GetSelection();
    const auto& entries = CSelQueryDlg::FormatEntries();
    // Without a selection the index is wxNOT_FOUND, which is -1 and must not reach the list.
    if (selected < 0 || static_cast<std::size_t>(selected) >= entries.size()) return;
    logic_.OnFormatSelChange(entries[static_cast<std::size_t>(selected)].format);
    ShowState();
  });
  // Bound on the dialog: a button's click is a command event and travels up from the button to its
  // parent.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        logic_.OnApply();
        ShowState();
      },
      wxID_APPLY);
}

void WxSelQueryDlg::ShowState() {
  filling_ = true;
  const std::vector<std::string>& names = logic_.TableNames();
  // Both counts are checked because they can differ for a while: after a view is saved the logic
  // has its new names before the list box is rebuilt.
  for (std::size_t i = 0; i < names.size() && i < tables_->GetCount(); ++i)
    tables_->Check(static_cast<unsigned>(i), logic_.IsChecked(names[i]));
  const auto& entries = CSelQueryDlg::FormatEntries();
  const auto found = std::find_if(
      entries.begin(), entries.end(),
      [this](const CSelQueryDlg::FormatEntry& entry) { return entry.format == logic_.DataFormat(); });
  // Format 12 is the second entry and selects index 1; a format without an entry shows an empty
  // choice.
  format_->SetSelection(found == entries.end() ? wxNOT_FOUND : static_cast<int>(found - entries.begin()));
  format_->Enable(logic_.IsFormatEnabled());
  format_->SetToolTip(wxString::FromUTF8(logic_.FormatTip()));
  if (wxWindow* label = FindControlById(*this, kIdFormatLabel)) label->Enable(logic_.IsFormatEnabled());
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Enable(logic_.IsApplyEnabled());
  filling_ = false;
}

void WxSelQueryDlg::ShowText() {
  const wxString text = wxString::FromUTF8(logic_.SqlText());
  // Setting an equal text again would move the cursor to no purpose, so it is left alone.
  if (sql_->GetValue() == text) return;
  filling_ = true;
  // ChangeValue sends no text event, unlike SetValue.
  sql_->ChangeValue(text);
  filling_ = false;
}

// Proposes the selected table's name, or nothing without a selection. A cancelled entry gives
// nullopt, which callers can tell from an empty name that was confirmed.
std::optional<std::string> WxSelQueryDlg::AskName(int promptId) {
  const int selected = tables_->GetSelection();
  const std::string proposal =
      selected >= 0 && static_cast<std::size_t>(selected) < logic_.TableNames().size()
          ? logic_.TableNames()[static_cast<std::size_t>(selected)]
          : std::string();
  CEditTextDlg entry(StringLabel(promptId).utf8_string(), proposal, {}, false);
  CEditTextView view(this, entry);
  if (view.ShowModal() != wxID_OK) return std::nullopt;
  return entry.Text();
}

// A cancelled chooser or entry falls through to the refresh at the end, which then changes
// nothing; an unknown command returns before it.
void WxSelQueryDlg::RunCommand(int command) {
  switch (command) {
    case kIdFormatSql:
      logic_.OnFormatSql();
      break;
    case kIdOpenSql: {
      wxFileDialog chooser(this, wxEmptyString, wxEmptyString, wxEmptyString,
                           wxString::FromUTF8(CSelQueryDlg::OpenSqlFilter()),
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
      if (chooser.ShowModal() == wxID_OK) (void)logic_.OnOpenSql(chooser.GetPath().utf8_string());
      break;
    }
    case kIdSaveSql: {
      wxFileDialog chooser(this, wxEmptyString, wxEmptyString, wxEmptyString,
                           wxString::FromUTF8(CSelQueryDlg::SaveSqlFilter()),
                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
      if (chooser.ShowModal() == wxID_OK) (void)logic_.OnSaveSql(chooser.GetPath().utf8_string());
      break;
    }
    case kIdSaveView:
      if (const auto name = AskName(kIdsViewNamePrompt); name && logic_.OnSaveView(*name)) {
        // A saved view has refilled the logic's names, so the rows are rebuilt to match. Clear
        // also loses the check marks, which ShowState below sets again.
        tables_->Clear();
        for (const std::string& table : logic_.TableNames()) tables_->Append(wxString::FromUTF8(table));
      }
      break;
    case kIdSaveToSqlite:
      if (const auto name = AskName(kIdsTableNamePrompt)) {
        // The name is asked for before the file, and cancelling either one copies nothing. The
        // chooser has no overwrite question, since the result goes into a table inside the file.
        wxFileDialog chooser(this, wxEmptyString, wxString::FromUTF8(logic_.SqliteFolder()), wxEmptyString,
                             wxEmptyString, wxFD_SAVE);
        if (chooser.ShowModal() == wxID_OK)
          (void)logic_.OnSaveToSqlite(*name, chooser.GetPath().utf8_string());
      }
      break;
    case kIdSaveToOdbc:
      if (const auto name = AskName(kIdsTableNamePrompt)) (void)logic_.OnSaveToOdbc(*name);
      break;
    default:
      return;
  }
  ShowText();
  ShowState();
}

void WxSelQueryDlg::OnContextMenu() {
  MenuModel menu;
  const int dialog = kSelQueryDialogId;
  for (const int command :
       {kIdOpenSql, kIdSaveSql, kIdSaveView, kIdFormatSql, kIdSaveToSqlite, kIdSaveToOdbc})
    menu.AppendCommand(command, DialogLabel(dialog, command).utf8_string());
  // The copies need an applied text of some length: "SELECT 1" has 8 characters and leaves them
  // disabled, while "SELECT 100" has 10 and is enough.
  for (const int command : {kIdSaveToSqlite, kIdSaveToOdbc})
    menu.EnableCommand(command, logic_.AreCopyCommandsEnabled());
  // Zero means that the menu was closed without a choice.
  if (const int chosen = ChoosePopupCommand(*sql_, menu); chosen != 0) RunCommand(chosen);
}

} // namespace vantrel::ui
