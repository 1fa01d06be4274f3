#include "app/document/database/zelt_database_connection.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/imports/zelt_archive_source.h"
#include "app/data/imports/zelt_override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_conversion.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/schema/zelt_sqlite_page_size.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/foreign_override_sets.h"
#include "app/document/database/layout_rows.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/database/zelt_session_core.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/bookmark.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

bool ZeltDatabaseConnection::IsConnected() const { return core_.IsConnected(); }

int ZeltDatabaseConnection::GetLevelCount() const { return core_.db->LevelCount(); }

void ZeltDatabaseConnection::Close() {
  // The steps of an open commit group have ended each by itself and stay, as they would
  // have with a commit each. What a transaction left open is rolled back by the driver
  // when the connection closes. A refused commit has said why; the connection closes anyway.
  (void)core_.db->CommitGroupNow();
  core_.db->Connection().Close();
}

bool ZeltDatabaseConnection::BeginCommitGroup() {
  return core_.IsConnected() && core_.db->BeginCommitGroup();
}

bool ZeltDatabaseConnection::EndCommitGroup() { return core_.db->EndCommitGroup(); }

bool ZeltDatabaseConnection::BeginTransaction(const std::string& name) {
  return core_.db->BeginTransaction(name);
}

bool ZeltDatabaseConnection::CommitTransaction() { return core_.db->CommitTransaction(false); }

bool ZeltDatabaseConnection::InTransaction() const { return core_.db->TransactionDepth() > 0; }

void ZeltDatabaseConnection::RollbackTransaction(const std::vector<int>& tables) {
  core_.db->RollbackTransaction(core_.db->SqlTableNames(tables));
}

int ZeltDatabaseConnection::DbmsKind() const { return static_cast<int>(core_.db->GetDbmsKind()); }

bool ZeltDatabaseConnection::CheckConnection(bool /*silent*/) {
  // The check never shows a box: a lost connection is opened again or reported as lost.
  // Commands check before each write, often several in a row: a success is trusted for a
  // second. A failure is never remembered, so that trying again really tests again.
  constexpr std::uint32_t kMemoMilliseconds = 1000;
  const std::uint32_t now = core_.clock->TickCountMilliseconds();
  // Unsigned subtraction keeps the span right across a wrap of the tick count.
  if (core_.checkedOnce && now - core_.lastGoodCheck < kMemoMilliseconds) return true;
  core_.checkedOnce = false;
  if (!core_.IsConnected() || !core_.db->EnsureConnection()) return false;
  core_.checkedOnce = true;
  core_.lastGoodCheck = now;
  return true;
}

data::ArchiveCheck ZeltDatabaseConnection::OpenAndUpgrade(const std::string& connectString) {
  if (core_.IsConnected()) return data::ArchiveCheck::Ready;
  const std::string connect = core_.ResolveConnectString(connectString);
  if (connect.empty()) return data::ArchiveCheck::NotConnected;
  // An SQLite file is checked before the driver touches it, and the database before anything
  // is written to it: a file that cannot be used stays as it was.
  const std::string file =
      data::IsSqliteConnectString(connect) ? data::GetSqliteDbFile(connect) : std::string();
  if (!file.empty()) {
    if (const data::ArchiveCheck check = data::CheckSqliteArchiveFile(file); !data::IsReady(check))
      return check;
  }
  std::error_code sizeError;
  const bool newFile = !file.empty() && (!std::filesystem::exists(file, sizeError) ||
                                         std::filesystem::file_size(file, sizeError) == 0);
  data::OpenDatabaseConnection(core_.db->Connection(), connect);
  if (!core_.IsConnected()) {
    // A temporary file made for the open goes again; the document keeps its connect string.
    if (connect != connectString) {
      std::error_code error;
      std::filesystem::remove(data::GetSqliteDbFile(connect), error);
    }
    return data::ArchiveCheck::NotConnected;
  }
  if (!file.empty()) {
    // Before the check's probe: taking the write lock fixes the size of a new database.
    if (newFile) data::ChooseNewSqlitePageSize(core_.db->Connection());
    if (const data::ArchiveCheck check = data::CheckOpenedSqliteArchive(*core_.db); !data::IsReady(check)) {
      Close();
      return check;
    }
  }
  if (connect != connectString) {
    // A new temporary database: the first save gives it the project's name.
    core_.doc.ProjectSettings().ZELTODBCConnect = connect;
    core_.doc.Location().UseTemporaryDatabase();
    core_.doc.SaveState().SetDatabaseMovePending(true);
  }
  core_.db->RefreshLevelCount();
  // The upgrade's steps share one commit; each still stands or falls alone. As before, the
  // upgrade's outcome does not stop the open: a step that did not land fails the checks of
  // the tables that follow. The tables for the items come after it, in a group of their
  // own: a database of another hierarchy depth is closed there, and keeps the upgrade.
  const bool grouped = core_.db->BeginCommitGroup();
  core_.db->SchemaUpgrade().UpgradeArchiveTables();
  if (grouped) (void)core_.db->EndCommitGroup();
  const data::ArchiveCheck tables = core_.session.Maintenance().EnsureTablesForItems();
  if (!core_.IsConnected()) return tables;
  core_.db->SchemaUpgrade().RecordSchemaVersion();
  return data::ArchiveCheck::Ready;
}

void ZeltDatabaseConnection::ClearItemExportMarks() {
  // The archive ids, the project's row and the current export belong to the database being
  // left; the next export makes new rows.
  for (int index = 0; index < core_.view->Items().ItemCount(); ++index)
    core_.view->Items().SetArchiveItemId(index, 0);
  core_.db->ForgetDatabaseRows();
}

bool ZeltDatabaseConnection::HasProject(std::int32_t projectId) {
  return core_.IsConnected() &&
         data::ZeltProjectRows::FindProjectId(core_.view.get(), core_.db->Connection(), projectId) > 0;
}

bool ZeltDatabaseConnection::ReadProjectData(bool /*withModifiers*/) {
  if (!core_.IsConnected()) return false;
  core_.db->RefreshLevelCount();
  core_.db->ItemRows().BuildItemIndexMap();
  return core_.db->ItemRows().MatchItemsToArchive(false);
}

// The override rows never saved go, so do the roadmap steps added since the last save that
// hold no saved row; rows marked for deletion since the last save are saved rows again. A
// database without the committed override tables has nothing to settle.
// The project's in-place rows stay: a save does not move them into the committed trail, so
// they are the only copy of the overrides imported into them (on a server's database the
// next run would otherwise find them gone).
void ZeltDatabaseConnection::SettleOverridesAtClose() {
  if (core_.IsConnected()) core_.db->Roadmap().DiscardUnsavedOverrides(true);
}

} // namespace vantrel
