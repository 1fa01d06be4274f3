// ZeltInPlaceOverrides: the in-process override rows of a project database
// (ZELT_IPOverrides, and the single-row mode's tables): the rows the planner edits before
// they are committed, written and deleted by item, period and row, read into the items
// with their values kept in step with the forecasts, restored from the last committed
// step, and their formulas turned into values inside the time fence.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltOverrideDocument;
class ZeltProjectDocument;
class ZeltRunDocument;
struct ZeltItemRecord;

class ZeltInPlaceOverrides {
 public:
  explicit ZeltInPlaceOverrides(CZeltDb& db);
  ZeltInPlaceOverrides(const ZeltInPlaceOverrides&) = delete;
  ZeltInPlaceOverrides& operator=(const ZeltInPlaceOverrides&) = delete;

  // ---- statements ----
  // "Abs_Period BETWEEN first AND last " of the item's forecast window (-1: the project's).
  std::string FormatForecastWindowCondition(int index);
  std::string BuildIPOverrideDeleteSql(int index, bool window);
  std::string BuildIPOverrideRowDeleteSql(int index, int period, int row);
  // The insert with its values to bind (`params` is replaced).
  std::string BuildIPOverrideInsertSql(int itemId, const OverrideEntry& entry,
                                       std::vector<platform::OdbcParam>& params);
  std::string BuildIPOverrideSelectSql();
  std::string BuildIPOverrideItemsSql(int projectId);
  std::vector<SqlColumnDef> GetIPOverrideColumns() const;
  // The item's archive row for its override rows, made when it has none.
  int EnsureOverrideItemId(int index);

  // ---- writing and deleting ----
  [[nodiscard]] bool InsertIPOverride(int index, const OverrideEntry& entry, bool replace,
                                      bool ownTransaction);
  // One item's rows in one transaction; a repeated (period, row) is reported (34205) and
  // skipped. An empty list succeeds without a transaction.
  [[nodiscard]] bool InsertIPOverrides(int index, const std::vector<OverrideEntry>& entries);
  [[nodiscard]] bool DeleteIPOverride(int index, int period, int row);
  [[nodiscard]] bool MarkCommittedOverrideDeleted(int index, int period);
  // The items' rows in the grid rows (beyond their time fence when asked), counted and
  // deleted in one transaction, their committed rows of the last step marked for deletion;
  // the number deleted, -1 when the database refused (nothing is deleted).
  [[nodiscard]] int DeleteIPOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                      bool beyondTimeFence);
  // The same for the items' rows of every grid row at the periods.
  [[nodiscard]] int DeleteIPOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods);
  // The rows of the items (at the periods, when given), of the project (before the period
  // when it is above 0), or at one period: each the number of rows deleted, -1 when the
  // database refused the delete or its commit (nothing is deleted).
  [[nodiscard]] int DeleteItemsIPOverrides(const std::vector<int>& items, const std::set<int>* periods);
  [[nodiscard]] int DeleteProjectIPOverrides(int period);
  [[nodiscard]] int DeleteIPOverridesAtPeriod(int period, bool flag);
  [[nodiscard]] int DeleteIPOverridesInWindow(bool all, bool clear);
  // The single-row mode's tables, limited to the project's export records. The delete marks
  // the items' rows not yet marked (status 3) and removes their inherited overrides in one
  // transaction, then clears the items' overrides in memory; the rows marked, -1 when the
  // database refused (nothing changes, in the database or in memory). The count counts the
  // same rows.
  [[nodiscard]] int DeleteOverrides83(const std::vector<int>& items);
  int CountOverrides83(const std::vector<int>& items);
  [[nodiscard]] int DeleteAllOverrides83();

  // ---- counting and finding ----
  // Every project's rows.
  int CountIPOverrides();
  int CountItemIPOverridesAtPeriod(int index, int period, bool flag);
  int CountIPOverridesInRows(const std::vector<int>& items, const std::set<int>& rows);
  // The items' rows of every grid row at the periods; `holders` gets the items that have any.
  int CountIPOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods,
                                std::vector<int>& holders);
  // The level keys of each row of a query whose first columns are the level columns, and
  // the document items they name.
  bool QueryItemPaths(const std::string& sql, std::vector<std::vector<std::string>>& paths);
  bool FindItemsByQuery(const std::string& sql, std::vector<int>& indexes);
  bool HasIPOverridesInWindow(bool flag);

  // ---- the rows in memory ----
  // In-process rows into memory, their values kept in step with the forecasts, and the rows
  // restored from the last committed step.
  int ReadIPOverrides(OverrideEntriesByItem& byItem);
  bool ReadItemIPOverrideRows(int itemIndex, std::vector<OverrideEntry>& list, int projectId,
                              int hierarchyId);
  int RefreshIPOverrideValues(bool flag, int& total, std::vector<OverrideEntry>& changed);
  [[nodiscard]] int UpdateIPOverrideValues(const std::vector<OverrideEntry>& changed);
  int RestoreIPOverrides();
  // In-process override formulas inside the time fence turned into their values, in one
  // transaction; the rows updated, -1 when the database refused (nothing is converted).
  int ConvertOverrideFormulasToValues(std::set<int>& changedItems);

 private:
  std::pair<int, int> ForecastWindow(int index);
  // The condition (after "WHERE ItemId = id AND ") that selects an item's rows.
  using ItemRowCondition = std::function<std::string(int index, const ZeltItemRecord& item)>;
  [[nodiscard]] int DeleteItemsRows(std::string_view stepText, const std::vector<int>& items,
                                    const ItemRowCondition& condition);
  // The item's archive id, or the one its keys find within the project; 0 when none.
  int ArchiveIdOrFound(int index);
  // Runs the statement inside the open transaction, or in its own.
  [[nodiscard]] bool RunJoined(std::string_view stepText, const std::string& sql,
                               const std::vector<platform::OdbcParam>& params);
  [[nodiscard]] int CountAndDeleteIPOverrides(std::string_view stepText, const std::string& where,
                                              const std::vector<platform::OdbcParam>& params, bool skipEmpty);
  void RefreshItemOverrides(int itemIndex, std::vector<OverrideEntry>& entries, bool noteCells,
                            std::vector<OverrideEntry>& changed, int& count);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltOverrideDocument* overrideDoc_;
};

} // namespace vantrel::data
