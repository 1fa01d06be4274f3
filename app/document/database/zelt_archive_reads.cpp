/*
 * Answers questions about the stored archive and turns the gateways' results into the document's
 * own types. The methods test the connection first and return an empty, zero, negative or false
 * result without one, so callers need no test of their own before they ask. Most of the work is
 * passing the call on; the methods that do more translate between the database's keys and the
 * project's items, such as the level paths in ReadArchivedRowValues and ReadSigmaRecords.
 * OpenArchive and OpenArchiveOverrideSets instead hand the caller an object for reading another
 * database, and they too need the project's own database to be open.
 */
#include "app/document/database/zelt_archive_reads.h"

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
#include "app/data/sheet/sheet_text.h"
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

int ZeltArchiveReads::CountArchivedOrigins() {
  if (!core_.IsConnected()) return -1;
  // The count is the return value of the listing call itself; -1 is kept for a missing connection.
  return core_.db->ForecastExport().ListArchivedOrigins();
}

// An empty set can mean an empty archive or no connection. CountArchivedOrigins tells the two
// apart with its -1.
std::set<int> ZeltArchiveReads::CollectArchivedOrigins() {
  if (!core_.IsConnected()) return {};
  return core_.db->Archive().CollectArchivedOrigins();
}

std::vector<data::ArchiveContentsRow> ZeltArchiveReads::ReadArchiveContents(
    const data::ArchiveContentsRequest& request) {
  if (!core_.IsConnected()) return {};
  return data::ReadArchiveContents(*core_.db, request);
}

// Gives 0 without a connection, unlike CountArchivedOrigins, so 0 does not prove that the archive
// is empty.
int ZeltArchiveReads::CountArchivedItems() {
  if (!core_.IsConnected()) return 0;
  return core_.db->ArchiveStats().CountItems(false);
}

std::optional<ItemExportEntry> ZeltArchiveReads::ReadItemCreationRecord(int index, bool helper) {
  data::ZeltExportHeader header;
  // The header is used only after the read has reported success; a missing connection and a failed
  // read both give nullopt.
  if (!core_.IsConnected() || !core_.db->ItemRows().ReadItemExportHeader(index, helper, header))
    return std::nullopt;
  return ItemExportEntry{header.origin, header.time, header.user, header.comment};
}

std::vector<ItemExportEntry> ZeltArchiveReads::ReadItemArchiveEntries(int archiveItemId) {
  std::vector<ItemExportEntry> entries;
  // An id of 0 marks an item without an archive row (ClearItemExportMarks sets it), so ids of 0 or
  // less have no history to look up. The table is tested before the listing because a database may
  // not have it yet.
  if (!core_.IsConnected() || archiveItemId <= 0 || !core_.db->Schema().TableExists(data::zelt::kStats))
    return entries;
  // The entries keep the order in which the gateway lists them. Only the comment is changed: its
  // surrounding blanks are trimmed.
  for (const data::ExportListEntry& entry : core_.db->ArchiveStats().ListItemExports(archiveItemId))
    entries.push_back(
        {entry.origin, entry.lastUpdated, entry.lastUser, std::string(app::TrimBlanks(entry.comment))});
  return entries;
}

int ZeltArchiveReads::ReadArchivePeriodsPerYear() {
  return core_.IsConnected() ? core_.db->ArchiveStats().ReadArchivePeriodsPerYear() : 0;
}

// The project's item rows whose baseline comes from an external-data (3) or calculated (4)
// row with a stored type. Only a project the database already holds is counted: counting
// never makes its row.
int ZeltArchiveReads::CountBaselineAssignments() {
  // Both tables of the join must exist before the query runs; if one is missing, nothing can be
  // assigned and the count is 0.
  if (!core_.IsConnected() || !core_.db->Schema().TableExists(data::zelt::kItems) ||
      !core_.db->Schema().TableExists(data::zelt::kExport))
    return 0;
  // An id the session already knows is taken first. Otherwise the project's row is looked up, and
  // a result of 0 or less means that this database does not hold the project.
  const int project = core_.db->ProjectId() > 0 ? core_.db->ProjectId()
                                                : data::ZeltProjectRows::FindDocumentProjectId(
                                                      core_.view.get(), core_.db->Connection());
  if (project <= 0) return 0;
  // Item rows carry no project of their own in this query; the join on ExportId ties them to the
  // project. A row with ExtType 3 and ExtTypeId 0 is left out, one with ExtType 4 and ExtTypeId 7
  // is counted. The count arrives as a double and is cut to int.
  return static_cast<int>(core_.db->QueryDouble(
      "SELECT COUNT(*) FROM " + core_.db->SqlTableName(data::zelt::kItems) + " i, " +
          core_.db->SqlTableName(data::zelt::kExport) +
          " e WHERE i.ExportId = e.ExportId AND e.ProjectId = ? AND i.ExtType IN (3, 4) AND i.ExtTypeId <> 0",
      {std::int64_t{project}}));
}

bool ZeltArchiveReads::LoadItemCalcRows(int origin) {
  return core_.IsConnected() && core_.db->CalcRows().LoadItemCalcRows(origin);
}

int ZeltArchiveReads::LoadLatestItemCalcRows() {
  return core_.IsConnected() ? core_.db->CalcRows().LoadLatestItemCalcRows() : 0;
}

