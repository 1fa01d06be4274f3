// Purges of the archive: forecasts and overrides of origins or periods before a cutoff, and
// the item rows the project no longer has. "Before" is strictly less throughout (only the
// retention purge of the integer forecasts takes the cut origin too); a purge of the project
// reaches only the rows of the project's export records.
#include "app/data/project_db/archive/zelt_purges.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Bounds the number of parameters in one DELETE, since databases limit them. 1200 ids go in three
// statements of 500, 500 and 200.
constexpr std::size_t kIdsPerStatement = 500;
constexpr char kDeleteOrphansQuestion[] =
    "Delete the %d orphans with their statistics, forecasts and the rows that depend on them?";

// Fills only the first %d and the first %s, and a text without one of them is left as it is there.
// The replacement is done by hand, so other percent signs have no effect.
std::string Formatted(std::string text, int count, const std::string& label = {}) {
  const std::size_t number = text.find("%d");
  if (number != std::string::npos) text.replace(number, 2, std::to_string(count));
  const std::size_t name = text.find("%s");
  if (name != std::string::npos) text.replace(name, 2, label);
  return text;
}

// Takes the first column of each row. A failed query gives an empty list, the same as a query
// without rows.
std::vector<int> ReadIds(platform::OdbcConnection& connection, const std::string& sql,
                         const std::vector<OdbcParam>& params) {
  std::vector<int> ids;
  SqlQuery query(connection);
  if (!query.Execute(sql, true, params)) return ids;
  for (std::size_t row = 0; row < query.RowCount(); ++row) ids.push_back(query.GetInt(row, 0));
  return ids;
}

} // namespace

ZeltPurges::ZeltPurges(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      overrideDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Overrides)) {}

// ---- retention purges ----

int ZeltPurges::PurgeForecastsBeforeOrigin(int cutoffOrigin) {
  if (!db_.Schema().TableExists(zelt::kStats) || !db_.Schema().TableExists(zelt::kForecasts)) return 0;
  const std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId()), IntParam(cutoffOrigin)};
  const std::string exports = "SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
                              " WHERE ProjectId = ? AND Abs_Period_Orig < ?";
  // This condition contains the one used for the statistics rows, with the same two question marks
  // in the same order. One parameter list therefore serves all four statements below.
  const std::string values = " FROM " + db_.SqlTableName(zelt::kForecasts) +
                             " WHERE ForecastId IN (SELECT ForecastId FROM " +
                             db_.SqlTableName(zelt::kStats) + " WHERE ExportId IN (" + exports + "))";
  const std::string stats =
      " FROM " + db_.SqlTableName(zelt::kStats) + " WHERE ExportId IN (" + exports + ")";
  const std::string label = projectDoc_ != nullptr ? projectDoc_->PeriodLabel(cutoffOrigin) : std::string();
  const bool debug = runDoc_ != nullptr && runDoc_->DiagnosticMode();
  // Counted before the deletion, because afterwards the rows are gone and the number is part of
  // the result.
  const int valueRows = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + values, params));
  int statsRows = 0;
  // The values must go before the statistics: they are found only through the statistics rows, and
  // without those no condition here would reach them. Each of the two deletions has its own
  // transaction, so a failure in the second one leaves the values already deleted.
  if (valueRows > 0 && db_.BeginTransaction("Begin purging forecast values records")) {
    if (debug)
      runDoc_->ShowStatusText(Formatted("Purging %d forecast values prior to %s origin", valueRows, label));
    if (!db_.ExecuteSql("DELETE" + values, true, params)) {
      db_.RollbackTransaction(db_.SqlTableName(zelt::kForecasts));
      return -1;
    }
    if (!db_.CommitTransaction(false)) return -1;
    statsRows = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + stats, params));
    if (statsRows > 0 && db_.BeginTransaction("Begin purging forecast stats records")) {
      if (debug)
        runDoc_->ShowStatusText(Formatted("Purging %d forecast stats prior to %s origin", statsRows, label));
      if (!db_.ExecuteSql("DELETE" + stats, true, params)) {
        db_.RollbackTransaction(db_.SqlTableName(zelt::kStats));
        return -1;
      }
      if (!db_.CommitTransaction(false)) return -1;
    }
  }
  // The sum of both tables: 1200 values and 40 statistics rows give 1240.
  return valueRows + statsRows;
}

