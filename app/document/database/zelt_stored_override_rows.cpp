/*
 * Counts, changes, deletes and reads the override rows kept in the project database, and checks
 * beforehand whether its file can be written. Requests go from the session core to the gateway for
 * the area, and most methods return a neutral value such as 0, false or an empty optional when no
 * connection is open. A `perPeriodMode` flag switches between two sets of gateway calls, so
 * counting, deleting and reading must be given the same flag to speak of the same rows. The
 * override services handed out at the end belong to the core.
 */
#include "app/document/database/zelt_stored_override_rows.h"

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

// CZeltDb reports only whether the statement ran; the rows it moved are the rows of the
// old status that are gone afterwards.
int ZeltStoredOverrideRows::UpdateOverridesStatus(int from, int to) {
  // Equal states are turned away because the count below could not fall; without the table there
  // are no rows to move.
  if (!core_.IsConnected() || from == to || !core_.db->Schema().TableExists(data::zelt::kOverrides)) return 0;
  const std::string count =
      "SELECT COUNT(*) FROM " + core_.db->SqlTableName(data::zelt::kOverrides) + " WHERE Override_Status = ?";
  // Has to be taken before the update, as the result is the difference between the two counts.
  const double before = core_.db->QueryDouble(count, {std::int64_t{from}});
  if (!core_.db->Roadmap().UpdateOverridesStatus(from, to)) return 0;
  const double after = core_.db->QueryDouble(count, {std::int64_t{from}});
  // With 12 rows before and 3 after, 9 were moved. If rows of the old status were added meanwhile,
  // say 2 before and 5 after, the difference of -3 is raised to 0.
  return std::max(0, static_cast<int>(before - after));
}

void ZeltStoredOverrideRows::DeleteOverridesOfStatus(int status) {
  // The table is looked for first, since a DELETE on a missing table would be an error and not an
  // empty deletion.
  if (core_.IsConnected() && core_.db->Schema().TableExists(data::zelt::kOverrides))
    (void)core_.db->Roadmap().DeleteOverridesWithStatus(status); // reported there; the seam is void
}

bool ZeltStoredOverrideRows::ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                         const std::string& newToken) {
  return core_.IsConnected() && core_.db->CalcRows().ReplaceOverrideFormulaToken(oldToken, newToken);
}

// `reason` is written only when the answer is false; after true it still holds whatever the caller
// put there.
bool ZeltStoredOverrideRows::CanWriteOverrides(std::string& reason) {
  if (!core_.IsConnected()) {
    reason = platform::GetResourceString(platform::kIdsOverrideCommitFailed);
    return false;
  }
  const data::DbmsKind kind = core_.db->GetDbmsKind();
  // Only these two kinds keep the database in a file that can be examined here; for the others an
  // open connection is enough.
  if (kind != data::DbmsKind::SQLite && kind != data::DbmsKind::Access) return true;
  const std::string& connect = core_.db->Connection().ConnectString();
  const std::string file =
      kind == data::DbmsKind::SQLite ? data::GetSqliteDbFile(connect) : data::GetAccessDbFile(connect);
  // A connect string without a file name, or SQLite's in-memory database, leaves no file to test.
  if (file.empty() || file == ":memory:") return true;
  // An open connection goes on writing into a file removed or made read-only under it, so
  // the file itself is asked: what it would write would be lost or refused later.
  std::error_code error;
  // The error_code overload keeps a failing query from throwing; an error is then treated like a
  // missing file.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    reason = FormatResourceMessage(platform::kIdsOverrideDatabaseMissing, file);
    return false;
  }
  using std::filesystem::perms;
  const perms writable = perms::owner_write | perms::group_write | perms::others_write;
  // One write bit of the three is enough. Mode 0644 & 0222 leaves 0200, so the file passes; 0444 &
  // 0222 leaves 0 and the file counts as read-only.
  if ((status.permissions() & writable) == perms::none) {
    reason = FormatResourceMessage(platform::kIdsOverrideDatabaseReadOnly, file);
    return false;
  }
  return true;
}

// `rows` narrows the count only outside per-period mode; with the flag set, it is ignored and the
// items alone decide.
int ZeltStoredOverrideRows::CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                                bool perPeriodMode) {
  if (!core_.IsConnected() || items.empty()) return 0;
  return perPeriodMode ? core_.db->InPlaceOverrides().CountOverrides83(items)
                       : core_.db->InPlaceOverrides().CountIPOverridesInRows(items, rows);
}

// Chooses between the gateways just as CountItemsOverrides does, so a count made with the same
// arguments refers to the same mode.
int ZeltStoredOverrideRows::DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                                 bool perPeriodMode) {
  if (!core_.IsConnected() || items.empty()) return 0;
  return perPeriodMode ? core_.db->InPlaceOverrides().DeleteOverrides83(items)
                       : core_.db->InPlaceOverrides().DeleteIPOverrides(items, rows, false);
}

int ZeltStoredOverrideRows::CountItemsOverridesInPeriods(const std::vector<int>& items,
                                                         const std::set<int>& periods,
                                                         std::vector<int>& holders) {
  // Cleared before the checks, so that an early return of 0 does not leave holders from a previous
  // call.
  holders.clear();
  if (!core_.IsConnected() || items.empty()) return 0;
  return core_.db->InPlaceOverrides().CountIPOverridesInPeriods(items, periods, holders);
}

