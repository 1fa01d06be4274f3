// In-process override rows (ZELT_IPOverrides): the working copy of the project's overrides,
// one row per item, period and override row, written at every edit. Every delete and count
// of a project's rows names the project; outside texts (formulas, comments, users) are bound.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Ends a transaction of the step's own (`own`; a step inside a caller's transaction leaves
// it to the caller): commits what all worked, else rolls the table back. Whether it held.
[[nodiscard]] bool FinishOwnTransaction(CZeltDb& db, bool own, bool ok, int tableId) {
  if (!own) return ok;
  if (ok) return db.CommitTransaction(false);
  db.RollbackTable(tableId);
  return false;
}

} // namespace

// The document parts are fetched once and kept for the life of the object. A part may be null,
// which is why many methods test theirs first and return 0, false or -1.
ZeltInPlaceOverrides::ZeltInPlaceOverrides(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      overrideDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Overrides)) {}

// ---- statement parts ----

std::pair<int, int> ZeltInPlaceOverrides::ForecastWindow(int index) {
  // Gives the first and last forecast period as absolute periods, both included. A negative index
  // stands for the project as a whole: with its origin at 24240 and a horizon of 12 the window is
  // 24241 to 24252.
  const int horizon = projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0;
  if (index < 0 || itemsDoc_ == nullptr)
    return {db_.ProjectRows().CurrentOrigin() + 1, db_.ProjectRows().CurrentOrigin() + horizon};
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  const ZeltItemValues values = itemsDoc_->ItemValues(index);
  // The item's window follows its fitted part. A monthly series from period 1 of 2020 with offset
  // 0 and 36 fitted periods gives 24240 + 1 + 0 + 36 = 24277, and with a horizon of 12 the last
  // period is 24288.
  const int first =
      item.periodsPerYear * item.startYear + item.startPeriod + values.fitOffset + values.fitLength;
  // The item's own horizon goes before the project's. If both are 0 the last period falls one
  // before the first, and a BETWEEN on the pair selects nothing.
  return {first, first + (values.horizon > 0 ? values.horizon : horizon) - 1};
}

// Begins with the bare column name so that a caller can put a table alias in front, and ends in a
// space so that more can follow.
std::string ZeltInPlaceOverrides::FormatForecastWindowCondition(int index) {
  const auto [first, last] = ForecastWindow(index);
  return "Abs_Period BETWEEN " + std::to_string(first) + " AND " + std::to_string(last) + " ";
}

// Looks an id up without storing it in the item's record; a result of 0 or less means that the
// item has none. EnsureOverrideItemId is the counterpart for writing, which has an id created
// where needed.
int ZeltInPlaceOverrides::ArchiveIdOrFound(int index) {
  if (itemsDoc_ == nullptr) return 0;
  const int id = itemsDoc_->ItemRecord(index).archiveItemId;
  return id > 0 ? id : db_.ItemRows().FindItemIdOfItem(index, true);
}

// An empty string means that the item has no id and so no rows to delete; callers test for it
// before they append a condition or run the statement. The text otherwise ends in a space, ready
// for another "AND".
std::string ZeltInPlaceOverrides::BuildIPOverrideDeleteSql(int index, bool window) {
  const int id = ArchiveIdOrFound(index);
  if (id <= 0) return {};
  std::string sql = "DELETE FROM " + db_.SqlTableName(zelt::kIPOverrides) +
                    " WHERE ItemId = " + std::to_string(id) +
                    " AND ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) + " ";
  if (window) sql += "AND " + FormatForecastWindowCondition(index);
  return sql;
}

// A negative row leaves out the row condition, so the statement takes all override rows of the
// item at that period.
std::string ZeltInPlaceOverrides::BuildIPOverrideRowDeleteSql(int index, int period, int row) {
  std::string sql = BuildIPOverrideDeleteSql(index, false);
  if (sql.empty()) return sql;
  sql += "AND Abs_Period = " + std::to_string(period) + " ";
  if (row >= 0) sql += "AND Override_Row = " + std::to_string(row);
  return sql;
}

