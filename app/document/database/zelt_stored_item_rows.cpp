/*
 * Forwards the document's requests about stored modifiers, external items, supersessions and
 * helper or item rows to the matching gateway of the session's database object. Each method first
 * asks whether the connection is open and then settles what a missing one means: mostly false or
 * an empty result, but success for deletions that have nothing to reach. Reads that fill a
 * caller's map go through a local map first, so a failure leaves the caller's data untouched.
 */
#include "app/document/database/zelt_stored_item_rows.h"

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
#include "app/document/document/state/bookmark.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

// The stored row follows the item's own modifier text, which the document has just set.
void ZeltStoredItemRows::StoreItemModifiers(int item, const std::string& /*modifierText*/) {
  if (core_.IsConnected())
    (void)core_.db->ModifierRows().ExportModifiersOfItem(item); // reported there; the seam is void
}

// Being unconnected counts as success here, as there are no rows within reach to delete; false
// therefore means that the deletion itself failed.
bool ZeltStoredItemRows::DeleteAllModifiers() {
  return !core_.IsConnected() || core_.db->ModifierRows().DeleteModifiers({});
}

// Here a missing connection does give false, so the caller can't tell it from a rename that
// failed.
bool ZeltStoredItemRows::RenameCalcGlobType(const std::string& oldName, const std::string& newName) {
  return core_.IsConnected() && core_.db->CalcRows().RenameCalcGlobType(oldName, newName);
}

std::map<KeyPath, std::string> ZeltStoredItemRows::ReadExternalItems() {
  std::map<KeyPath, std::string> items;
  if (!core_.IsConnected()) return items;
  // The level count is set up on demand, as this read may be the first use of the database object
  // that needs it; a positive count is kept.
  if (core_.db->LevelCount() <= 0) core_.db->InitLevelCount();
  // A failed read may have filled part of the map, so it is emptied: the caller gets all the items
  // or none. An empty result can thus also mean no connection or a failed read.
  if (!core_.db->InputReads().ReadExternalItems(items)) items.clear();
  return items;
}

bool ZeltStoredItemRows::ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) {
  if (!core_.IsConnected()) return false;
  std::map<std::vector<std::string>, std::string> read;
  if (!core_.db->ModifierRows().ReadProjectModifiersByPath(read, true)) return false;
  // Adds to the caller's map: the stored text wins for a path present in both, and other entries
  // stay.
  for (auto& [path, text] : read) modifiers[path] = std::move(text);
  return true;
}

// The result tells only whether a connection was open; the row count that the gateway fills in is
// not passed on.
bool ZeltStoredItemRows::ApplyStoredModifiers() {
  if (!core_.IsConnected()) return false;
  int rows = 0;
  core_.db->ModifierRows().ApplyArchivedModifiers(rows);
  return true;
}

// An empty list is still handed to the gateway, as an empty set of rows.
bool ZeltStoredItemRows::WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) {
  if (!core_.IsConnected()) return false;
  std::vector<data::ZeltExternalType> rows;
  for (const ExtType& type : types) {
    // Display is reduced to a flag: 3 is stored as 1, while 0 and -1 are stored as 0.
    rows.push_back({type.name, type.Display > 0 ? 1 : 0, type.ForecastEquivalent, type.Aggregable});
  }
  return core_.db->InputReads().ExportExternalTypes(dataKind, rows);
}

bool ZeltStoredItemRows::UpdateItemAttributes(const std::vector<int>& items) {
  return core_.IsConnected() && core_.db->InputReads().UpdateItemAttributes(items);
}

// Shares the gateway call of UpdateItemAttributes; the second argument alone makes the difference,
// so a change to that call affects both.
bool ZeltStoredItemRows::UpdateItemKeys(const std::vector<int>& items) {
  return core_.IsConnected() && core_.db->InputReads().UpdateItemAttributes(items, true);
}

bool ZeltStoredItemRows::ResetRemappedHistory(bool groupsOnly, int beforePeriod) {
  return core_.IsConnected() && core_.db->Supersessions().ResetRemappedHistory(groupsOnly, beforePeriod);
}

bool ZeltStoredItemRows::ResetItemSupersession(int itemIndex) {
  return core_.IsConnected() && core_.db->Supersessions().ResetItemSupersession(itemIndex);
}

// `inCallerTransaction` is passed through unchanged, so it is up to the caller to state truthfully
// whether a transaction is already open.
bool ZeltStoredItemRows::ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                             bool inCallerTransaction) {
  return core_.IsConnected() && core_.db->Supersessions().ExportSupersessions(mappings, inCallerTransaction);
}

bool ZeltStoredItemRows::ReadProductMappings(std::vector<ProductMapping>& mappings) {
  return core_.IsConnected() && core_.db->Supersessions().ReadSupersessions(mappings);
}

bool ZeltStoredItemRows::ReadMappedHistory(std::map<int, std::map<int, double>>& history) {
  std::map<int, data::ZeltSupersessions::MappedHistoryEntry> read;
  // The order of the two tests matters: the gateway is not touched without a connection. Either
  // failure returns before `history` is changed.
  if (!core_.IsConnected() || !core_.db->Supersessions().ReadMappedHistory(read)) return false;
  // Targets this project lacks gather under -1: nothing of this project to give them to.
  for (auto& [index, entry] : read) {
    // Replaces the whole period map of an index. If index 4 was read with {12: 30}, history[4]
    // becomes just that, even if it held other periods before; indexes that were not read keep
    // theirs.
    if (index >= 0) history[index] = std::move(entry.values);
  }
  return true;
}

// Three outcomes, so that a caller can tell rows that never existed from rows that could not be
// removed. An id below 1 from the lookup means that the helper has no stored rows; only a valid id
// leads to the deletion.
StoredRowsDeletion ZeltStoredItemRows::DeleteHelperRows(int helperIndex) {
  // Without a connection this run has stored nothing it could remove.
  if (!core_.IsConnected() || core_.db->StructureRows().GetOrCreateHelperId(helperIndex, false) < 1)
    return StoredRowsDeletion::NoneStored;
  return core_.db->StructureRows().DeleteHelper(helperIndex) ? StoredRowsDeletion::Deleted
                                                             : StoredRowsDeletion::Failed;
}

// An empty list returns before the gateway is asked, so it can't be taken there for a request
// without a filter.
bool ZeltStoredItemRows::DeleteItemRows(const std::vector<int>& itemIds) {
  // Without a connection nothing can be reached; the archive's item purge later removes the
  // rows of items the project no longer has.
  if (itemIds.empty() || !core_.IsConnected()) return true;
  return core_.db->Purges().DeleteItemRows(itemIds);
}

} // namespace vantrel