int ZeltPurges::PurgeOverridesBeforeOrigin(int cutoffOrigin) {
  if (!db_.Schema().TableExists(zelt::kOverrides)) return 0;
  const std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId()), IntParam(cutoffOrigin)};
  // Overrides name a step and no export, so the roadmap leads from the step to the export record
  // with its project and origin. Counting and deleting share this text, which keeps their
  // conditions the same.
  const std::string rows = " FROM " + db_.SqlTableName(zelt::kOverrides) +
                           " WHERE Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kRoadmap) +
                           " r, " + db_.SqlTableName(zelt::kExport) +
                           " e WHERE r.ExportId = e.ExportId AND e.ProjectId = ? AND e.Abs_Period_Orig < ?)";
  const int count = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + rows, params));
  if (count > 0 && db_.BeginTransaction("Begin purging overrides")) {
    if (runDoc_ != nullptr && runDoc_->DiagnosticMode()) {
      runDoc_->ShowStatusText(Formatted("Purging %d overrides prior to %s origin", count,
                                        projectDoc_->PeriodLabel(cutoffOrigin)));
    }
    if (!db_.ExecuteSql("DELETE" + rows, true, params)) {
      db_.RollbackTransaction(db_.SqlTableName(zelt::kOverrides));
      return -1;
    }
    if (!db_.CommitTransaction(false)) return -1;
  }
  return count;
}

// Unlike the forecasts and overrides, the integer forecasts of the cut origin itself go too.
int ZeltPurges::PurgeIntForecastsThroughOrigin(int cutoffOrigin) {
  if (!db_.Schema().TableExists(zelt::kIntForecasts)) return 0;
  const std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId()), IntParam(cutoffOrigin)};
  // With a cutoff of 100, origin 100 is deleted here, while PurgeForecastsBeforeOrigin stops at
  // origin 99. These rows carry their ExportId themselves and need no way through the statistics.
  const std::string rows = " FROM " + db_.SqlTableName(zelt::kIntForecasts) + " WHERE ExportId IN (SELECT " +
                           "ExportId FROM " + db_.SqlTableName(zelt::kExport) +
                           " WHERE ProjectId = ? AND Abs_Period_Orig <= ?)";
  const int count = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + rows, params));
  if (count > 0 && db_.BeginTransaction("Begin purging intermediate forecasts")) {
    if (!db_.ExecuteSql("DELETE" + rows, true, params)) {
      db_.RollbackTransaction(db_.SqlTableName(zelt::kIntForecasts));
      return -1;
    }
    if (!db_.CommitTransaction(false)) return -1;
  }
  return count;
}

// ---- purges of the archive control panel ----

// The forecast rows of periods before `period`, of the project's items with projectOnly:
// the text after "SELECT ...", with its parameters.
std::string ZeltPurges::ForecastPurgeRows(bool projectOnly, int period, std::vector<OdbcParam>& params) {
  std::string where = " FROM " + db_.SqlTableName(zelt::kForecasts) + " WHERE Abs_Period < ?";
  // Replaces whatever the caller's list held. The period comes first because its question mark
  // does; the project id may only be added after it.
  params = {IntParam(period)};
  // The project is found through the export record of the item, not through that of the statistics
  // row as in PurgeForecastsBeforeOrigin. The two can differ when an item's row and its statistics
  // name different exports.
  if (projectOnly) {
    where += " AND ForecastId IN (SELECT s.ForecastId FROM " + db_.SqlTableName(zelt::kStats) + " s, " +
             db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kExport) +
             " e WHERE s.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?)";
    params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
  }
  return where;
}

// The override tables the panel's purge reaches (the 8.3 tables in that mode) and the
// condition of the rows before `period`, of the project's exports with projectOnly.
ZeltPurges::OverridePurgeScope ZeltPurges::OverridePurgeRows(bool projectOnly, int period) {
  // Reads overrideDoc_ without a check, so a caller must first make sure that it is not null, as
  // both callers here do.
  OverridePurgeScope rows;
  rows.params = {IntParam(period)};
  std::string scope;
  if (overrideDoc_->OverrideMode83()) {
    rows.tables = {zelt::kOverrides83, zelt::kInherOverrides};
    // This condition adds no parameter of its own, so the list keeps the period alone. The other
    // mode below adds a question mark and with it the project id.
    if (projectOnly) scope = " AND " + db_.ProjectRows().ProjectExportList();
  } else {
    rows.tables = {zelt::kOverrides};
    if (projectOnly) {
      scope = " AND Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
              db_.SqlTableName(zelt::kRoadmap) + " r WHERE r.ExportId = e.ExportId AND e.ProjectId = ?)";
      rows.params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
    }
  }
  // Absent tables are dropped before the conditions are built, so tables and conditions match by
  // position. If none is left, there are no conditions: the count is 0 and the purge deletes
  // nothing.
  std::erase_if(rows.tables, [this](int table) { return !db_.Schema().TableExists(table); });
  for (const int table : rows.tables)
    rows.conditions.push_back(" FROM " + db_.SqlTableName(table) + " WHERE Abs_Period < ?" + scope);
  return rows;
}

