// Reads from another project's database for an import: hot lists, item modifiers and item
// statuses. The other database is opened for the one read and closed again; nothing is
// written to it (no project row, no export record), and the files a zipped project was
// unpacked into are removed whichever way the import ends.
#include "app/document/imports/other_projects/other_project_reads.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel {

// Reads another project's stored rows into maps the caller owns, and the hot list command at the
// end carries one such read through to the document. The project reads open their database with
// OpenOtherProjectDatabase and keep it in a local, so the connection ends when they return;
// ReadItemStatusFromTable goes through ConnectOtherDatabase instead. The default connect string is
// refused before a connection is tried, and the export table serves as the test that a project
// database was reached. Modifiers, helpers, codes and statuses are merged: an entry already in the
// map stays unless the same key is read again.
std::unique_ptr<data::CZeltDb> OpenOtherProjectDatabase(const std::string& connect,
                                                        std::shared_ptr<platform::UserPrompt> prompt) {
  if (connect.empty() || connect == CScriptDoc::GetDefaultConnectString()) return nullptr;
  auto database = std::make_unique<data::CZeltDb>(nullptr);
  database->Connection().SetPrompt(std::move(prompt));
  // Driver names of other systems are mapped to the installed driver.
  data::OpenDatabaseConnection(database->Connection(), connect);
  if (!database->Connection().IsOpen() || !database->Schema().TableExists(data::zelt::kExport))
    return nullptr;
  // The level count the other database stores (one more than its highest ItemId<n>).
  database->RefreshLevelCount();
  return database;
}

// The full path is tried first, so an item really named "NULL" is still found. For {"East",
// "NULL", "NULL"} the lookups are that path, then {"East", "NULL"}, then {"East"}. A path that
// ends in anything else is looked up once, and a negative result means no match.
int FindItemOfStoredPath(const CScriptDoc& document, KeyPath path) {
  int index = document.FindItemIndex(path);
  // A group's row fills its lower levels with "NULL"; the document's path stops at the group.
  while (index < 0 && !path.empty() && path.back() == "NULL") {
    path.pop_back();
    index = document.FindItemIndex(path);
  }
  return index;
}

int ReadHotListFromDatabase(CScriptDoc& doc, const std::string& connect, std::set<KeyPath>& paths,
                            int& rowCount) {
  // Stays 0 unless debug keys are on, so 0 does not mean that the other hot list is empty.
  rowCount = 0;
  const auto database = OpenOtherProjectDatabase(connect, doc.RunSession().SharedPrompt());
  if (database == nullptr) return -1;
  // A hot list without paths gives 0, not -1, and OnImportHotList counts that as a successful
  // read.
  if (!database->Maintenance().ReadHotlistPaths(paths)) return -1;
  if (doc.RunSession().DebugKeys() && database->Schema().TableExists(data::zelt::kHotlist)) {
    rowCount = static_cast<int>(
        database->QueryDouble("SELECT COUNT(*) FROM " + database->SqlTableName(data::zelt::kHotlist) + " "));
  }
  return static_cast<int>(paths.size());
}

int ReadModifiersFromProjectDatabase(CScriptDoc& doc, const std::string& connect,
                                     CScriptDoc::ModifierMap& modifiers, int& count) {
  // The count tells three cases apart: -1 when no database was opened, 0 when it was opened but
  // nothing was counted, otherwise the number of items. The counting is done only with debug keys.
  count = -1;
  if (connect.empty()) return -1;
  const auto database = OpenOtherProjectDatabase(connect, doc.RunSession().SharedPrompt());
  if (database == nullptr) return -1;
  count = 0;
  // Read into a local map first, so a failed read leaves the caller's modifiers as they were.
  std::map<std::vector<std::string>, std::string> read;
  if (!database->Maintenance().ReadLatestProjectModifiers(read)) return -1;
  for (auto& [path, text] : read) modifiers[path] = std::move(text);
  if (doc.RunSession().DebugKeys()) count = database->Maintenance().CountLatestProjectItems();
  return static_cast<int>(modifiers.size());
}