// Returns the statement and replaces whatever params held. The values are bound by position, so
// this list and the column names in the INSERT must keep the same order.
std::string ZeltInPlaceOverrides::BuildIPOverrideInsertSql(int itemId, const OverrideEntry& entry,
                                                           std::vector<platform::OdbcParam>& params) {
  // Override_Value holds one of two numbers depending on the project's setting: dValue2 when
  // overrideMode is not 0, otherwise dValue. UpdateIPOverrideValues makes the same choice, and the
  // two must agree for a row to keep its meaning.
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  params = {IntParam(itemId),
            IntParam(db_.ProjectRows().GetProjectId()),
            IntParam(entry.nPeriod),
            IntParam(entry.nRow),
            TextParam(entry.strText1),
            NumberParam(entry.dBase),
            NumberParam(adjustments ? entry.dValue2 : entry.dValue),
            TextParam(entry.strComment),
            TimeParam(entry.created),
            entry.strUser};
  return "INSERT INTO " + db_.SqlTableName(zelt::kIPOverrides) +
         " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Formula, Override_Base, Override_Value, "
         "Override_Comment, Override_Created, Override_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

// ---- edits ----

int ZeltInPlaceOverrides::EnsureOverrideItemId(int index) {
  // Returns the id in the record or has one created and stores it there, so that a later call for
  // the item takes the short way out. A result of 0 or less is a failure, and callers must not
  // insert with it.
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  if (item.archiveItemId > 0) return item.archiveItemId;
  const bool activeEndItem = item.active && item.kind == 1;
  const int id = db_.ItemRows().EnsureItem(index, true, true, !activeEndItem);
  if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
  return id;
}

// With ownTransaction false the statements run in the caller's transaction: nothing is committed
// or rolled back here, and on false the caller has to take back what was already done. With
// replace false the new row is added without a delete before it.
bool ZeltInPlaceOverrides::InsertIPOverride(int index, const OverrideEntry& entry, bool replace,
                                            bool ownTransaction) {
  if (overrideDoc_ == nullptr) return false;
  const int id = EnsureOverrideItemId(index);
  if (id <= 0) return false;
  std::vector<OdbcParam> params;
  const std::string insert = BuildIPOverrideInsertSql(id, entry, params);
  bool result = !ownTransaction || db_.BeginTransaction("Insert IP override");
  if (result) {
    if (replace) {
      // The replaced row is the project's own; in the single-row mode every row of the cell.
      std::string sql = "DELETE FROM " + db_.SqlTableName(zelt::kIPOverrides) +
                        " WHERE ItemId = ? AND ProjectId = ? AND Abs_Period = ?";
      std::vector<OdbcParam> keys = {IntParam(id), IntParam(db_.ProjectRows().GetProjectId()),
                                     IntParam(entry.nPeriod)};
      // In the normal mode only the row with the entry's number makes way, so an edit of row 2
      // leaves row 0 of the same period in place. In the single-row mode the condition is left out
      // and the whole cell is emptied.
      if (!overrideDoc_->OverrideMode83()) {
        sql += " AND Override_Row = ?";
        keys.push_back(IntParam(entry.nRow));
      }
      result = db_.ExecuteSql(sql, true, keys);
    }
    // A replaced row that stays would stand beside its replacement: the insert waits on it.
    result = result && db_.ExecuteSql(insert, true, params);
    if (ownTransaction) {
      if (result) {
        result = db_.CommitTransaction(false);
      } else {
        db_.RollbackTable(zelt::kIPOverrides);
      }
    }
  }
  // Reached whether the statements worked or not; only the two early exits above leave the cell
  // unrecorded.
  overrideDoc_->RecordEditedOverrideCell(index, entry.nPeriod);
  return result;
}

bool ZeltInPlaceOverrides::InsertIPOverrides(int index, const std::vector<OverrideEntry>& entries) {
  if (itemsDoc_ == nullptr) return false;
  // Nothing to write is no failure: no transaction, no message.
  if (entries.empty()) return true;
  if (!db_.BeginTransaction("Insert IP overrides")) return false;
  // Has to be read before EnsureOverrideItemId, which stores a new id in the record; read
  // afterwards it would be true for new items as well, and the deletes below would run for them
  // too.
  const bool hadId = itemsDoc_->ItemRecord(index).archiveItemId > 0;
  const int id = EnsureOverrideItemId(index);
  if (id <= 0) {
    db_.RollbackTable(zelt::kIPOverrides);
    return false;
  }
  // Remembers the period and row pairs handled so far. If a list holds period 24241, row 0 twice,
  // the first entry is written, and the second is reported and left out without failing the call.
  std::set<std::pair<int, int>> written;
  for (const OverrideEntry& entry : entries) {
    if (!written.emplace(entry.nPeriod, entry.nRow).second) {
      const std::vector<std::string>& keys = itemsDoc_->ItemRecord(index).levelKeys;
      runDoc_->AddMessage(index, FormatResourceMessage(platform::kIdsDuplicateEntries,
                                                       {keys.empty() ? std::string() : keys.back(),
                                                        projectDoc_->PeriodLabel(entry.nPeriod)}));
      continue;
    }
    // The stored row of the same cell goes first, so that the insert replaces it and does not add
    // a second one beside it.
    if (hadId) {
      const std::string remove = BuildIPOverrideRowDeleteSql(index, entry.nPeriod, entry.nRow);
      if (!remove.empty() && !db_.ExecuteSql(remove, true)) {
        db_.RollbackTable(zelt::kIPOverrides);
        return false;
      }
    }
    std::vector<OdbcParam> params;
    if (!db_.ExecuteSql(BuildIPOverrideInsertSql(id, entry, params), true, params)) {
      db_.RollbackTable(zelt::kIPOverrides);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

// Runs one statement either inside the caller's transaction or in one of its own. A step text that
// is not empty is taken as the sign of an open transaction; then false only reports the failure,
// and the rollback is the caller's task.
bool ZeltInPlaceOverrides::RunJoined(std::string_view stepText, const std::string& sql,
                                     const std::vector<OdbcParam>& params) {
  if (!db_.StepText().empty()) return db_.ExecuteSql(sql, true, params);
  if (!db_.BeginTransaction(stepText)) return false;
  if (!db_.ExecuteSql(sql, true, params)) {
    db_.RollbackTable(zelt::kIPOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltInPlaceOverrides::DeleteIPOverride(int index, int period, int row) {
  std::string sql = BuildIPOverrideDeleteSql(index, false);
  // An item without an id has no rows, so there is nothing to delete and the call succeeds.
  if (sql.empty()) return true;
  sql += "AND Abs_Period = ? ";
  std::vector<OdbcParam> params = {IntParam(period)};
  // The value -9999 stands for all rows of the period. Other negative numbers are bound as they
  // are, unlike in BuildIPOverrideRowDeleteSql, where a negative row already means all.
  if (row != -9999) {
    sql += "AND Override_Row = ? ";
    params.push_back(IntParam(row));
  }
  return RunJoined("Delete IP override", sql, params);
}

// Leaves the committed row in place and only sets its status, which RestoreIPOverrides tests so as
// not to bring the row back. It applies to all override rows of the item at that period in the
// last step.
bool ZeltInPlaceOverrides::MarkCommittedOverrideDeleted(int index, int period) {
  if (itemsDoc_ == nullptr) return false;
  const int step = db_.Roadmap().GetLastRoadmapStep(true, false);
  return RunJoined("Delete IP override",
                   "UPDATE " + db_.SqlTableName(zelt::kOverrides) +
                       " SET Override_Status = ? WHERE ItemId = ? AND Abs_Period = ? AND Step_Id = ?",
                   {IntParam(kOverrideDeletePending), IntParam(itemsDoc_->ItemRecord(index).archiveItemId),
                    IntParam(period), IntParam(step)});
}

// Deletes the given override rows of the items through DeleteItemsRows and returns its count, or
// -1 on failure. The condition is built per item because the end of the time fence differs between
// them.
int ZeltInPlaceOverrides::DeleteIPOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                            bool beyondTimeFence) {
  if (itemsDoc_ == nullptr) return 0;
  const std::string rowList = FormatSqlInList(rows);
  return DeleteItemsRows("DeleteIPOverrides", items, [&](int index, const ZeltItemRecord&) {
    std::string where = "Override_Row " + rowList + " ";
    // With a first forecast period of 24241 and a fence of 3 the fence ends at 24243, so rows from
    // 24244 on are deleted and those inside the fence stay.
    if (beyondTimeFence) {
      // The fence runs from the first forecast period, so a holdout does not move its end.
      const int fenceEnd = ForecastWindow(index).first - 1 + itemsDoc_->ItemTimeFence(index);
      where += "AND Abs_Period > " + std::to_string(fenceEnd) + " ";
    }
    return where;
  });
}

int ZeltInPlaceOverrides::DeleteIPOverridesInPeriods(const std::vector<int>& items,
                                                     const std::set<int>& periods) {
  if (itemsDoc_ == nullptr) return 0;
  const std::string periodList = FormatSqlInList(periods);
  // The condition ends in a space because DeleteItemsRows appends its next "AND" straight after
  // it.
  return DeleteItemsRows("DeleteIPOverridesInPeriods", items,
                         [&](int, const ZeltItemRecord&) { return "Abs_Period " + periodList + " "; });
}

// Returns the number of rows, and in holders the items that have at least one, in the order of the
// items given. The holders are cleared before the first exit, so no result of an earlier call is
// left in them.
int ZeltInPlaceOverrides::CountIPOverridesInPeriods(const std::vector<int>& items,
                                                    const std::set<int>& periods, std::vector<int>& holders) {
  holders.clear();
  if (itemsDoc_ == nullptr || periods.empty()) return 0;
  int total = 0;
  for (const int index : items) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    // Goes by the id in the record alone, as DeleteItemsRows does, so an item without one there
    // counts as having no rows.
    if (id <= 0) continue;
    const int count = db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides) +
                                   " WHERE ItemId = " + std::to_string(id) +
                                   " AND ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) +
                                   " AND Abs_Period " + FormatSqlInList(periods));
    if (count > 0) holders.push_back(index);
    total += count;
  }
  return total;
}

// Each item's rows that the condition selects, counted and deleted in one transaction, so
// the count is what went, and its committed rows of the last step marked for deletion; a
// failed statement takes every item's deletion back with it.
int ZeltInPlaceOverrides::DeleteItemsRows(std::string_view stepText, const std::vector<int>& items,
                                          const ItemRowCondition& condition) {
  const int step = db_.Roadmap().GetLastRoadmapStep(true, true);
  const int project = db_.ProjectRows().GetProjectId();
  if (!db_.BeginTransaction(stepText)) return -1;
  int total = 0;
  for (const int index : items) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.archiveItemId <= 0) continue;
    // The condition without the project serves the committed rows, which are tied to a project
    // through their step and are picked by Step_Id below. The in-process rows carry a ProjectId of
    // their own, so the delete and the count add it.
    const std::string where =
        "WHERE ItemId = " + std::to_string(item.archiveItemId) + " AND " + condition(index, item);
    const std::string own = where + "AND ProjectId = " + std::to_string(project) + " ";
    // Counted ahead of the delete, since afterwards the same condition would find nothing.
    total += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides) + " " + own);
    // The second statement runs only if the delete worked.
    const bool done =
        db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kIPOverrides) + " " + own, true) &&
        db_.ExecuteSql("UPDATE " + db_.SqlTableName(zelt::kOverrides) +
                           " SET Override_Status = " + std::to_string(kOverrideDeletePending) + " " + where +
                           "AND Step_Id = " + std::to_string(step),
                       true);
    if (!done) {
      db_.RollbackTable(zelt::kIPOverrides);
      return -1;
    }
  }
  return db_.CommitTransaction(false) ? total : -1;
}

