// ZeltInputReads: what a project database answers of its items and helpers when it is
// read as another project's (a child project, or the source of a helper import): the active
// end items by their level keys, and the stored helper series with their values.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

bool ZeltInputReads::ReadActiveEndItemIds(std::map<std::vector<std::string>, int>& ids) {
  ids.clear();
  if (!db_.Schema().TableExists(zelt::kItems)) return true;
  // Another project's database answers with the levels its item table has.
  if (db_.LevelCount() <= 0) db_.RefreshLevelCount();
  const auto levels = static_cast<std::size_t>(std::max(db_.LevelCount(), 0));
  if (levels == 0) return true;
  std::string sql = "SELECT ";
  for (std::size_t n = 0; n < levels; ++n)
    sql += "i." + CZeltDb::ItemIdColumnName(static_cast<int>(n)) + ", ";
  sql += "i.ItemId FROM " + db_.SqlTableName(zelt::kItems) + " i WHERE i.ItemType = 0 AND i.Active = 'Y'";
  SqlQuery query(db_.Connection());
  // A database of an older or other layout lacks a column: the query says so and fails.
  if (!query.Execute(sql, true)) return false;
  int unkeyed = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> keys = db_.ItemRows().ReadLevelKeys(query, row, levels);
    // An end item has a key at every level: a row with a blank one names no item.
    if (std::find(keys.begin(), keys.end(), "NULL") != keys.end()) {
      ++unkeyed;
      continue;
    }
    ids[std::move(keys)] = query.GetInt(row, levels);
  }
  if (unkeyed > 0 && runDoc_ != nullptr)
    runDoc_->AddMessage(-1, "Warning - " + std::to_string(unkeyed) + " active end item row(s) of " +
                                db_.GetDatabaseFileName() + " have a blank level key and were not read.");
  return true;
}

bool ZeltInputReads::ReadHelpers(HelperSeriesMap& records, int defaultSubtype) {
  if (!db_.Schema().TableExists(zelt::kHelpers)) return true;
  const bool subtype = db_.Schema().TableHasColumn(zelt::kHelpers, "HelperSubtype");
  const bool values = db_.Schema().TableExists(zelt::kHelperVal);
  std::string sql = "SELECT h.HelperId, h.HelperName, h.Description, h.Ppy, h.Ppc, ";
  sql += subtype ? "h.HelperSubtype, " : "NULL, ";
  sql += values
             ? "v.Abs_Period, v.Hist_Value FROM " + db_.SqlTableName(zelt::kHelpers) + " h LEFT OUTER JOIN " +
                   db_.SqlTableName(zelt::kHelperVal) + " v ON h.HelperId = v.HelperId"
             : "NULL, NULL FROM " + db_.SqlTableName(zelt::kHelpers) + " h";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql + " ORDER BY h.HelperId", true)) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kHelperVal);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    // The name column is of fixed width: a padded name is the same helper.
    const std::string name = zelt_input::Trimmed(query.GetText(row, 1));
    InputItemRecord fresh;
    fresh.strDescription = query.GetText(row, 2);
    fresh.nPpy = query.GetInt(row, 3);
    fresh.nPpc = query.GetInt(row, 4);
    fresh.nKind = subtype ? query.GetInt(row, 5) : defaultSubtype;
    if (query.GetValue(row, 6).kind == DbKind::Null) {
      records.insert_or_assign(name, std::move(fresh)); // a helper without values
      continue;
    }
    // Of two helpers of one name the first keeps its fields; the values of both are kept.
    auto found = records.try_emplace(name, std::move(fresh)).first;
    found->second.values[query.GetInt(row, 6)] = query.GetDouble(row, 7);
  }
  // The first year and period follow from the first period that has a value.
  for (auto& [name, record] : records) {
    if (record.values.empty() || record.nPpy < 1) continue;
    const int s = record.values.begin()->first - 1;
    record.nYear = record.nPpy == 1 ? s : s / record.nPpy;
    record.nPeriod = record.nPpy == 1 ? 1 : s % record.nPpy + 1;
  }
  return true;
}

} // namespace vantrel::data
