// In-process override rows (ZELT_IPOverrides): the working copy of the project's overrides,
// one row per item, period and override row, written at every edit. Every delete and count
// of a project's rows names the project; outside texts (formulas, comments, users) are bound.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_override_records.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

} // namespace

// ---- statement parts ----

std::pair<int, int> CZeltDb::ForecastWindow(int index) {
  const int horizon = projectDoc_ != nullptr ? projectDoc_->ForecastHorizon() : 0;
  if (index < 0 || itemsDoc_ == nullptr)
    return {ProjectRows().CurrentOrigin() + 1, ProjectRows().CurrentOrigin() + horizon};
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  const ZeltItemValues values = itemsDoc_->ItemValues(index);
  const int first =
      item.periodsPerYear * item.startYear + item.startPeriod + values.fitOffset + values.fitLength;
  return {first, first + (values.horizon > 0 ? values.horizon : horizon) - 1};
}

std::string CZeltDb::FormatForecastWindowCondition(int index) {
  const auto [first, last] = ForecastWindow(index);
  return "Abs_Period BETWEEN " + std::to_string(first) + " AND " + std::to_string(last) + " ";
}

int CZeltDb::ArchiveIdOrFound(int index) {
  if (itemsDoc_ == nullptr) return 0;
  const int id = itemsDoc_->ItemRecord(index).archiveItemId;
  return id > 0 ? id : ItemRows().FindItemIdOfItem(index, true);
}

std::string CZeltDb::BuildIPOverrideDeleteSql(int index, bool window) {
  const int id = ArchiveIdOrFound(index);
  if (id <= 0) return {};
  std::string sql = "DELETE FROM " + SqlTableName(zelt::kIPOverrides) +
                    " WHERE ItemId = " + std::to_string(id) +
                    " AND ProjectId = " + std::to_string(ProjectRows().GetProjectId()) + " ";
  if (window) sql += "AND " + FormatForecastWindowCondition(index);
  return sql;
}

std::string CZeltDb::BuildIPOverrideRowDeleteSql(int index, int period, int row) {
  std::string sql = BuildIPOverrideDeleteSql(index, false);
  if (sql.empty()) return sql;
  sql += "AND Abs_Period = " + std::to_string(period) + " ";
  if (row >= 0) sql += "AND Override_Row = " + std::to_string(row);
  return sql;
}