bool ReadHelpersFromProjectDatabase(CScriptDoc& doc, const std::string& connect, int kind,
                                    std::map<KeyPath, InputItemRecord>& records,
                                    std::map<double, std::string>& codes) {
  const auto database = OpenOtherProjectDatabase(connect, doc.RunSession().SharedPrompt());
  if (database == nullptr) return false;
  data::ZeltInputReads::HelperSeriesMap helpers;
  // Leaving here keeps both of the caller's maps untouched, because they are filled only after
  // this read succeeds.
  if (!database->InputReads().ReadHelpers(helpers, kind)) return false;
  for (auto& [name, record] : helpers) {
    // A series name becomes a path of one element, so "Price" is stored under {"Price"}. Series of
    // another kind are left out.
    if (record.nKind == kind) records[{name}] = std::move(record);
  }
  std::map<double, std::string> stored;
  // The event codes do not affect the result: with the helpers read, the function returns true
  // even if no code is found.
  data::ZeltAreaWriters::ReadEventCodes(*database, stored);
  for (auto& [code, description] : stored) codes[code] = std::move(description);
  return true;
}

int ReadItemStatusFromProjectDatabase(CScriptDoc& doc, const std::string& connect,
                                      CScriptDoc::ItemStatusMap& statuses) {
  const auto database = OpenOtherProjectDatabase(connect, doc.RunSession().SharedPrompt());
  // The size of the whole map is returned here as at the end, so entries from before the call are
  // counted too.
  if (database == nullptr) return static_cast<int>(statuses.size());
  std::map<std::vector<std::string>, data::ZeltStoredStatus> read;
  database->Maintenance().ReadLatestProjectStatuses(read);
  for (const auto& [path, stored] : read) {
    const int index = FindItemOfStoredPath(doc, path);
    // Statuses of items this project lacks are dropped without a message. When two stored paths
    // lead to the same item, the one later in path order replaces the earlier.
    if (index < 0 || index >= doc.GetMainItemCount()) continue;
    CScriptDoc::ImportedItemStatus& status = statuses[index];
    status.statusId = stored.statusId;
    status.assigned = stored.updated;
    status.assignedBy = stored.updatedBy;
    status.lastViewed = stored.viewed;
    status.lastViewedBy = stored.viewer;
  }
  return static_cast<int>(statuses.size());
}

int ReadItemStatusFromTable(CScriptDoc& doc, const std::string& connectString,
                            CScriptDoc::ItemStatusMap& statuses) {
  // ConnectOtherDatabase writes the data source the user picked into its argument, so it gets a
  // copy and the caller's string stays unchanged.
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, connect);
  if (!connection) return 0;
  if (!ChooseOtherDatabaseTable(doc, *connection)) return 0;
  return static_cast<int>(statuses.size());
}

void OnImportHotList(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return;
  // A copy, so that what is read about the other project does not land in this document's
  // settings.
  ProjectSettingsRecord otherSettings = doc.ProjectSettings();
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  std::string path;
  std::string sourcePath;
  std::vector<KeyPath> entries;
  std::string sourceName;
  int rowCount = 0;
  if (OpenOtherProject(doc, doc.Settings()->Paths.HotListDirectory, path, otherSettings, otherOptions,
                       unpacked.files, sourcePath, false, false, true, false)) {
    WarnIfNewerProjectVersion(doc, otherSettings);
    std::set<KeyPath> paths;
    if (ReadHotListFromDatabase(doc, otherSettings.ZELTODBCConnect, paths, rowCount) >= 0) {
      sourceName = app::GetPathFileName(path);
      // The set hands over its paths sorted and without duplicates.
      entries.assign(paths.begin(), paths.end());
    }
  } else if (!sourcePath.empty()) {
    // A spreadsheet: a one-column item list.
    std::string workbook = sourcePath;
    if (ReadItemListFile(doc, workbook, entries) >= 0) {
      // The folder is remembered only after a successful read, and at most its first 260
      // characters are kept.
      doc.Settings()->Paths.HotListDirectory = app::GetPathDirectory(workbook).substr(0, 260);
      sourceName = app::GetPathFileName(workbook);
    }
  }
  // Both kinds of read are finished here and the other database was closed when its read returned,
  // so the files are no longer needed. Removing them now also keeps them from lying around while
  // the boxes below wait for the user.
  unpacked.RemoveAll();
  // An import that was cancelled or found nothing leaves the present hot list in place instead of
  // emptying it.
  const int applied = entries.empty() ? 0 : ReplaceHotList(doc, entries);
  if (applied > 0) (void)SaveHotlistToArchive(doc); // a failed save is in the messages shown below
  if (doc.RunSession().DebugKeys()) {
    doc.Prompt().Ask({"Loaded " + std::to_string(entries.size()) + " path hot list from source " +
                          sourceName + " containing " + std::to_string(rowCount) + " records, applied " +
                          std::to_string(applied) + "\n",
                      platform::PromptButtons::Ok, platform::PromptIcon::Information});
  }
  doc.ShowMessages();
}

} // namespace vantrel