int ZeltStoredOverrideRows::DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                          const std::set<int>& periods) {
  // An empty set of periods deletes nothing, and is stopped here before it reaches the gateway.
  if (!core_.IsConnected() || items.empty() || periods.empty()) return 0;
  return core_.db->InPlaceOverrides().DeleteIPOverridesInPeriods(items, periods);
}

bool ZeltStoredOverrideRows::WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) {
  if (!core_.IsConnected()) return false;
  data::ZeltMaintenance::TimeFenceByPath byPath;
  for (const auto& [index, periods] : values) {
    // Item indexes are translated into level keys, the form in which the gateway takes the values.
    // An index without an item is skipped silently, and of two items with equal keys the later one
    // would replace the earlier.
    if (const CItem* item = core_.doc.MainItems().GetItemAt(index)) byPath[item->levelKeys] = periods;
  }
  return core_.db->Maintenance().WriteTimeFenceValues(byPath);
}

int ZeltStoredOverrideRows::ConvertTimeFencedOverrideFormulas(std::set<int>& items) {
  // Emptied even without a connection, so the set describes this call only.
  items.clear();
  return core_.IsConnected() ? core_.db->InPlaceOverrides().ConvertOverrideFormulasToValues(items) : 0;
}

app::OverrideStore* ZeltStoredOverrideRows::ImportedOverrideStore() {
  if (!core_.IsConnected()) return nullptr;
  // Created once, over the core's database object, and reused afterwards. The caller gets a
  // borrowed pointer; while disconnected it gets null, although a store made earlier stays in the
  // core.
  if (!core_.overrideStore) core_.overrideStore = std::make_unique<app::ZeltOverrideStore>(*core_.db);
  return core_.overrideStore.get();
}

// This service and the next two are made together with the core, so they are handed out whether or
// not a connection is open. The core keeps ownership.
ProjectOverrideDatabase* ZeltStoredOverrideRows::OverrideDatabase() { return core_.overrideDatabase.get(); }

OverrideRowStore* ZeltStoredOverrideRows::OverrideRowStorage() { return core_.overrideRowStore.get(); }

OverrideReportSource* ZeltStoredOverrideRows::OverrideReports() { return core_.overrideReports.get(); }

// An empty optional means that the overrides could not be read; an empty map means that they were
// read and there are none. Callers that compare must keep the two apart.
std::optional<data::OverrideEntriesByItem> ZeltStoredOverrideRows::ReadStoredOverrides(bool perPeriodMode) {
  if (!core_.IsConnected()) return std::nullopt;
  data::OverrideEntriesByItem stored;
  if (perPeriodMode) {
    std::map<int, std::map<int, data::OverrideEntry>> current;
    if (!core_.db->Overrides83().LoadAllItemOverrides83(current)) return std::nullopt;
    for (const auto& [item, periods] : current) {
      // Flattens the periods into one list per item. The map is sorted, so entries for periods 5
      // and 3 are appended as 3, then 5.
      for (const auto& [period, entry] : periods) stored[item].push_back(entry);
    }
    return stored;
  }
  // No step yet compares with no overrides.
  const int step = core_.db->Roadmap().GetLastRoadmapStep(true, true);
  // A step of 0 or less skips the read and leaves the map empty; only a negative result of the
  // read counts as failure.
  if (step > 0 && core_.db->OverrideReads().ReadStepOverridesByItem(step, stored) < 0) return std::nullopt;
  return stored;
}

// Ids below 1 name no units and give an empty string without a query.
std::string ZeltStoredOverrideRows::StoredUnitsName(int unitsId) {
  if (!core_.IsConnected() || unitsId < 1) return {};
  return std::string(app::TrimWhiteSpace(core_.db->ProjectRows().GetUnitsName(unitsId)));
}

// The map is passed on as a non-const reference, so do not assume that it is unchanged afterwards.
bool ZeltStoredOverrideRows::WriteOverrideRowsByKey(
    std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) {
  return core_.IsConnected() && core_.db->Overrides83().WriteOverrides83ByKey(rows);
}

// False also covers the unconnected case, so it does not prove that the override is unlocked.
bool ZeltStoredOverrideRows::IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) {
  return core_.IsConnected() && core_.db->Overrides83().IsInheritedOverrideLocked(keys, period);
}

std::optional<int> ZeltStoredOverrideRows::InsertOverrideRow() {
  // No connection yields 0, not an empty optional, so an empty one can come only from the gateway.
  return core_.IsConnected() ? core_.db->Purges().InsertOverrideRowAll() : std::optional<int>(0);
}

std::optional<int> ZeltStoredOverrideRows::RenumberInPlaceOverrideRows(int number, bool inserted) {
  // Same convention as for InsertOverrideRow: 0 stands for nothing to renumber while disconnected.
  return core_.IsConnected() ? core_.db->Purges().RenumberIPOverrideRows(number, inserted)
                             : std::optional<int>(0);
}

} // namespace vantrel