std::string CZeltDb::BuildIPOverrideInsertSql(int itemId, const OverrideEntry& entry,
                                              std::vector<platform::OdbcParam>& params) {
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  params = {IntParam(itemId),
            IntParam(ProjectRows().GetProjectId()),
            IntParam(entry.period),
            IntParam(entry.row),
            TextParam(entry.formula),
            NumberParam(entry.baseValue),
            NumberParam(adjustments ? entry.adjustment : entry.value),
            TextParam(entry.comment),
            TimeParam(entry.created),
            entry.user};
  return "INSERT INTO " + SqlTableName(zelt::kIPOverrides) +
         " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Formula, Override_Base, Override_Value, "
         "Override_Comment, Override_Created, Override_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

// ---- edits ----

int CZeltDb::EnsureOverrideItemId(int index) {
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  if (item.archiveItemId > 0) return item.archiveItemId;
  const bool activeEndItem = item.active && item.kind == 1;
  const int id = ItemRows().EnsureItem(index, true, true, !activeEndItem);
  if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
  return id;
}

bool CZeltDb::InsertIPOverride(int index, const OverrideEntry& entry, bool replace, bool ownTransaction) {
  if (overrideDoc_ == nullptr) return false;
  const int id = EnsureOverrideItemId(index);
  if (id <= 0) return false;
  std::vector<OdbcParam> params;
  const std::string insert = BuildIPOverrideInsertSql(id, entry, params);
  bool result = !ownTransaction || BeginTransaction("Insert IP override");
  if (result) {
    if (replace) {
      // The replaced row is the project's own; in the single-row mode every row of the cell.
      std::string sql = "DELETE FROM " + SqlTableName(zelt::kIPOverrides) +
                        " WHERE ItemId = ? AND ProjectId = ? AND Abs_Period = ?";
      std::vector<OdbcParam> keys = {IntParam(id), IntParam(ProjectRows().GetProjectId()),
                                     IntParam(entry.period)};
      if (!overrideDoc_->OverrideMode83()) {
        sql += " AND Override_Row = ?";
        keys.push_back(IntParam(entry.row));
      }
      ExecuteSql(sql, true, keys);
    }
    result = ExecuteSql(insert, true, params);
    if (ownTransaction) {
      if (result) {
        result = CommitTransaction(false);
      } else {
        RollbackTable(zelt::kIPOverrides);
      }
    }
  }
  overrideDoc_->RecordEditedOverrideCell(index, entry.period);
  return result;
}

bool CZeltDb::InsertIPOverrides(int index, const std::vector<OverrideEntry>& entries) {
  if (itemsDoc_ == nullptr) return false;
  // Nothing to write is no failure: no transaction, no message.
  if (entries.empty()) return true;
  if (!BeginTransaction("Insert IP overrides")) return false;
  const bool hadId = itemsDoc_->ItemRecord(index).archiveItemId > 0;
  const int id = EnsureOverrideItemId(index);
  if (id <= 0) {
    RollbackTable(zelt::kIPOverrides);
    return false;
  }
  std::set<std::pair<int, int>> written;
  for (const OverrideEntry& entry : entries) {
    if (!written.emplace(entry.period, entry.row).second) {
      const std::vector<std::string>& keys = itemsDoc_->ItemRecord(index).levelKeys;
      runDoc_->AddMessage(index, FormatResourceMessage(platform::kIdsDuplicateEntries,
                                                       {keys.empty() ? std::string() : keys.back(),
                                                        projectDoc_->PeriodLabel(entry.period)}));
      continue;
    }
    if (hadId) {
      const std::string remove = BuildIPOverrideRowDeleteSql(index, entry.period, entry.row);
      if (!remove.empty()) ExecuteSql(remove, true);
    }
    std::vector<OdbcParam> params;
    if (!ExecuteSql(BuildIPOverrideInsertSql(id, entry, params), true, params)) {
      RollbackTable(zelt::kIPOverrides);
      return false;
    }
  }
  return CommitTransaction(false);
}

bool CZeltDb::RunJoined(std::string_view stepText, const std::string& sql,
                        const std::vector<OdbcParam>& params) {
  if (!stepText_.empty()) return ExecuteSql(sql, true, params);
  if (!BeginTransaction(stepText)) return false;
  if (!ExecuteSql(sql, true, params)) {
    RollbackTable(zelt::kIPOverrides);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::DeleteIPOverride(int index, int period, int row) {
  std::string sql = BuildIPOverrideDeleteSql(index, false);
  if (sql.empty()) return true;
  sql += "AND Abs_Period = ? ";
  std::vector<OdbcParam> params = {IntParam(period)};
  if (row != -9999) {
    sql += "AND Override_Row = ? ";
    params.push_back(IntParam(row));
  }
  return RunJoined("Delete IP override", sql, params);
}

bool CZeltDb::MarkCommittedOverrideDeleted(int index, int period) {
  if (itemsDoc_ == nullptr) return false;
  const int step = GetLastRoadmapStep(true, false);
  return RunJoined("Delete IP override",
                   "UPDATE " + SqlTableName(zelt::kOverrides) +
                       " SET Override_Status = ? WHERE ItemId = ? AND Abs_Period = ? AND Step_Id = ?",
                   {IntParam(kOverrideDeletePending), IntParam(itemsDoc_->ItemRecord(index).archiveItemId),
                    IntParam(period), IntParam(step)});
}

int CZeltDb::DeleteIPOverrides(const std::vector<int>& items, const std::set<int>& rows,
                               bool beyondTimeFence) {
  if (itemsDoc_ == nullptr) return 0;
  const std::string rowList = FormatSqlInList(rows);
  const int step = GetLastRoadmapStep(true, true);
  const int project = ProjectRows().GetProjectId();
  if (!BeginTransaction("DeleteIPOverrides")) return 0;
  int total = 0;
  for (const int index : items) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.archiveItemId <= 0) continue;
    std::string where =
        "WHERE ItemId = " + std::to_string(item.archiveItemId) + " AND Override_Row " + rowList + " ";
    if (beyondTimeFence) {
      const int fence = item.periodsPerYear * item.startYear + item.startPeriod + item.historyLength - 1 +
                        itemsDoc_->ItemTimeFence(index);
      where += "AND Abs_Period > " + std::to_string(fence) + " ";
    }
    const std::string own = where + "AND ProjectId = " + std::to_string(project) + " ";
    total += QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kIPOverrides) + " " + own);
    if (!ExecuteSql("DELETE FROM " + SqlTableName(zelt::kIPOverrides) + " " + own, true)) {
      RollbackTable(zelt::kIPOverrides);
      return total;
    }
    ExecuteSql("UPDATE " + SqlTableName(zelt::kOverrides) +
                   " SET Override_Status = " + std::to_string(kOverrideDeletePending) + " " + where +
                   "AND Step_Id = " + std::to_string(step),
               true);
  }
  CommitTransaction(false);
  return total;
}

