// The control panel's housekeeping: the purges, clearing remapped history and comments,
// compaction, and the grid's table saved as a workbook, into an SQLite file or into the
// project's input database. Every delete counts first and asks once; a purge of the whole
// database asks a second time, since it reaches other projects' rows.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/archive/archive_control_panel.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/table_export.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/document_services.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/exports/report_export.h"
#include "app/document/exports/table_file_savers.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/views/view_reload.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
namespace {

constexpr int kRunAllItems = 3; // every item forecast again
// 31 seconds: a compaction that takes at least this long ends with a sound.
constexpr std::chrono::milliseconds kLongOperation{31000};

constexpr char kForecastsWillBeDeleted[] = "Warning - %s archived forecast values will be deleted.";
constexpr char kRegressionModelsWillBeDeleted[] = "Warning - %s unused regression models will be deleted.";
constexpr char kWholeDatabaseQuestion[] =
    "The purge reaches the rows of every project in this archive database, not only this project's. "
    "Go on?";
constexpr char kNotCounted[] = "Error - the archive could not count the rows to purge; nothing was deleted.";
constexpr char kForecastsNotPurged[] =
    "Error - the archive refused to purge the forecasts; nothing was deleted.";
constexpr char kOverridesNotPurged[] =
    "Error - the archive refused to purge the overrides; nothing was deleted.";
constexpr char kItemsNotPurged[] = "Error - the archive refused to purge the items; nothing was deleted.";
constexpr char kNotCompacted[] = "Error - the archive database could not be compacted.";
constexpr char kTableNotRead[] = "Error - the table %s could not be read.";
constexpr char kTableNotCopied[] = "Error - the table %s was not copied.";

// Puts the name in place of the first "%s". The text must contain one: without it, find gives npos
// and replace throws. The name is inserted as plain text, so a percent sign in a table name is
// kept as it is.
std::string Named(const char* text, const std::string& name) {
  std::string message(text);
  message.replace(message.find("%s"), 2, name);
  return message;
}

// The project's folder where the options name none.
std::string FolderOrProject(const CScriptDoc& doc, const std::string& folder) {
  return folder.empty() ? doc.Location().ProjectFolder() : folder;
}

} // namespace

// Gives true when the purge may go ahead. The first question carries the count; the second is
// added when the scope is the whole database.
bool CZELTControlPanelDlg::ConfirmPurge(const std::string& countText, int count) {
  if (!ConfirmDeletionText(doc_, countText, count)) return false;
  // The second question is left out when the purge stays within the current project, and also when
  // the session may not ask the user, where the outcome of the first question stands.
  if (currentProject_ || !doc_.RunSession().MayAskUser()) return true;
  return platform::AskUser(doc_.Prompt(), kWholeDatabaseQuestion, platform::PromptButtons::OkCancel,
                           platform::PromptIcon::Warning,
                           platform::PromptAnswer::Cancel) == platform::PromptAnswer::Ok;
}

// Counting, asking and deleting use the same scope and the same origin, so the number the user
// agrees to describes the rows that the purge is then asked to delete.
bool CZELTControlPanelDlg::OnPurgeForecasts() {
  const int count = doc_.Database().Maintenance().CountForecastsBefore(currentProject_, forecastPurge_.value);
  // A negative count means that counting failed, which differs from 0, where there is nothing to
  // purge. Stopping here keeps a delete from running without a number to confirm.
  if (count < 0) {
    doc_.AddMessage(kNotCounted);
    return false;
  }
  if (!ConfirmPurge(kForecastsWillBeDeleted, count)) return false;
  // With a count of 0 the archive is not called at all and the purge counts as done.
  const bool purged =
      count == 0 || doc_.Database().Maintenance().PurgeForecasts(currentProject_, forecastPurge_.value);
  if (!purged) doc_.AddMessage(kForecastsNotPurged);
  // The grid is read again after a refused purge too, so it shows what the archive holds now.
  FillContents();
  return purged;
}

