/*
 * Shows a list of table names in a modal dialog and returns the chosen one. BrowseTables puts the
 * window over a logic object, which then decides whether OK is enabled, supplies the context menu
 * and carries out its commands. ChooseTableFrom uses the same window over plain names, with
 * neither menu nor reset button. In both cases a click passes through OnSelectionChanged, which
 * records the name and updates OK.
 */
#include "app/ui/table_browser/wx/table_browser_view.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/table_browser/wx/columns_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

namespace {
constexpr int kTableList = 1517;
constexpr int kResetConnection = 1247;
} // namespace

CTableView::CTableView(wxWindow* parent, CScriptDoc& doc, CTableDlg& logic,
                       platform::OdbcConnection& connection)
    : CVTDialogEx(&doc, kTableBrowserDialogId, parent, DialogCaption(kTableBrowserDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(&doc),
      logic_(&logic),
      connection_(&connection) {
  Build(logic.TableNames(), true);
}

// The document, logic and connection pointers stay null here, so code that both forms share has to
// test logic_ before using it.
CTableView::CTableView(wxWindow* parent, const std::vector<std::string>& tables)
    : CVTDialogEx(kTableBrowserDialogId, parent, DialogCaption(kTableBrowserDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  Build(tables, false);
}

// withReset is true exactly when logic_ is set. The reset and context menu handlers use logic_
// without a test, so they are bound only in that case.
void CTableView::Build(const std::vector<std::string>& tables, bool withReset) {
  SetName(ControlName(kTableBrowserDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(360, 280), 0, nullptr,
                        wxLB_SINGLE | wxLB_HSCROLL);
  list_->SetName(ControlName(kTableList));
  for (const std::string& table : tables) list_->Append(wxString::FromUTF8(table));
  sizer->Add(list_, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  if (withReset) {
    auto* reset = new wxButton(this, wxID_ANY, DialogLabel(kTableBrowserDialogId, kResetConnection));
    reset->SetName(ControlName(kResetConnection));
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Ending with the Cancel code makes BrowseTables return no table after a reset. When the
      // logic reports false, the dialog stays open.
      if (logic_->OnResetConnection()) EndModal(wxID_CANCEL);
    });
    buttons->Add(reset);
  }
  buttons->AddStretchSpacer();
  ok_ = new wxButton(this, wxID_OK, DialogLabel(kTableBrowserDialogId, 1));
  ok_->SetName(ControlName(1));
  auto* cancel = new wxButton(this, wxID_CANCEL, DialogLabel(kTableBrowserDialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(ok_);
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  ok_->Enable(false);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
  if (withReset)
    list_->Bind(wxEVT_CONTEXT_MENU,
                [this](wxContextMenuEvent& event) { OnContextMenu(event.GetPosition()); });
  // The selection is taken over first, so that the test of OK is about the entry just clicked. If
  // OK is still disabled, the double click leaves the dialog open.
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    OnSelectionChanged();
    if (ok_->IsEnabled()) EndModal(wxID_OK);
  });
  // Cancel has the focus first: the list taking it would select its first table, which the
  // planner never chose (and OK would take it).
  cancel->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CTableView::OnSelectionChanged() {
  // With nothing selected wxListBox gives an empty string, which disables OK in the form without
  // logic.
  selected_ = list_->GetStringSelection().utf8_string();
  // The logic must hear of the selection before it is asked about OK, otherwise the button would
  // follow the previous choice.
  if (logic_ != nullptr) logic_->OnSelChange(selected_);
  ok_->Enable(logic_ != nullptr ? logic_->IsOkEnabled() : !selected_.empty());
}

void CTableView::OnContextMenu(const wxPoint& screen) {
  SetFocus();
  // Only a request over the list (a key's request has no point: it stands for the list).
  if (screen != wxDefaultPosition && !list_->GetScreenRect().Contains(screen)) return;
  const wxPoint at = screen == wxDefaultPosition ? wxDefaultPosition : list_->ScreenToClient(screen);
  if (const int command = ChoosePopupCommand(*list_, logic_->ContextMenu(), at); command != 0)
    RunCommand(command);
}

// Reached from the context menu alone, which exists only in the form with a logic object; logic_
// and doc_ are therefore set here.
void CTableView::RunCommand(int command) {
  switch (command) {
    case kTableColumnDesigner: {
      if (logic_->Selected().empty()) return;
      // The order of these locals matters. The logic is initialised before the window reads it,
      // and since locals are destroyed in reverse, the window goes before the commands and the
      // logic it refers to.
      data::CColumnsDlg design = logic_->ColumnDesigner();
      const wxBusyCursor busy;
      design.OnInitDialog();
      ColumnsDesignCommands commands(*doc_, design);
      WxColumnsDlg window(this, design, commands);
      window.ShowModal();
      return;
    }
    case kTableSaveWorkbook: {
      const wxBusyCursor busy;
      (void)logic_->OnSaveWorkbook(); // the workbook writer and the SQL layer told what failed
      return;
    }
    case kTableOpenWorkbook:
      if (!logic_->OnOpenWorkbook()) wxBell();
      return;
    case kTableSaveToSqlite: {
      const std::string title = platform::GetResourceString(platform::kIdsSaveAsTitle);
      // A queued answer replaces the file dialog; the chooser opens only when none is waiting for
      // this title.
      std::optional<std::string> file = TakeFileAnswer(title);
      if (!file) {
        wxFileDialog chooser(this, wxString::FromUTF8(title), wxString::FromUTF8(logic_->DataFolder()),
                             wxEmptyString, wxEmptyString, wxFD_SAVE);
        if (chooser.ShowModal() != wxID_OK) return;
        file = chooser.GetPath().utf8_string();
      }
      // Created after the chooser has closed, so that the busy cursor covers the copying and not
      // the choice of a file.
      const wxBusyCursor busy;
      (void)logic_->OnSaveToSqlite(*file); // the copy told what failed
      return;
    }
    default:
      return;
  }
}

std::optional<std::string> ChooseTableFrom(wxWindow* parent, const std::vector<std::string>& tables) {
  CTableView dialog(parent, tables);
  // The selected name follows the clicks and can be filled even after Cancel, so the dialog's
  // result is tested first.
  if (dialog.ShowModal() != wxID_OK || dialog.Selected().empty()) return std::nullopt;
  return dialog.Selected();
}

std::optional<std::string> BrowseTables(wxWindow* parent, CScriptDoc& doc,
                                        platform::OdbcConnection& connection) {
  CTableDlg logic(doc, connection);
  // When the logic cannot start, no window is shown and the caller gets the same empty result as
  // after Cancel.
  if (!logic.OnInitDialog()) return std::nullopt;
  CTableView dialog(parent, doc, logic, connection);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // The name comes from the logic, which learned it through OnSelChange, and not from the dialog's
  // own copy.
  return logic.OnOK();
}

} // namespace vantrel::ui
