/*
 * Runs upkeep jobs on the project's open archive database: compacting, counting and purging old
 * rows, copying single tables out, building mapping tables and preparing the tables for the items.
 * The methods test the connection through core_ and then hand the work to a gateway of the
 * database or to a data helper, so little more than the choice of arguments and the reading of
 * results happens here. Without a connection the database is left alone and the answer is false,
 * -1, 0 or NotConnected, depending on the method. EnsureTablesForItems can itself end the
 * connection, so its caller has to test the connection again before going on.
 */
#include "app/document/database/zelt_archive_maintenance.h"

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

bool ZeltArchiveMaintenance::CompactDatabase() {
  // Only an SQLite file is compacted, and never inside a transaction (VACUUM refuses).
  return core_.IsConnected() && core_.db->Maintenance().CompactProjectDatabase();
}

void ZeltArchiveMaintenance::RecreateViews() {
  if (core_.IsConnected()) (void)core_.db->Schema().CreateAllViews(true); // reported there; the seam is void
}

// The -1 keeps a missing connection apart from a real count of 0.
int ZeltArchiveMaintenance::CountForecastsBefore(bool projectOnly, int period) {
  return core_.IsConnected() ? core_.db->Purges().CountForecastsBefore(projectOnly, period) : -1;
}

int ZeltArchiveMaintenance::CountOverridesBefore(bool projectOnly, int period) {
  return core_.IsConnected() ? core_.db->Purges().CountOverridesBefore(projectOnly, period) : -1;
}

// The && stops before the gateway is reached when there is no connection, so false covers both
// "not connected" and a purge that the gateway reports as failed.
bool ZeltArchiveMaintenance::PurgeForecasts(bool projectOnly, int period) {
  return core_.IsConnected() && core_.db->Purges().PurgeForecasts(projectOnly, period);
}

bool ZeltArchiveMaintenance::PurgeOverrides(bool projectOnly, int period) {
  return core_.IsConnected() && core_.db->Purges().PurgeOverrides(projectOnly, period);
}

// A missing connection gives -1 here, while PurgeOriginsBefore gives 0 for it, so the two results
// cannot be read by the same rule.
int ZeltArchiveMaintenance::PurgeOrphanItems() {
  return core_.IsConnected() ? core_.db->Purges().PurgeItems() : -1;
}

bool ZeltArchiveMaintenance::ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) {
  // With no connection the sheet keeps whatever the caller had in it; the result must be tested
  // before the sheet is used.
  return core_.IsConnected() && data::TableToSheetTable(core_.db->Connection(), table, sheet);
}

bool ZeltArchiveMaintenance::CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                          const data::SaveFileChooser& chooser,
                                                          std::string& path) {
  // Without a connection the chooser is never handed on and path stays as it was. UseSQLite is
  // read from the run session at each call, so a changed option counts from the next copy on.
  return core_.IsConnected() &&
         data::ExportTableToSqliteFile(core_.db->Connection(), table, table, folder, path, chooser,
                                       core_.doc.RunSession().Settings().Options.UseSQLite);
}

bool ZeltArchiveMaintenance::CopyArchiveTable(const std::string& table, const std::string& connectString) {
  // Both ends are checked before a second connection is made: the archive as the source and a
  // non-empty connect string for the target.
  if (!core_.IsConnected() || connectString.empty()) return false;
  platform::OdbcConnection target;
  target.SetPrompt(core_.db->Connection().SharedPrompt()); // the replace question goes where the archive's do
  data::OpenDatabaseConnection(target, connectString);
  // The open is judged by the state of the connection; a target that did not open ends the copy
  // before anything is read from the archive.
  if (!target.IsOpen()) return false;
  // The table keeps its name in the target. The outcome is held in a local so that the target is
  // closed after a failed copy as well as after a good one.
  const bool copied = data::CopyTables(core_.db->Connection(), target, {{table, table}}, true);
  target.Close();
  return copied;
}

int ZeltArchiveMaintenance::PurgeOriginsBefore(int cutoffOrigin) {
  if (!core_.IsConnected()) return 0;
  // Each purge commits or rolls back on its own; a refused one does not stop the next, and
  // the whole says it was refused (-1).
  const int forecasts = core_.db->Purges().PurgeForecastsBeforeOrigin(cutoffOrigin);
  const int overrides = core_.db->Purges().PurgeOverridesBeforeOrigin(cutoffOrigin);
  const int intermediate = core_.db->Purges().PurgeIntForecastsThroughOrigin(cutoffOrigin);
  // The sum is built only when all three counts are valid. Counts of 12, 3 and 5 give 20; 12, -1
  // and 5 give -1, although the 12 and the 5 rows are already gone. So -1 does not mean that the
  // archive is unchanged.
  if (forecasts < 0 || overrides < 0 || intermediate < 0) return -1;
  return forecasts + overrides + intermediate;
}

bool ZeltArchiveMaintenance::CreateMonthlyMappingTable(int days) {
  // Picks the mapping table by the length of the period in days: 14 gives kMapBiweekly. Another
  // length, such as 30, gives 0, which the test below turns into false before the gateway is
  // called.
  const int table = days == 7    ? data::zelt::kMapWeekly
                    : days == 14 ? data::zelt::kMapBiweekly
                    : days == 21 ? data::zelt::kMapTriweekly
                                 : 0;
  return core_.IsConnected() && table != 0 &&
         core_.db->Maintenance().CreateMonthlyMappingTable(table, days,
                                                           std::max(core_.doc.Options().IntForecasts, 0));
}

bool ZeltArchiveMaintenance::HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                                 char currentList) {
  return core_.IsConnected() &&
         core_.db->Maintenance().HandleLocaleChanges(savedDecimal, savedList, currentDecimal, currentList);
}

bool ZeltArchiveMaintenance::RefreshDateDescriptions(bool purge) {
  return core_.IsConnected() && core_.db->Exports().RefreshDateDescriptions(purge);
}

// Creates the tables that fit the depth of the project's items and reports whether the database
// can hold them. OpenAndUpgrade calls it after the schema upgrade and uses the connection state
// afterwards to see whether the database was refused.
data::ArchiveCheck ZeltArchiveMaintenance::EnsureTablesForItems() {
  if (!core_.IsConnected()) return data::ArchiveCheck::NotConnected;
  // Until the data is read and there are items, the depth is not known. Ready then means that
  // there is nothing to prepare yet, not that the tables exist.
  if (core_.doc.GetProjectState() < kStateDataRead || core_.view->Items().ItemCount() == 0)
    return data::ArchiveCheck::Ready;
  // The level count is one more than the deepest item's depth: a MaxDepth of 2 needs 3 levels.
  const int levels = core_.view->Items().MaxDepth() + 1;
  if (levels <= 0) return data::ArchiveCheck::Ready;
  // The result is kept rather than returned at once, because a depth mismatch has to win over
  // TablesMissing.
  const bool ready = core_.db->Schema().InitializeSchema(levels);
  // A database that stores another hierarchy depth cannot take this project's items
  // (the table check has said so): the connection closes.
  const int stored = core_.db->GetLevelCount();
  // A stored count of 0 or less names no depth and is no mismatch. With 4 stored and 3 needed, the
  // database is refused.
  if (stored > 0 && stored != levels) {
    // Closing through the session's connection area, not on the raw handle, lets
    // ZeltDatabaseConnection::Close commit an open commit group first, so finished steps are kept.
    core_.session.Connection().Close();
    return data::ArchiveCheck::DepthMismatch;
  }
  return ready ? data::ArchiveCheck::Ready : data::ArchiveCheck::TablesMissing;
}

} // namespace vantrel
