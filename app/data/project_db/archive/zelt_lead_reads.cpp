// Archived forecasts at one lead for the waterfall cache, and the override rows archived at
// one origin for a target period.
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// NULL gets the waterfall's own marker, so that a period without a value stays distinct from one
// whose value really is 0.
double NumberOrMissing(const SqlQuery& query, std::size_t row, std::size_t column) {
  const DbValue value = query.GetValue(row, column);
  return value.kind == DbKind::Null ? kWaterfallMissing : DBVariantToDouble(value);
}

} // namespace

// The map's keys say which items are wanted, by project item index; only their cells are filled.
// The result is 0 when the query ran, even if no row matched, and -1 when it failed.
int ZeltArchive::ReadArchivedForecastsAtLead(int firstPeriod, int lastPeriod, int lead,
                                             WaterfallLeadMap& items) {
  // The rows name archive item ids, and the loop below turns them into project indexes with this
  // map, so it has to be built first.
  db_.ItemRows().EnsureItemIndexMap();
  ZeltProjectRows::GetUnitsId(db_.Document(), db_.Connection(),
                              projectDoc_ != nullptr ? projectDoc_->CurrentUnitsIndex() : -1);
  // MAX(): two history rows of one period (two exports) must not break the subquery; a
  // period without history reads as NULL, which stays missing.
  const std::string sql =
      "SELECT s.ItemId, f.Abs_Period, e.Abs_Period_Orig, f.FC_Original, f.FC_Statistical, f.FC_Baseline, "
      "f.FC_Inherited, f.FC_Adjusted, (SELECT MAX(h.Hist_Value) FROM " +
      db_.SqlTableName(zelt::kHistory) +
      " h WHERE h.ItemId = s.ItemId AND h.Abs_Period = f.Abs_Period) AS Hist_Value FROM " +
      db_.SqlTableName(zelt::kForecasts) + " f, " + db_.SqlTableName(zelt::kStats) + " s, " +
      db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kExport) +
      " e WHERE s.ExportId = e.ExportId AND e.ProjectId = ? AND s.ItemId = i.ItemId AND s.ForecastId = "
      "f.ForecastId AND i.ItemType = 0 AND f.Abs_Period - e.Abs_Period_Orig = ? AND f.Abs_Period >= ? "
      "AND f.Abs_Period <= ? ORDER BY s.ItemId, f.Abs_Period, e.Abs_Period_Orig";
  SqlQuery query(db_.Connection());
  // The parameters follow the question marks: project, lead, first period, last period. The lead
  // is the period minus the origin, so lead 3 takes period 103 from origin 100, and both ends of
  // the period range are included.
  if (!query.Execute(sql, true,
                     {IntParam(db_.ProjectRows().GetProjectId()), IntParam(lead), IntParam(firstPeriod),
                      IntParam(lastPeriod)})) {
    return -1; // the database said why; the caller must not take the lead as read
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kForecasts);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const auto index = db_.ItemRows().ItemIndexMap().find(query.GetInt(row, 0));
    // An archived item with no valid index in the project is passed over and does not fail the
    // read.
    if (index == db_.ItemRows().ItemIndexMap().end() || index->second < 0) continue;
    // find() and not operator[]: an item the caller did not ask for must not be added to its map.
    const auto wanted = items.find(index->second);
    if (wanted == items.end()) continue;
    // A cell is keyed by period and origin, so forecasts of one period from different origins stay
    // apart. A second row with the same pair overwrites the first.
    WaterfallCell& cell = wanted->second[{query.GetInt(row, 1), query.GetInt(row, 2)}];
    cell.original = query.GetDouble(row, 3);
    cell.statistical = query.GetDouble(row, 4);
    cell.baseline = query.GetDouble(row, 5);
    cell.inherited = query.GetDouble(row, 6);
    cell.adjusted = query.GetDouble(row, 7);
    cell.actual = NumberOrMissing(query, row, 8);
  }
  return 0;
}

int ZeltArchive::ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                          std::map<int, std::map<int, double>>& byItem) {
  // Cleared before the early returns, so that no result leaves rows of an earlier call behind.
  byItem.clear();
  if (rowCount < 1 || !db_.Schema().TableExists(zelt::kOverrides)) return 0;
  db_.ItemRows().EnsureItemIndexMap();
  // Oldest step first, so that a later step's row replaces an earlier one.
  const std::string sql =
      "SELECT o.ItemId, o.Override_Row, o.Override_Value FROM " + db_.SqlTableName(zelt::kOverrides) +
      " o, " + db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
      " e WHERE e.ProjectId = ? AND e.Abs_Period_Orig = ? AND r.ExportId = e.ExportId AND "
      "o.Step_Id = r.Step_Id AND o.Abs_Period = ? AND o.Override_Row >= 1 AND "
      "o.Override_Row <= ? ORDER BY r.Step_Id, o.Override_Row";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true,
                     {IntParam(db_.ProjectRows().GetProjectId()), IntParam(origin), IntParam(period),
                      IntParam(rowCount)}))
    return -1;
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const auto index = db_.ItemRows().ItemIndexMap().find(query.GetInt(row, 0));
    if (index == db_.ItemRows().ItemIndexMap().end() || index->second < 0) continue;
    const DbValue value = query.GetValue(row, 2);
    // A NULL in a later step does not erase the value an earlier step gave the same row; only a
    // real number replaces it.
    if (value.kind == DbKind::Null) continue;
    // Keyed by project item index and then override row. If step 4 gives row 2 the value 10 and
    // step 9 gives it 15, the second assignment leaves 15.
    byItem[index->second][query.GetInt(row, 1)] = DBVariantToDouble(value);
  }
  return 0;
}

} // namespace vantrel::data