int ZeltPurges::CountForecastsBefore(bool projectOnly, int period) {
  if (!db_.Schema().TableExists(zelt::kStats) || !db_.Schema().TableExists(zelt::kForecasts)) return 0;
  std::vector<OdbcParam> params;
  const std::string where = ForecastPurgeRows(projectOnly, period, params);
  // Uses the same condition as PurgeForecasts, so the number shown beforehand is that of the value
  // rows the purge would delete. The statistics rows that go with them are not included.
  return static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + where, params));
}

int ZeltPurges::CountOverridesBefore(bool projectOnly, int period) {
  // -1 stands for a missing override document or a failed count, and 0 for no rows to purge. One
  // failed table makes the whole answer -1, as a partial sum would be misleading.
  if (overrideDoc_ == nullptr) return -1;
  const OverridePurgeScope rows = OverridePurgeRows(projectOnly, period);
  int count = 0;
  for (const std::string& where : rows.conditions) {
    const double found = db_.QueryDouble("SELECT COUNT(*)" + where, rows.params);
    if (found < 0) return -1;
    count += static_cast<int>(found);
  }
  return count;
}

bool ZeltPurges::PurgeForecasts(bool projectOnly, int period) {
  if (!db_.Schema().TableExists(zelt::kStats) || !db_.Schema().TableExists(zelt::kForecasts)) return true;
  // When this gives false, the method neither commits nor rolls back; it only returns whether its
  // statements worked and leaves the rest to the caller.
  const bool own = db_.BeginTransaction("Begin purging forecasts");
  std::vector<OdbcParam> params;
  const std::string where = ForecastPurgeRows(projectOnly, period, params);
  // Only the statistics rows whose values this purge removes may go with them: rows that
  // never had values, or whose values belong to another project, stay.
  const std::vector<int> touched = ReadIds(db_.Connection(), "SELECT DISTINCT ForecastId" + where, params);
  // The ids had to be read before this statement, since it deletes the rows that name them. With
  // no ids there is nothing to delete, and the steps below are skipped too.
  bool ok = touched.empty() || db_.ExecuteSql("DELETE" + where, true, params);
  for (std::size_t first = 0; ok && first < touched.size(); first += kIdsPerStatement) {
    const std::size_t last = std::min(touched.size(), first + kIdsPerStatement);
    std::string list;
    std::vector<OdbcParam> ids;
    for (std::size_t n = first; n < last; ++n) {
      // Builds one question mark per id, so three ids give "?, ?, ?". The ids are added in the
      // same loop, which keeps the number of marks and parameters equal.
      list += n == first ? "?" : ", ?";
      ids.push_back(IntParam(touched[n]));
    }
    // The second condition spares a forecast that still has values from the cutoff on. One with
    // periods 90 to 110, purged before 100, keeps the values of 100 to 110 and so its statistics
    // row.
    ok = db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kStats) + " WHERE ForecastId IN (" + list +
                            ") AND ForecastId NOT IN (SELECT ForecastId FROM " +
                            db_.SqlTableName(zelt::kForecasts) + ")",
                        true, ids);
  }
  // The rows that keep values are counted again, so that the grid need not count them.
  if (ok && !touched.empty()) {
    // minmax_element needs a non-empty list, which the condition above ensures. The ids 12, 40 and
    // 25 give the range 12 to 40, so ids in between that were not touched lie in it as well.
    const auto [low, high] = std::minmax_element(touched.begin(), touched.end());
    ok = RecordForecastCounts(db_, *low, *high);
  }
  if (!own) return ok;
  if (!ok) {
    db_.RollbackTable(zelt::kStats);
    return false;
  }
  return db_.CommitTransaction(true);
}