// The count and the delete are one transaction, so the count is what went; a refused
// delete or commit deletes nothing and says so (-1) instead of counting rows still there.
int ZeltInPlaceOverrides::CountAndDeleteIPOverrides(std::string_view stepText, const std::string& where,
                                                    const std::vector<OdbcParam>& params, bool skipEmpty) {
  // The where text is used for both statements with the same parameters. It must start with WHERE,
  // as it is put directly behind the table name.
  if (!db_.BeginTransaction(stepText)) return -1;
  const std::string table = db_.SqlTableName(zelt::kIPOverrides);
  const int count = static_cast<int>(db_.QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, params));
  // With skipEmpty set no DELETE is sent when there is nothing to delete, but the transaction
  // still has to be ended.
  if (skipEmpty && count <= 0) return db_.CommitTransaction(false) ? count : -1;
  if (!db_.ExecuteSql("DELETE FROM " + table + " " + where, true, params)) {
    db_.RollbackTable(zelt::kIPOverrides);
    return -1;
  }
  return db_.CommitTransaction(false) ? count : -1;
}

int ZeltInPlaceOverrides::DeleteItemsIPOverrides(const std::vector<int>& items,
                                                 const std::set<int>* periods) {
  // The set drops items that are listed twice before they go into the temporary table.
  const std::set<int> indexes(items.begin(), items.end());
  if (!db_.FillItemsTempTableFromItems(indexes, false)) return 0;
  const int project = db_.ProjectRows().GetProjectId();
  std::string where = "WHERE ProjectId = ? AND ItemId IN (SELECT ItemId FROM " +
                      db_.SqlTableName(zelt::kItemsTemp) + " WHERE ProjectId = ?) ";
  // The project is bound twice: once for the override rows and once for the rows of the temporary
  // table in the subquery.
  std::vector<OdbcParam> params = {IntParam(project), IntParam(project)};
  // A null or an empty set of periods sets no limit, so the items lose their rows in all periods.
  // A caller whose selection of periods may come out empty has to stop before this call.
  if (periods != nullptr && !periods->empty()) {
    std::string list;
    for (const int period : *periods) {
      // One placeholder is added per period together with its parameter, so {24241, 24242} gives
      // "?, ?" and the values follow the two project ids in the same order.
      list += list.empty() ? "?" : ", ?";
      params.push_back(IntParam(period));
    }
    where += "AND Abs_Period IN (" + list + ") ";
  }
  return CountAndDeleteIPOverrides("Begin delete IP overrides", where, params, true);
}

