/*
 * Reads overrides, side data, modifiers, helper series and slot attributes from tables that a data
 * source names. Two ways lead to the data: some methods pass the session's view and a connect
 * string on to a reader that manages its own connection, the others pick a connection through
 * SourceConnection and run a short-lived CZeltDb over it. The project's open connection takes
 * precedence wherever it is offered. Modifier and helper reads gather rows in local maps and merge
 * them into the caller's map only after the read succeeded.
 */
#include "app/document/database/zelt_source_tables.h"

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

namespace {

// The project's own connection when open (lent, left open), else `own` opened with the
// source's connect string for the one read; null when neither is open.
platform::OdbcConnection* SourceConnection(data::CZeltDb& projectDb, const DataSourceDef& source,
                                           platform::OdbcConnection& own) {
  // The prompt is shared before anything is opened, so that opening `own` already works with the
  // project's prompt.
  platform::OdbcConnection* connection = &projectDb.Connection();
  own.SetPrompt(connection->SharedPrompt());
  // While the project is connected, the source's own connect string is not used at all; only the
  // table it names counts.
  if (connection->IsOpen()) return connection;
  data::OpenDatabaseConnection(own, source.ODBCConnect);
  return own.IsOpen() ? &own : nullptr;
}

} // namespace

// Besides the table's own connect string, the reader gets the project's connection and the
// project's connect string from the settings, so it has both sides at hand.
bool ZeltSourceTables::ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                                               data::OverrideEntryMap& rows, std::string& displayName) {
  return data::ReadOverrideTableSource(*core_.view, &core_.db->Connection(),
                                       core_.doc.ProjectSettings().ZELTODBCConnect, connectString, table,
                                       rows, displayName);
}

// The project's connection is not offered here: the other project is reached by its connect string
// alone.
bool ZeltSourceTables::ReadOtherProjectOverrides(const std::string& connectString,
                                                 const data::OtherProjectOverrideQuery& query,
                                                 data::OverrideEntryMap& rows) {
  return data::ReadOtherProjectOverrides(*core_.view, connectString, query, rows);
}

bool ZeltSourceTables::ReadSideDataTable(int dataKind, const DataSourceDef& source,
                                         std::map<KeyPath, InputItemRecord>& records,
                                         std::string& sourceName) {
  // The project's own connection, when open, is lent to the read and stays open.
  return data::ZeltInputReads::ReadSideDataTable(core_.view.get(), &core_.db->Connection(),
                                                 source.ODBCConnect, dataKind, source.Path, records,
                                                 sourceName);
}

bool ZeltSourceTables::ReadModifierTable(const DataSourceDef& source,
                                         std::map<KeyPath, std::string>& modifiers) {
  // Declared before `db`, so it is destroyed after it; `db` may be working through this connection
  // until the end of the method.
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*core_.db, source, own);
  if (connection == nullptr) return false;
  // A CZeltDb for this one read, so the level count is set on it and not on the session's database
  // object.
  data::CZeltDb db(core_.view.get(), connection);
  db.InitLevelCount();
  // Rows land here first, so a failed read leaves the caller's map as it was.
  std::map<std::vector<std::string>, std::string> read;
  if (!db.ModifierRows().ReadModifiersByPath(source.Path, read, false)) return false;
  // Merges instead of replacing: a path that was read overwrites the caller's entry, and entries
  // for other paths stay.
  for (auto& [path, text] : read) modifiers[path] = std::move(text);
  return true;
}

// Only `records` is shielded from a failed read by the local maps; `codes` goes straight to the
// reader, so do not count on its content after false.
bool ZeltSourceTables::ReadHelperTable(const DataSourceDef& source, int slot,
                                       std::map<KeyPath, InputItemRecord>& records,
                                       std::map<double, std::string>& codes) {
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*core_.db, source, own);
  if (connection == nullptr) return false;
  data::CZeltDb db(core_.view.get(), connection);
  db.InitLevelCount();
  data::ZeltInputReads::InputSeriesMap items;
  data::ZeltInputReads::HelperSeriesMap helpers;
  if (!db.InputReads().ReadInputSeries(slot, source.Path, items, helpers, &codes)) return false;
  for (auto& [path, record] : items) records[path] = std::move(record);
  // A helper is filed under a path of one element, its name. Helpers are merged after the items,
  // so a helper "A" replaces an item record whose path is just {"A"}.
  for (auto& [name, record] : helpers) records[{name}] = std::move(record);
  return true;
}

// The sheet is filled directly by the reader, with no local copy in between, so after false it may
// already hold part of the data.
bool ZeltSourceTables::ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) {
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*core_.db, source, own);
  if (connection == nullptr) return false;
  data::CZeltDb db(core_.view.get(), connection);
  db.InitLevelCount();
  return db.InputReads().ReadItemAttributesToSheet(source.Path, sheet, slot);
}

} // namespace vantrel