bool ZeltPurges::PurgeOverrides(bool projectOnly, int period) {
  if (overrideDoc_ == nullptr) return false;
  const bool own = db_.BeginTransaction("Begin purging overrides");
  const OverridePurgeScope rows = OverridePurgeRows(projectOnly, period);
  bool ok = true;
  for (const std::string& where : rows.conditions) {
    if (!ok) break;
    // A table without rows before the period gets no DELETE statement.
    if (db_.QueryDouble("SELECT COUNT(*)" + where, rows.params) >= 1)
      ok = db_.ExecuteSql("DELETE" + where, true, rows.params);
  }
  if (!own) return ok;
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

// ---- item purge ----

int ZeltPurges::PurgeItems() {
  if (itemsDoc_ == nullptr || !db_.Schema().TableExists(zelt::kItems)) return 0;
  db_.ItemRows().MatchItemsToArchive(false);
  // Ends with AND, so each read must append its own condition on the item type. The single
  // question mark takes the project id in both reads.
  const std::string rows = "SELECT i.ItemId FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                           db_.SqlTableName(zelt::kExport) +
                           " e WHERE i.ExportId = e.ExportId AND e.ProjectId = ? AND ";
  const std::vector<OdbcParam> project = {IntParam(db_.ProjectRows().GetProjectId())};
  const std::vector<int> dbEnd = ReadIds(db_.Connection(), rows + "i.ItemType = 0", project);
  std::set<int> projectEnd;
  for (const int index : itemsDoc_->EndItems()) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    // An archive id of 0 means that the project item has no row in the archive, so it cannot
    // protect one.
    if (id != 0) projectEnd.insert(id);
  }
  std::set<int> orphans;
  for (const int id : dbEnd) {
    // An orphan is an id the archive has and the project lacks: with 4, 5 and 9 in the archive and
    // 4 and 9 in the project, only 5 is added.
    if (projectEnd.count(id) == 0) orphans.insert(id);
  }
  runDoc_->WriteLogLine(Formatted("Have %d end items in DB", static_cast<int>(dbEnd.size())));
  runDoc_->WriteLogLine(Formatted("Have %d end items in project", static_cast<int>(projectEnd.size())));
  // The preset answer is No, so archived rows of aggregated items become orphans only after an
  // explicit Yes. Otherwise only end items are compared.
  if (platform::AskUser(db_.Connection().Prompt(), "Purge aggregated items?", platform::PromptButtons::YesNo,
                        platform::PromptIcon::Question,
                        platform::PromptAnswer::No) == platform::PromptAnswer::Yes) {
    const std::vector<int> dbGroups = ReadIds(db_.Connection(), rows + "i.ItemType <> 0", project);
    std::set<int> projectGroups;
    for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      // Project items of kind 3 are the counterpart of the archive rows whose ItemType is not 0;
      // an item of another kind does not keep such a row.
      if (item.kind == 3 && item.archiveItemId != 0) projectGroups.insert(item.archiveItemId);
    }
    for (const int id : dbGroups) {
      if (projectGroups.count(id) == 0) orphans.insert(id);
    }
    runDoc_->WriteLogLine(Formatted("Have %d aggregated items in DB", static_cast<int>(dbGroups.size())));
    runDoc_->WriteLogLine(Formatted("Have %d aggr items in project", static_cast<int>(projectGroups.size())));
  }
  const int found = static_cast<int>(orphans.size());
  platform::AskUser(db_.Connection().Prompt(), Formatted("Have %d orphans", found));
  if (orphans.empty()) return 0;
  // The orphans go with everything that hangs on them: asked once, Cancel keeping them all.
  if (platform::AskUser(db_.Connection().Prompt(),
                        Formatted(kDeleteOrphansQuestion, found) + "\r\n\r\n" +
                            platform::GetResourceString(platform::kIdsOperationCannotBeUndone),
                        platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                        platform::PromptAnswer::Cancel) != platform::PromptAnswer::Ok)
    return 0;
  // Opened only after the last question, so that no transaction stays open while a message waits
  // for the user.
  if (!db_.BeginTransaction("Cascade delete items")) return -1;
  if (!CascadeDeleteItems(std::vector<int>(orphans.begin(), orphans.end()))) {
    db_.RollbackTable(zelt::kItems);
    return -1;
  }
  // Done only after the cascade has succeeded, so a rolled back deletion leaves the index map as
  // it was. Without this step the map would still lead from a deleted id to an index.
  for (const int id : orphans) db_.ItemRows().ForgetItemIndex(id);
  // The result is the number of orphaned items, not of all rows deleted with them. 0 also stands
  // for no orphans or a cancelled question, and -1 for a failure.
  return db_.CommitTransaction(false) ? found : -1;
}

} // namespace vantrel::data