int ZeltInPlaceOverrides::DeleteProjectIPOverrides(int period) {
  std::string where = "WHERE ProjectId = ? ";
  std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId())};
  // A positive period limits the delete to the rows before it: 24241 removes those up to 24240 and
  // keeps 24241 itself. With 0 or a negative number, as RestoreIPOverrides passes, all rows of the
  // project go.
  if (period > 0) {
    where += "AND Abs_Period < ? ";
    params.push_back(IntParam(period));
  }
  return CountAndDeleteIPOverrides("Begin delete IP overrides", where, params, false);
}

int ZeltInPlaceOverrides::DeleteIPOverridesAtPeriod(int period, bool /*flag*/) {
  return CountAndDeleteIPOverrides("Delete IP overrides", "WHERE Abs_Period = ? AND ProjectId = ? ",
                                   {IntParam(period), IntParam(db_.ProjectRows().GetProjectId())}, false);
}

// The two flags are independent: all deletes rows in the database, clear empties the overrides in
// memory. A result of 0 or more comes from the clearing and is not the number of rows deleted; -1
// means that the database part failed.
int ZeltInPlaceOverrides::DeleteIPOverridesInWindow(bool all, bool clear) {
  if (itemsDoc_ == nullptr || itemsDoc_->ItemCount() == 0) return 0;
  if (all) {
    std::vector<int> indexes;
    // The project's window only picks the items. The rows are then deleted by the item's own
    // window, which may start or end elsewhere, and an item whose path is not found in the
    // document is not touched.
    FindItemsByQuery("SELECT DISTINCT " + db_.ItemRows().FormatItemIdColumnList(true) + " FROM " +
                         db_.SqlTableName(zelt::kIPOverrides) + " o, " + db_.SqlTableName(zelt::kItems) +
                         " i WHERE o.ItemId = i.ItemId AND o.ProjectId = " +
                         std::to_string(db_.ProjectRows().GetProjectId()) + " AND o." +
                         FormatForecastWindowCondition(-1),
                     indexes);
    // An empty step text means that no caller has a transaction open, so this method starts and
    // ends one itself.
    const bool own = db_.StepText().empty();
    if (own && !db_.BeginTransaction("Delete IP overrides")) return -1;
    bool ok = true;
    for (const int index : indexes) {
      const std::string sql = BuildIPOverrideDeleteSql(index, true);
      // The statement stands before "&& ok" so that it still runs for the remaining items after
      // one has failed, while ok stays false once it is.
      if (!sql.empty()) ok = db_.ExecuteSql(sql, true) && ok;
    }
    ok = FinishOwnTransaction(db_, own, ok, zelt::kIPOverrides);
    // The overrides in memory stay while the database keeps their rows.
    if (!ok) return -1;
  }
  return clear ? overrideDoc_->ClearAllItemOverrides() : 0;
}