int CZeltDb::CountAndDeleteIPOverrides(std::string_view stepText, const std::string& where,
                                       const std::vector<OdbcParam>& params, bool skipEmpty) {
  if (!BeginTransaction(stepText)) return 0;
  const std::string table = SqlTableName(zelt::kIPOverrides);
  const int count = static_cast<int>(QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, params));
  if (skipEmpty && count <= 0) {
    CommitTransaction(false);
    return count;
  }
  if (ExecuteSql("DELETE FROM " + table + " " + where, true, params)) {
    CommitTransaction(false);
  } else {
    RollbackTable(zelt::kIPOverrides);
  }
  return count;
}

int CZeltDb::DeleteItemsIPOverrides(const std::vector<int>& items, const std::set<int>* periods) {
  const std::set<int> indexes(items.begin(), items.end());
  if (!ModifierRows().FillItemsTempTableFromItems(indexes, false)) return 0;
  const int project = ProjectRows().GetProjectId();
  std::string where = "WHERE ProjectId = ? AND ItemId IN (SELECT ItemId FROM " +
                      SqlTableName(zelt::kItemsTemp) + " WHERE ProjectId = ?) ";
  std::vector<OdbcParam> params = {IntParam(project), IntParam(project)};
  if (periods != nullptr && !periods->empty()) {
    std::string list;
    for (const int period : *periods) {
      list += list.empty() ? "?" : ", ?";
      params.push_back(IntParam(period));
    }
    where += "AND Abs_Period IN (" + list + ") ";
  }
  return CountAndDeleteIPOverrides("Begin delete IP overrides", where, params, true);
}

int CZeltDb::DeleteProjectIPOverrides(int period) {
  std::string where = "WHERE ProjectId = ? ";
  std::vector<OdbcParam> params = {IntParam(ProjectRows().GetProjectId())};
  if (period > 0) {
    where += "AND Abs_Period < ? ";
    params.push_back(IntParam(period));
  }
  return CountAndDeleteIPOverrides("Begin delete IP overrides", where, params, false);
}

int CZeltDb::DeleteIPOverridesAtPeriod(int period, bool /*flag*/) {
  return CountAndDeleteIPOverrides("Delete IP overrides", "WHERE Abs_Period = ? AND ProjectId = ? ",
                                   {IntParam(period), IntParam(ProjectRows().GetProjectId())}, false);
}

int CZeltDb::DeleteIPOverridesInWindow(bool all, bool clear) {
  if (itemsDoc_ == nullptr || itemsDoc_->ItemCount() == 0) return 0;
  if (all) {
    std::vector<int> indexes;
    FindItemsByQuery(
        "SELECT DISTINCT " + ItemRows().FormatItemIdColumnList(true) + " FROM " +
            SqlTableName(zelt::kIPOverrides) + " o, " + SqlTableName(zelt::kItems) +
            " i WHERE o.ItemId = i.ItemId AND o.ProjectId = " + std::to_string(ProjectRows().GetProjectId()) +
            " AND o." + FormatForecastWindowCondition(-1),
        indexes);
    const bool own = stepText_.empty();
    if (!own || BeginTransaction("Delete IP overrides")) {
      bool ok = true;
      for (const int index : indexes) {
        const std::string sql = BuildIPOverrideDeleteSql(index, true);
        if (!sql.empty()) ok = ExecuteSql(sql, true) && ok;
      }
      if (own) {
        if (ok) {
          CommitTransaction(false);
        } else {
          RollbackTable(zelt::kIPOverrides);
        }
      }
    }
  }
  return clear ? overrideDoc_->ClearAllItemOverrides() : 0;
}

// ---- counts ----

int CZeltDb::CountIPOverrides() {
  return QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kIPOverrides));
}