// Follows the same steps as OnPurgeForecasts, but with the override origin, which the user sets
// separately.
bool CZELTControlPanelDlg::OnPurgeOverrides() {
  const int count = doc_.Database().Maintenance().CountOverridesBefore(currentProject_, overridePurge_.value);
  if (count < 0) {
    doc_.AddMessage(kNotCounted);
    return false;
  }
  if (!ConfirmPurge(platform::GetResourceString(platform::kIdsOverridesWillBeDeleted), count)) return false;
  const bool purged =
      count == 0 || doc_.Database().Maintenance().PurgeOverrides(currentProject_, overridePurge_.value);
  if (!purged) doc_.AddMessage(kOverridesNotPurged);
  FillContents();
  return purged;
}

bool CZELTControlPanelDlg::OnPurgeItems() {
  // Repeats the test that decides whether the button is shown, so a call from elsewhere does
  // nothing outside debug mode.
  if (!PurgeItemsVisible()) return false;
  // The purge shows its counts and asks itself: only it knows the orphans.
  const int purged = doc_.Database().Maintenance().PurgeOrphanItems();
  // Three outcomes are told apart: below 0 is a failure and leaves a message, 0 means nothing was
  // purged and gives false without one, and a positive number gives true.
  if (purged < 0) doc_.AddMessage(kItemsNotPurged);
  FillContents();
  return purged > 0;
}

bool CZELTControlPanelDlg::OnClearMappedHistory() {
  // This counts items and not single history values, so the question speaks of the number of
  // histories.
  const int count = doc_.MainHierarchy().CountItemsWithMappedHistory(false);
  if (!ConfirmDeletion(doc_, platform::kIdsForecastHistoriesWillBeDeleted, count)) return false;
  // The history changes before the forecasts are marked as pending, and the graphs and item labels
  // are refreshed last, so that they are drawn from the new state.
  ResetRemappedHistory(doc_, true, -1, mappedHistoryPurge_.value);
  FillContents();
  MarkForecastsPending(doc_, kRunAllItems, false);
  RefreshGraphViews(doc_);
  RefreshItemLabels(doc_);
  return true;
}

bool CZELTControlPanelDlg::OnClearComments() {
  std::vector<int> items;
  // Collects from all items and ignores what is selected elsewhere; the date alone then decides
  // which comments go.
  doc_.MainHierarchy().CollectItemsInScope(items, kScopeAllItems, true, -1);
  // DeleteComments counts the comments before the date and asks once.
  const int deleted = DeleteComments(doc_, items, commentDate_);
  FillContents();
  // False covers a cancelled question as well as a date that no comment precedes.
  return deleted > 0;
}

bool CZELTControlPanelDlg::OnCompact(bool shiftHeld) {
  // This part works on the project and not on the archive. Declining the question skips the
  // deletion, but the compaction below still runs.
  if (shiftHeld) {
    const std::vector<std::string> unused = FindUnusedDynRegrModelDefs(doc_);
    // The list is taken once, so the number in the question, the definitions deleted and the
    // number in the closing message agree.
    const int count = static_cast<int>(unused.size());
    if (count > 0 && ConfirmDeletionText(doc_, kRegressionModelsWillBeDeleted, count)) {
      for (const std::string& name : unused) DeleteDynRegrModelDef(doc_, name);
      // The definitions belong to the project document, so the change reaches its file with the
      // next save.
      doc_.SetModified(true);
      platform::AskUser(doc_.Prompt(), "Deleted " + std::to_string(count) + " unused regression models.");
    }
  }
  if (!CompactEnabled()) return true; // other database systems compact nothing here
  const auto started = std::chrono::steady_clock::now();
  const bool compacted = doc_.Database().Maintenance().CompactDatabase();
  // A steady clock is used because a change of the system time must not affect the measured
  // duration. Without a frame window there is nothing to play the sound, hence the test.
  if (std::chrono::steady_clock::now() - started >= kLongOperation && doc_.Services().frame)
    doc_.Services().frame->PlayAsteriskSound();
  if (!compacted) doc_.AddMessage(kNotCompacted);
  FillContents();
  return compacted;
}

// ---- the grid's table commands ----