// ---- counts ----

int ZeltInPlaceOverrides::CountIPOverrides() {
  return db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides));
}

// Counts up to the project's number of override rows, the same limit ReadIPOverrides uses, so rows
// stored above it do not show up in the result.
int ZeltInPlaceOverrides::CountItemIPOverridesAtPeriod(int index, int period, bool /*flag*/) {
  const int id = ArchiveIdOrFound(index);
  if (id <= 0) return 0;
  return static_cast<int>(
      db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides) +
                          " WHERE ItemId = ? AND ProjectId = ? AND Abs_Period = ? AND Override_Row <= ?",
                      {IntParam(id), IntParam(db_.ProjectRows().GetProjectId()), IntParam(period),
                       IntParam(projectDoc_->ArchiveSettings().overrideRows)}));
}

int ZeltInPlaceOverrides::CountIPOverridesInRows(const std::vector<int>& items, const std::set<int>& rows) {
  if (itemsDoc_ == nullptr) return 0;
  int total = 0;
  for (const int index : items) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    // Skipping the item here also avoids a query for an id that no row can have.
    if (id <= 0) continue;
    total += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides) +
                          " WHERE ItemId = " + std::to_string(id) +
                          " AND ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) +
                          " AND Override_Row " + FormatSqlInList(rows));
  }
  return total;
}

