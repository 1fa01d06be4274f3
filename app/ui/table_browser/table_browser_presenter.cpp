/*
 * Lets a table be picked from an open ODBC connection and saved as a workbook, copied to SQLite or
 * opened in the column designer. The selected name is the state the CTableDlg commands share:
 * OnSelChange sets it, and the saves refuse to run while it is empty. OnSaveWorkbook records the
 * written path per table, which later enables and feeds the open command. ColumnsDesignCommands
 * offers the two saves for a table design view and delegates the work to that view's object.
 */
#include "app/ui/table_browser/table_browser_presenter.h"

#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/presenters/columns_dlg.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/sources/data_source_def.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/exports/table_file_savers.h"
#include "platform/language/language_texts.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {

// The document and the connection are held by reference and must outlive this object.
CTableDlg::CTableDlg(CScriptDoc& doc, platform::OdbcConnection& connection)
    : doc_(doc), window_(WindowSide(doc)), connection_(connection) {}

bool CTableDlg::OnInitDialog() {
  // Cleared before the connection check, so a failed call leaves an empty list rather than the
  // previous one. The selection and the remembered workbooks are not touched.
  tables_.clear();
  if (!connection_.IsOpen()) return false;
  std::vector<data::CTableInfo> rows;
  data::ListProjectTables(connection_, rows);
  // "Orders" is listed and "Orders_" is not. The empty test comes first because back() needs at
  // least one character.
  for (const data::CTableInfo& row : rows)
    if (!row.tableName.empty() && row.tableName.back() != '_') tables_.push_back(row.tableName);
  return true;
}

// The name is taken as given, without a lookup in tables_. An empty string clears the selection.
void CTableDlg::OnSelChange(const std::string& table) { selected_ = table; }

std::optional<std::string> CTableDlg::OnOK() const {
  if (selected_.empty()) return std::nullopt;
  return selected_;
}

// No path is ever stored under an empty name, so this is also false without a selection.
bool CTableDlg::IsOpenWorkbookEnabled() const { return workbooks_.contains(selected_); }

ui::MenuModel CTableDlg::ContextMenu() const {
  ui::MenuModel menu;
  const std::pair<int, bool> entries[] = {{kTableColumnDesigner, IsColumnDesignerEnabled()},
                                          {kTableSaveWorkbook, IsSaveWorkbookEnabled()},
                                          {kTableOpenWorkbook, IsOpenWorkbookEnabled()},
                                          {kTableSaveToSqlite, true}};
  for (const auto& [command, enabled] : entries) {
    menu.AppendCommand(command, platform::MenuText(kTableBrowserMenu, command));
    menu.EnableCommand(command, enabled);
  }
  return menu;
}

// Built afresh for the table selected at the moment of the call. The selection is not checked
// here; IsColumnDesignerEnabled tells whether there is one. Any nonzero option value turns the
// quoting on.
data::CColumnsDlg CTableDlg::ColumnDesigner() const {
  return data::CColumnsDlg(connection_, selected_, window_.Options().UseQuotesCSV != 0,
                           window_.Options().UseQuotesCSVExcel != 0, window_.LabelStyle());
}

const std::string& CTableDlg::DataFolder() const { return window_.Options().DataDirectory; }

std::optional<std::string> CTableDlg::OnSaveWorkbook() {
  if (selected_.empty()) return std::nullopt;
  app::CSheetTable sheet;
  if (!data::TableToSheetTable(connection_, selected_, sheet)) return std::nullopt;
  data::WorkbookExportRequest request;
  // No dialog is shown, so the folder and name below decide where the workbook goes.
  request.showSaveDialog = false;
  request.outputFolder = window_.Settings()->Paths.ProjectDirectory;
  // The writer makes the table's name a file name that stays in the folder.
  request.proposedName = selected_;
  TableWorkbookWriter writer(doc_);
  if (!writer.ExportTableToExcel(sheet, request)) return std::nullopt;
  // Reached only after a successful export, so a failed save keeps the path of an earlier one.
  // Saving the same table again replaces its entry. The path comes from the writer because the
  // final file name is its choice.
  workbooks_[selected_] = writer.WrittenPath();
  return writer.WrittenPath();
}

std::optional<std::string> CTableDlg::WorkbookToOpen() const {
  const auto found = workbooks_.find(selected_);
  if (found == workbooks_.end()) return std::nullopt;
  return found->second;
}

bool CTableDlg::OnOpenWorkbook() {
  const std::optional<std::string> book = WorkbookToOpen();
  return book && window_.Services().dialogs->OpenWithDesktop(*book);
}

bool CTableDlg::OnSaveToSqlite(const std::string& file) {
  const std::string connect =
      data::BuildSqliteConnectString(file, "", SessionOf(window_).Settings().Options.UseSQLite);
  // Checked before a target connection is made, since the menu leaves this command enabled even
  // without a selection.
  if (selected_.empty() || connect.empty()) return false;
  try {
    platform::OdbcConnection target;
    target.SetPrompt(SessionOf(window_).SharedPrompt());
    // The copy starts only if the target really opened. The target is local, so it is gone on
    // every way out, while connection_ stays open.
    return data::OpenDatabaseConnection(target, connect).IsOpen() &&
           data::CopyTable(connection_, target, selected_, selected_, true);
  } catch (const platform::OdbcError&) {
    return false; // no driver manager environment
  }
}

bool CTableDlg::OnResetConnection() {
  const platform::PromptAnswer answer = PromptOf(window_).Ask(
      {platform::GetResourceString(platform::kIdsResetOdbcConnection) + "\n\n" +
           platform::GetResourceString(platform::kIdsContinueQuestion),
       platform::PromptButtons::YesNo, platform::PromptIcon::Question, platform::PromptAnswer::No});
  // Any answer but Yes leaves the connection and all stored strings as they were.
  if (answer != platform::PromptAnswer::Yes) return false;
  // The connection belongs to the caller, who finds it closed afterwards; OnInitDialog then
  // returns false until it is opened again.
  if (connection_.IsOpen()) connection_.Close();
  window_.Options().AutoConnect.clear();
  // The data sources themselves stay in the project; only their connect strings are emptied.
  for (DataSourceDef& source : window_.ProjectSettings().dataSources.sources) source.ODBCConnect.clear();
  return true;
}

ui::MenuModel ColumnsDesignCommands::ContextMenu() const {
  ui::MenuModel menu;
  menu.AppendCommand(kTableSaveWorkbook, platform::MenuText(kDesignViewMenu, kTableSaveWorkbook));
  menu.EnableCommand(kTableSaveWorkbook, design_.CanSaveToExcel());
  menu.AppendSeparator();
  menu.AppendCommand(kTableSaveToSqlite, platform::MenuText(kDesignViewMenu, kTableSaveToSqlite));
  return menu;
}

bool ColumnsDesignCommands::Run(int command) {
  const WindowDocument& window = WindowSide(doc_);
  // These are the session's settings, whereas CTableDlg takes its folders from the project's
  // window document.
  const _inivalex& settings = SessionOf(window).Settings().Options;
  switch (command) {
    case kTableSaveWorkbook: {
      TableWorkbookWriter writer(doc_);
      return design_.OnSaveToExcel(writer, settings.OutputDirectory, settings.CodePage);
    }
    case kTableSaveToSqlite:
      return design_.OnSaveToSqlite(settings.DataDirectory, AskingSaveFileChooser(window.Services().dialogs),
                                    settings.UseSQLite);
    default:
      return false;
  }
}

std::string CSQLiteDlg::OnDriverPage() { return platform::GetResourceString(platform::kIdsSqliteDriverNote); }

} // namespace vantrel