std::string CZELTControlPanelDlg::CurrentTable() const {
  // Refilling the grid leaves currentRow_ as it was, so the index is checked against the present
  // number of rows. The initial -1 or an index past the end gives an empty name, which the save
  // commands take as nothing to do.
  if (currentRow_ < 0 || currentRow_ >= static_cast<int>(grid_.size())) return {};
  return grid_[static_cast<std::size_t>(currentRow_)].table;
}

// An empty table name is never found here, because OnSaveTableToExcel returns before it stores
// anything under one.
bool CZELTControlPanelDlg::CanOpenTableInExcel() const { return savedFiles_.contains(CurrentTable()); }

std::vector<std::pair<int, bool>> CZELTControlPanelDlg::OnGridContextMenu(int row) {
  // Has to come first: whether the open command is offered depends on the current row's table.
  SetCurrentRow(row);
  constexpr int kSaveToExcel = 2340;
  constexpr int kOpenInExcel = 2312;
  constexpr int kSaveToSqlite = 2342;
  constexpr int kSaveToOdbc = 2341;
  return {{kSaveToExcel, true},
          {kOpenInExcel, CanOpenTableInExcel()},
          {kSaveToSqlite, true},
          {kSaveToOdbc, true}};
}

bool CZELTControlPanelDlg::OnSaveTableToExcel() {
  const std::string table = CurrentTable();
  if (table.empty()) return false;
  app::CSheetTable sheet;
  // The whole table is read into memory before any file is written, so a failed read leaves no
  // workbook behind.
  if (!doc_.Database().Maintenance().ReadArchiveTable(table, sheet)) {
    doc_.AddMessage(Named(kTableNotRead, table));
    return false;
  }
  // Starts from the session's settings, then the project's own two quoting options replace those
  // values.
  app::ExportOptions options = app::ExportOptionsOf(doc_.RunSession().Settings());
  options.quoteAllText = doc_.Options().UseQuotesCSV != 0;
  options.quoteWhenNeeded = doc_.Options().UseQuotesCSVExcel != 0;
  std::string folder = FolderOrProject(doc_, doc_.Options().OutputDirectory);
  // The table's name comes from the database: it may hold characters no file name may.
  std::string fileName = MakeSafeFileName(GetProjectBaseName(doc_) + "_" + table) + ".xlsx";
  if (!app::ExportTableToExcel(TableExportDialogs(doc_), options, false, folder, fileName, "xlsx", 65001,
                               sheet, {}, app::kDefaultSheetName, {}))
    return false; // the export told the user why
  // Remembers the path the export reports and not the one proposed above. Saving the same table
  // again replaces its entry, so the open command takes the latest workbook.
  savedFiles_[table] = options.resultPath;
  return true;
}

bool CZELTControlPanelDlg::OnOpenTableInExcel() {
  const auto saved = savedFiles_.find(CurrentTable());
  // The test against end comes first, since the iterator may be used only when the table has an
  // entry. A table not saved while the panel is open gives false.
  return saved != savedFiles_.end() && doc_.Services().dialogs->OpenWithDesktop(saved->second);
}

bool CZELTControlPanelDlg::OnSaveTableToSqlite() {
  const std::string table = CurrentTable();
  if (table.empty()) return false;
  std::string path;
  // The result is passed on as it is; unlike the copy into the input database, no message is added
  // here.
  return doc_.Database().Maintenance().CopyArchiveTableToSqliteFile(
      table, FolderOrProject(doc_, doc_.Options().DataDirectory),
      AskingSaveFileChooser(doc_.Services().dialogs), path);
}

bool CZELTControlPanelDlg::OnSaveTableToOdbc() {
  const std::string table = CurrentTable();
  if (table.empty()) return false;
  // The input connection's own string when it is open, else the one the options keep.
  const std::string connect =
      doc_.DataConnection().IsOpen() ? doc_.DataConnection().ConnectString() : doc_.Options().AutoConnect;
  // The copy is given the connect string without its ODBC prefix, whichever of the two sources it
  // came from.
  if (!doc_.Database().Maintenance().CopyArchiveTable(table, WithoutOdbcPrefix(connect))) {
    doc_.AddMessage(Named(kTableNotCopied, table));
    return false;
  }
  return true;
}

} // namespace vantrel