// ---- item paths from queries ----

bool ZeltInPlaceOverrides::QueryItemPaths(const std::string& sql,
                                          std::vector<std::vector<std::string>>& paths) {
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true)) return false;
  // Only the leading columns, as many as there are item keys, are read as key values; further
  // ones, such as the override columns of BuildIPOverrideSelectSql, are ignored. A result with
  // fewer columns is read as far as it goes.
  const auto count = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  bool read = false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> values;
    for (std::size_t n = 0; n < count && n < query.ColumnCount(); ++n) {
      values.push_back(CZeltDb::GetCharText(query, row, n));
      read = true;
    }
    std::vector<std::string> keys;
    // The query gives the base key values, while FindItemByPath wants the keys by level, so they
    // are converted with the hierarchy definition.
    LevelKeysFromBaseValues(definition, values, keys);
    paths.push_back(keys);
  }
  return read;
}

// Appends to indexes without clearing or sorting out repeats: a query with one line per override
// row lists an item several times, one with DISTINCT avoids that. The result tells whether
// something was read, not whether an item was found.
bool ZeltInPlaceOverrides::FindItemsByQuery(const std::string& sql, std::vector<int>& indexes) {
  std::vector<std::vector<std::string>> paths;
  const bool read = QueryItemPaths(sql, paths);
  for (const auto& path : paths) {
    const int index = itemsDoc_ != nullptr ? itemsDoc_->FindItemByPath(path) : -1;
    if (index >= 0) indexes.push_back(index);
  }
  return read;
}

// ---- the single-row override mode ----

