// What the override view reads of the project database: the active item's stored override
// rows and the recorded changes of its overrides. Both say when they could not be read, so
// the view can keep what it shows and tell the planner once.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_stored_override_rows.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

// Whether the database answers a query on the table. The reads below answer an empty list
// for a query that failed; this tells a database that cannot be read from one that holds no
// row of the project.
bool Answers(data::CZeltDb& db, int table) {
  data::DbValue count;
  return data::QueryScalar(db.Connection(),
                           "SELECT COUNT(*) FROM " + db.SqlTableName(table) + " WHERE ProjectId = ?", count,
                           {data::IntParam(db.ProjectRows().GetProjectId())});
}

} // namespace

std::optional<std::vector<OverrideRecord>> ZeltStoredOverrideRows::ReadItemOverrideRows(int item) {
  if (!core_.IsConnected() || item < 0 || !Answers(*core_.db, data::zelt::kIPOverrides)) return std::nullopt;
  ProjectOverrideDatabase* overrides = OverrideDatabase();
  if (overrides == nullptr) return std::nullopt;
  return overrides->LoadItemOverrides(item);
}

std::optional<std::map<int, std::vector<OverrideRecord>>> ZeltStoredOverrideRows::ReadOverrideChanges(
    const std::vector<std::string>& itemKeys, int firstPeriod, int lastPeriod) {
  if (!core_.IsConnected() || !Answers(*core_.db, data::zelt::kProjects)) return std::nullopt;
  std::map<int, std::vector<OverrideRecord>> changes;
  // A database without the per-period table has recorded no change; keys the stored items
  // cannot have (one column named for two levels) match none.
  if (!core_.db->Schema().TableExists(data::zelt::kOverrides83)) return changes;
  std::vector<std::string> columnKeys;
  if (!data::CollectItemLevelKeys(core_.doc.ProjectSettings().AttributeMaps, itemKeys,
                                  vantrel::GetLevelCount(core_.doc), columnKeys))
    return changes;
  data::Override83Filter filter;
  filter.firstPeriod = std::max(firstPeriod, 1);
  data::Override83Read read;
  std::vector<data::OverrideHistoryEntry> history;
  // The keys are bound to the statement's markers, never written into it.
  if (!core_.db->Overrides83().ReadOverrides83(read, filter,
                                               data::ZeltOverrides83::BuildLevelFilter(columnKeys, "i.")) ||
      !core_.db->Overrides83().ListOverrideHistory(read, history))
    return std::nullopt;
  for (data::OverrideHistoryEntry& entry : history) {
    const int period = entry.record.nPeriod;
    if (period < firstPeriod || period > lastPeriod) continue;
    changes[period].push_back(static_cast<const OverrideRecord&>(entry.record));
  }
  return changes;
}

} // namespace vantrel
