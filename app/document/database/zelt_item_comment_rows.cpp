/*
 * Writes and deletes the comments on items in the project database through its maintenance
 * gateway. The comments are passed as a map from an item's number to its list of comments, and
 * nothing is cached here. Both writing methods return false without a connection, whereas the
 * deletion returns 0 then, because its result is a count.
 */
#include "app/document/database/zelt_item_comment_rows.h"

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

// Takes no user, in contrast to WriteItemComments, which passes one on. False means not connected
// or not stored, and the caller's map is left untouched either way.
bool ZeltItemCommentRows::ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) {
  return core_.IsConnected() && core_.db->Maintenance().ReplaceItemComments(comments);
}

// The user name goes to the gateway as given, without a check for an empty one here.
bool ZeltItemCommentRows::WriteItemComments(const std::string& user,
                                            const std::map<int, std::vector<ItemComment>>& comments) {
  return core_.IsConnected() && core_.db->Maintenance().WriteItemComments(user, comments);
}

// Returns the number of comments deleted, or -1 if the database call failed. A test for failure
// must look for a negative value, since 0 is a valid result.
int ZeltItemCommentRows::DeleteItemComments(const std::vector<int>& items, const platform::OleDate& before) {
  // No connection and no items both count as nothing to delete. An empty list is stopped here and
  // never reaches the database, so it cannot be taken there to mean all items.
  if (!core_.IsConnected() || items.empty()) return 0;
  int count = 0;
  // The condition is evaluated first, so `count` is read only after the call has filled it. A call
  // that succeeds with a count of 3 gives 3, one that finds nothing gives 0, and a failed one
  // gives -1 whatever it had counted before.
  return core_.db->Maintenance().DeleteItemComments(items, before, &count) ? count : -1;
}

} // namespace vantrel