int ZeltInPlaceOverrides::DeleteOverrides83(const std::vector<int>& items) {
  // A missing items document is reported as -1, a missing table as 0, since without the table
  // there can be no overrides to delete.
  if (itemsDoc_ == nullptr) return -1;
  if (!db_.Schema().TableExists(zelt::kOverrides83)) return 0; // nothing stored
  // Looked up once before the transaction; where the table does not exist, its delete is left out
  // and the step still counts as done.
  const bool hasInherited = db_.Schema().TableExists(zelt::kInherOverrides);
  if (!db_.BeginTransaction("DeleteOverrides83")) return -1;
  const std::string table = db_.SqlTableName(zelt::kOverrides83);
  const std::string inherited = db_.SqlTableName(zelt::kInherOverrides);
  // The rows marked for deletion are the rows counted (those not marked already), in one
  // transaction with the items' inherited overrides; the items lose their overrides in
  // memory only once the database has let them go.
  std::vector<int> cleared;
  int total = 0;
  for (const int index : items) {
    // An item read again since the project was opened knows its row only by its keys.
    const int id = ArchiveIdOrFound(index);
    if (id <= 0) continue;
    const std::string item =
        " WHERE ItemId = " + std::to_string(id) + " AND " + db_.ProjectRows().ProjectExportList();
    // Rows already marked are left out of both the count and the update, so a second call for the
    // same items returns 0.
    const std::string live = item + " AND Override_Status <> " + std::to_string(kOverrideDeletePending);
    total += db_.QueryInt("SELECT COUNT(*) FROM " + table + live);
    const bool done =
        db_.ExecuteSql(
            "UPDATE " + table + " SET Override_Status = " + std::to_string(kOverrideDeletePending) + live,
            true) &&
        (!hasInherited || db_.ExecuteSql("DELETE FROM " + inherited + item, true));
    if (!done) {
      db_.RollbackTable(zelt::kOverrides83);
      return -1;
    }
    cleared.push_back(index);
  }
  if (!db_.CommitTransaction(false)) return -1;
  // Runs after the commit and only for items whose rows were handled, so a failure on the third
  // item leaves the first two with their overrides in memory as well.
  for (const int index : cleared) overrideDoc_->ClearItemOverrides(index);
  return total;
}

// Uses the same conditions as DeleteOverrides83, so the number can be shown before a deletion and
// will match what it then marks, as long as the rows do not change in between.
int ZeltInPlaceOverrides::CountOverrides83(const std::vector<int>& items) {
  if (itemsDoc_ == nullptr) return 0;
  int total = 0;
  for (const int index : items) {
    const int id = ArchiveIdOrFound(index);
    if (id > 0) {
      total += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides83) +
                            " WHERE ItemId = " + std::to_string(id) + " AND " +
                            db_.ProjectRows().ProjectExportList() + " AND Override_Status <> " +
                            std::to_string(kOverrideDeletePending));
    }
  }
  return total;
}

// Removes the rows themselves, unlike DeleteOverrides83, which only marks them, and covers all
// items of the project's exports. Success gives 0 and not a count, and the overrides in memory are
// left as they are.
int ZeltInPlaceOverrides::DeleteAllOverrides83() {
  if (itemsDoc_ == nullptr || itemsDoc_->ItemCount() == 0) return 0;
  const bool own = db_.StepText().empty();
  if (own && !db_.BeginTransaction("Delete 83 overrides")) return -1;
  const std::string where = " WHERE " + db_.ProjectRows().ProjectExportList();
  // The second table is touched only if the first delete worked. If either fails, a transaction
  // started here is rolled back, while one opened by a caller is left for that caller to end.
  bool ok = db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kInherOverrides) + where, true) &&
            db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kOverrides83) + where, true);
  ok = FinishOwnTransaction(db_, own, ok, zelt::kOverrides83);
  return ok ? 0 : -1;
}

// The layout is read from the schema at the time of the call, so there is no second column list
// here to keep in step with the table.
std::vector<SqlColumnDef> ZeltInPlaceOverrides::GetIPOverrideColumns() const {
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kIPOverrides, columns);
  return columns;
}

} // namespace vantrel::data