bool ZeltArchiveReads::ReadDateDescriptions(std::map<int, std::string>& labels) {
  return core_.IsConnected() && core_.db->Exports().ReadDateDescriptions(labels);
}

bool ZeltArchiveReads::ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead,
                                         data::WaterfallLeadMap& items) {
  // The gateway answers with a code in which 0 means success, so the comparison turns it into this
  // method's true. ReadArchivedOverrideRows does the same.
  return core_.IsConnected() &&
         core_.db->Archive().ReadArchivedForecastsAtLead(firstPeriod, lastPeriod, lead, items) == 0;
}

bool ZeltArchiveReads::ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                                std::map<int, std::map<int, double>>& byItem) {
  return core_.IsConnected() &&
         core_.db->Archive().ReadArchivedOverrideRows(origin, period, rowCount, byItem) == 0;
}

int ZeltArchiveReads::ReadArchivedTimeFence() {
  return core_.IsConnected() ? core_.db->Archive().ReadTimeFence() : 0;
}

// Reads into a local map first and fills records only after a good read, so a failure leaves
// records empty, never half filled or with the rows of an earlier call.
bool ZeltArchiveReads::ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) {
  records.clear();
  if (!core_.IsConnected()) return false;
  // The level count may not be set yet on this connection; it is set before the input reads are
  // used.
  if (core_.db->LevelCount() <= 0) core_.db->InitLevelCount();
  std::map<KeyPath, InputItemRecord> stored;
  data::ZeltInputReads& reads = core_.db->InputReads();
  // Any kind other than kDataKindExplanatory is read as external data; there is no check for an
  // unknown kind.
  if (!(dataKind == CScriptDoc::kDataKindExplanatory ? reads.ReadExplanatoryValues(stored)
                                                     : reads.ReadExternalDataValues(stored)))
    return false;
  // The database writes a blank level key as "NULL"; the items keep it blank. The last
  // element is the row's name.
  for (auto& [key, record] : stored) {
    // Map keys are const, so the path is changed in a copy and the record is stored under the new
    // key.
    KeyPath path = key;
    // Stops one short of the end: {"East", "NULL", "NULL"} becomes {"East", "", "NULL"}, as the
    // last element may really be named so. Writing n + 1 < size rather than n < size - 1 keeps an
    // empty path from wrapping the unsigned size.
    for (std::size_t n = 0; n + 1 < path.size(); ++n) {
      if (path[n] == "NULL") path[n].clear();
    }
    // If two stored keys become equal after the change, the later one in key order replaces the
    // earlier.
    records[std::move(path)] = std::move(record);
  }
  return true;
}

bool ZeltArchiveReads::ReadEventDescriptions(std::map<double, std::string>& descriptions) {
  // Cleared before the connection test, so old descriptions do not survive a failed call.
  // ReadDateDescriptions and ReadItemStatuses do no such clearing here.
  descriptions.clear();
  return core_.IsConnected() && data::ZeltAreaWriters::ReadEventCodes(*core_.db, descriptions);
}

bool ZeltArchiveReads::ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) {
  return core_.IsConnected() && core_.db->Maintenance().ReadItemStatuses(statuses);
}

// Gives no sign of failure: an empty map stands for no connection as well as for no descriptions.
std::map<int, data::MLModelDescription> ZeltArchiveReads::ReadMLModelDescriptions() {
  std::map<int, data::MLModelDescription> descriptions;
  if (core_.IsConnected()) core_.db->Maintenance().ReadMLModelDescriptions(descriptions);
  return descriptions;
}

std::map<int, data::SigmaRecord> ZeltArchiveReads::ReadSigmaRecords() {
  std::map<int, data::SigmaRecord> records;
  data::ZeltMaintenance::SigmaRecordsByPath byPath;
  if (!core_.IsConnected() || !core_.db->Maintenance().ReadSigmaValues(byPath)) return records;
  for (auto& [keys, record] : byPath) {
    // The database knows items by path, the caller by index. A path that no longer leads to an
    // item gives a negative index and is dropped. The indexes fit the item list as it is now, so
    // the result should not be kept across a change to the items.
    const int index = core_.view->Items().FindItemByPath(keys);
    if (index >= 0) records[index] = std::move(record);
  }
  return records;
}

std::map<int, std::map<int, double>> ZeltArchiveReads::ReadTimeFenceValues() {
  std::map<int, std::map<int, double>> values;
  if (core_.IsConnected()) core_.db->Maintenance().ReadTimeFenceValues(values);
  return values;
}

// The caller owns the source. A null pointer has to be expected, at least when the project's own
// database is not open.
std::unique_ptr<app::ArchiveSource> ZeltArchiveReads::OpenArchive(const std::string& connectString) {
  if (!core_.IsConnected()) return nullptr;
  return app::ZeltArchiveSource::Open(*core_.db, connectString);
}

std::unique_ptr<OverrideReportSource> ZeltArchiveReads::OpenArchiveOverrideSets(
    const std::string& connectString) {
  if (!core_.IsConnected()) return nullptr;
  return ForeignOverrideSets::Open(core_.doc, core_.session, *core_.db, connectString);
}

} // namespace vantrel
