#include "app/document/database/zelt_override_mode_store.h"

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

bool ZeltOverrideModeStore::CanConvertOverrides() {
  return core_.db->OverrideConversion().CanConvertOverrides();
}

std::map<int, std::vector<OverrideRecord>> ZeltOverrideModeStore::ReadItemTransactions() {
  std::map<int, std::vector<OverrideRecord>> result;
  if (!core_.IsConnected()) return result;
  data::OverrideEntriesByItem byItem;
  core_.db->InPlaceOverrides().ReadIPOverrides(byItem);
  for (const auto& [item, entries] : byItem) result[item].assign(entries.begin(), entries.end());
  return result;
}

std::map<int, std::map<int, OverrideRecord>> ZeltOverrideModeStore::ReadOverrideRecords() {
  std::map<int, std::map<int, OverrideRecord>> result;
  if (!core_.IsConnected()) return result;
  // The current override of each period: the latest saved row, unless a later row restored
  // the baseline.
  std::map<int, std::map<int, data::OverrideEntry>> byItem;
  core_.db->Overrides83().LoadAllItemOverrides83(byItem);
  for (const auto& [item, records] : byItem) {
    for (const auto& [period, entry] : records) result[item][period] = entry;
  }
  return result;
}

bool ZeltOverrideModeStore::WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) {
  return core_.IsConnected() &&
         core_.db->InPlaceOverrides().InsertIPOverrides(item, data::OverrideRowsOfItem(item, rows));
}

bool ZeltOverrideModeStore::WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) {
  return core_.IsConnected() &&
         core_.db->OverrideConversion().WriteOverrideRecords(item, data::OverrideRowsOfItem(item, records));
}

int ZeltOverrideModeStore::DeleteItemTransactions(const std::vector<int>& items) {
  return core_.IsConnected() && !items.empty()
             ? core_.db->InPlaceOverrides().DeleteItemsIPOverrides(items, nullptr)
             : 0;
}

bool ZeltOverrideModeStore::FinishOverrideConversion(bool toRecords) {
  return core_.IsConnected() && core_.db->OverrideConversion().FinishOverrideConversion(toRecords);
}

} // namespace vantrel