int CZeltDb::CountItemIPOverridesAtPeriod(int index, int period, bool /*flag*/) {
  const int id = ArchiveIdOrFound(index);
  if (id <= 0) return 0;
  return static_cast<int>(
      QueryDouble("SELECT COUNT(*) FROM " + SqlTableName(zelt::kIPOverrides) +
                      " WHERE ItemId = ? AND ProjectId = ? AND Abs_Period = ? AND Override_Row <= ?",
                  {IntParam(id), IntParam(ProjectRows().GetProjectId()), IntParam(period),
                   IntParam(projectDoc_->ArchiveSettings().overrideRows)}));
}

int CZeltDb::CountIPOverridesInRows(const std::vector<int>& items, const std::set<int>& rows) {
  if (itemsDoc_ == nullptr) return 0;
  int total = 0;
  for (const int index : items) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) continue;
    total += QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kIPOverrides) +
                      " WHERE ItemId = " + std::to_string(id) +
                      " AND ProjectId = " + std::to_string(ProjectRows().GetProjectId()) +
                      " AND Override_Row " + FormatSqlInList(rows));
  }
  return total;
}

// ---- item paths from queries ----

bool CZeltDb::QueryItemPaths(const std::string& sql, std::vector<std::vector<std::string>>& paths) {
  SqlQuery query(*connection_);
  if (!query.Execute(sql, true)) return false;
  const auto count = static_cast<std::size_t>(ItemRows().ItemKeyCount());
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  bool read = false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> values;
    for (std::size_t n = 0; n < count && n < query.ColumnCount(); ++n) {
      values.push_back(GetCharText(query, row, n));
      read = true;
    }
    std::vector<std::string> keys;
    LevelKeysFromBaseValues(definition, values, keys);
    paths.push_back(keys);
  }
  return read;
}

bool CZeltDb::FindItemsByQuery(const std::string& sql, std::vector<int>& indexes) {
  std::vector<std::vector<std::string>> paths;
  const bool read = QueryItemPaths(sql, paths);
  for (const auto& path : paths) {
    const int index = itemsDoc_ != nullptr ? itemsDoc_->FindItemByPath(path) : -1;
    if (index >= 0) indexes.push_back(index);
  }
  return read;
}

// ---- the single-row override mode ----

int CZeltDb::DeleteOverrides83(const std::vector<int>& items) {
  if (itemsDoc_ == nullptr || !BeginTransaction("DeleteOverrides83")) return 0;
  const std::string table = SqlTableName(zelt::kOverrides83);
  int total = 0;
  for (const int index : items) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id <= 0) continue;
    const std::string where =
        " WHERE ItemId = " + std::to_string(id) + " AND " + ProjectRows().ProjectExportList();
    const int count = QueryInt("SELECT COUNT(*) FROM " + table + where);
    ExecuteSql("UPDATE " + table + " SET Override_Status = " + std::to_string(kOverrideDeletePending) + where,
               true);
    overrideDoc_->ClearItemOverrides(index);
    total += count;
  }
  CommitTransaction(false);
  return total;
}

int CZeltDb::CountOverrides83(const std::vector<int>& items) {
  if (itemsDoc_ == nullptr) return 0;
  int total = 0;
  for (const int index : items) {
    const int id = itemsDoc_->ItemRecord(index).archiveItemId;
    if (id > 0) {
      total += QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kOverrides83) + " WHERE ItemId = " +
                        std::to_string(id) + " AND " + ProjectRows().ProjectExportList());
    }
  }
  return total;
}

int CZeltDb::DeleteAllOverrides83() {
  if (itemsDoc_ == nullptr || itemsDoc_->ItemCount() == 0) return 0;
  const bool own = stepText_.empty();
  if (!own || BeginTransaction("Delete 83 overrides")) {
    const std::string where = " WHERE " + ProjectRows().ProjectExportList();
    const bool ok = ExecuteSql("DELETE FROM " + SqlTableName(zelt::kInherOverrides) + where, true) &&
                    ExecuteSql("DELETE FROM " + SqlTableName(zelt::kOverrides83) + where, true);
    if (own) {
      if (ok) {
        CommitTransaction(false);
      } else {
        RollbackTable(zelt::kOverrides83);
      }
    }
  }
  overrideDoc_->ClearSingleRowOverrideMaps();
  return 0;
}

} // namespace vantrel::data
