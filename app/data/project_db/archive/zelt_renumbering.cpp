// Maintenance of the project's stored rows: override row numbers moved for an older
// snapshot format or for a new row type at position 1, and the deletion of items with
// every row that hangs on them. Each runs in one transaction and keeps to the project.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/overrides/override_row_references.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Ids per DELETE of the item cascade, well below every driver's marker limit.
constexpr std::size_t kIdsPerStatement = 500;

bool HasColumn(const std::vector<SqlColumnDef>& columns, std::string_view name) {
  return std::any_of(columns.begin(), columns.end(),
                     [&](const SqlColumnDef& column) { return platform::EqualsNoCase(column.name, name); });
}

std::string Markers(std::size_t count) {
  std::string text;
  for (std::size_t n = 0; n < count; ++n) text += n == 0 ? "?" : ", ?";
  return text;
}

} // namespace

// ---- markers ----

bool ZeltPurges::HasMarker(std::string_view marker) {
  if (!db_.Schema().TableExists(zelt::kExport)) return false;
  return db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kExport) +
                             " WHERE ProjectId = ? AND ExportComment = ?",
                         {IntParam(db_.ProjectRows().GetProjectId()), std::string(marker)}) > 0;
}

// ---- override row numbers ----

std::string ZeltPurges::OverrideRowScope(int tableId, std::vector<OdbcParam>& params) {
  params = {IntParam(db_.ProjectRows().GetProjectId())};
  if (tableId == zelt::kIPOverrides) return "ProjectId = ?";
  return "Step_Id IN (SELECT r.Step_Id FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
         db_.SqlTableName(zelt::kExport) + " e WHERE r.ExportId = e.ExportId AND e.ProjectId = ?)";
}

bool ZeltPurges::ShiftOverrideRows(int tableId, int from, int delta, std::vector<OdbcParam> params,
                                   const std::string& scope) {
  params.insert(params.begin(), IntParam(from));
  const std::string table = db_.SqlTableName(tableId);
  return db_.ExecuteSql("UPDATE " + table + " SET Override_Row = Override_Row " + (delta < 0 ? "- " : "+ ") +
                            std::to_string(std::abs(delta)) + " WHERE Override_Row = ? AND " + scope,
                        true, params);
}

namespace {

// Row number -> rows of the project's rows of the table.
std::map<int, int> CountByRow(platform::OdbcConnection& connection, const std::string& table,
                              const std::string& scope, const std::vector<OdbcParam>& params) {
  std::map<int, int> counts;
  SqlQuery query(connection);
  if (!query.Execute(
          "SELECT Override_Row, COUNT(*) FROM " + table + " WHERE " + scope + " GROUP BY Override_Row", true,
          params)) {
    return counts;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    counts[query.GetInt(row, 0)] = query.GetInt(row, 1);
  return counts;
}

constexpr std::string_view kOffsetMarker = "Handle override row offset";

std::string InsertRowMarker(const std::string& table) { return "Insert override row " + table; }

} // namespace

int ZeltPurges::HandleOverrideRowOffset() {
  if (projectDoc_ == nullptr || !db_.Schema().TableExists(zelt::kOverrides)) return 0;
  std::vector<OdbcParam> params;
  const std::string scope = OverrideRowScope(zelt::kOverrides, params);
  const std::string table = db_.SqlTableName(zelt::kOverrides);
  const std::string count = "SELECT COUNT(*) FROM " + table + " WHERE " + scope;
  // Run once per project: a second run would move the rows a second time.
  if (db_.QueryDouble(count, params) <= 0 || HasMarker(kOffsetMarker)) return 0;
  if (!db_.BeginTransaction(kOffsetMarker)) return 0;
  const std::map<int, int> rows = CountByRow(db_.Connection(), table, scope, params);
  // Ascending: each row moves once, into a number already emptied. Rows 0 and 1 cannot
  // have been written with the offset and stay.
  bool ok = !rows.empty();
  for (auto row = rows.begin(); ok && row != rows.end(); ++row) {
    if (row->first >= 2) ok = ShiftOverrideRows(zelt::kOverrides, row->first, -2, params, scope);
  }
  // The marker record commits with the rows; the current export record stays the same.
  const int exportId = db_.ExportId();
  const std::string comment = db_.ExportComment();
  ok = ok && db_.ProjectRows().AddExport(projectDoc_->ForecastOrigin(), kOffsetMarker, true);
  db_.SetExportId(exportId);
  db_.SetExportComment(comment);
  if (!ok) {
    if (db_.TransactionDepth() > 0) db_.RollbackTable(zelt::kOverrides);
    return 0;
  }
  const int total = static_cast<int>(db_.QueryDouble(count, params));
  return db_.CommitTransaction(false) ? total : 0;
}

std::optional<int> ZeltPurges::InsertOverrideRow(int tableId) {
  if (projectDoc_ == nullptr || (tableId != zelt::kOverrides && tableId != zelt::kIPOverrides))
    return std::nullopt;
  if (!db_.Schema().TableExists(tableId)) return 0;
  std::vector<OdbcParam> params;
  const std::string scope = OverrideRowScope(tableId, params);
  const std::string table = db_.SqlTableName(tableId);
  if (db_.QueryDouble("SELECT COUNT(*) FROM " + table + " WHERE " + scope, params) < 1) return 0;
  const std::string marker = InsertRowMarker(CZeltDb::GetTableName(tableId));
  if (HasMarker(marker)) return 0;
  if (!db_.BeginTransaction("Insert override row")) return std::nullopt;
  const std::map<int, int> rows = CountByRow(db_.Connection(), table, scope, params);
  // Descending: each row moves once, into a number already emptied.
  int raised = 0;
  bool ran = false;
  bool ok = true;
  for (auto row = rows.rbegin(); ok && row != rows.rend(); ++row) {
    if (row->first <= 0) continue;
    ran = true;
    ok = ShiftOverrideRows(tableId, row->first, 1, params, scope);
    if (ok) raised += row->second;
  }
  const int exportId = db_.ExportId();
  const std::string comment = db_.ExportComment();
  ok = ok && ran && db_.ProjectRows().AddExport(projectDoc_->ForecastOrigin(), marker, true);
  db_.SetExportId(exportId);
  db_.SetExportComment(comment);
  if (!ok) {
    // Rolled back: nothing was raised. Rows all at 0 had nothing to move; otherwise the
    // database refused the change.
    if (db_.TransactionDepth() > 0) db_.RollbackTable(tableId);
    return ran ? std::nullopt : std::optional<int>(0);
  }
  if (!db_.CommitTransaction(false)) return std::nullopt;
  return raised;
}

std::optional<int> ZeltPurges::InsertOverrideRowAll() {
  const std::optional<int> inProcess = InsertOverrideRow(zelt::kIPOverrides);
  const std::optional<int> committed = InsertOverrideRow(zelt::kOverrides);
  if (!inProcess || !committed) return std::nullopt;
  return *inProcess + *committed;
}

namespace {

// Above every override row number: where the renumbering parks the rows it moves.
constexpr int kRowParking = 100000;

// One stored row's key and its formula rewritten, when it changes.
struct FormulaChange {
  std::int64_t item = 0;
  std::int64_t period = 0;
  std::int64_t row = 0; // the row's number after the renumbering
  std::string formula;
};

} // namespace

std::optional<int> ZeltPurges::RenumberIPOverrideRows(int number, bool inserted) {
  if (number < 1) return std::nullopt;
  if (!db_.Schema().TableExists(zelt::kIPOverrides)) return 0;
  const std::string table = db_.SqlTableName(zelt::kIPOverrides);
  const OdbcParam project = IntParam(db_.ProjectRows().GetProjectId());
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT ItemId, Abs_Period, Override_Row, Override_Formula FROM " + table + " WHERE ProjectId = ?",
          true, {project}))
    return std::nullopt;
  int moved = 0;
  std::vector<FormulaChange> changes;
  for (std::size_t n = 0; n < query.RowCount(); ++n) {
    const int row = query.GetInt(n, 2);
    if (!inserted && row == number) {
      ++moved;
      continue;
    }
    int renumbered = row;
    if (inserted && row >= number) renumbered = row + 1;
    if (!inserted && row > number) renumbered = row - 1;
    if (renumbered != row) ++moved;
    const std::string formula = query.GetText(n, 3);
    std::string rewritten = RenumberOverrideRowReferences(formula, number, inserted);
    if (rewritten != formula)
      changes.push_back({query.GetInt(n, 0), query.GetInt(n, 1), renumbered, std::move(rewritten)});
  }
  if (moved == 0 && changes.empty()) return 0;
  if (!db_.BeginTransaction("Insert IP overrides")) return std::nullopt;
  bool ok = true;
  if (!inserted) {
    ok = db_.ExecuteSql("DELETE FROM " + table + " WHERE ProjectId = ? AND Override_Row = ?", true,
                        {project, IntParam(number)});
  }
  // The rows move out of the way first and then to their numbers: a database that checks its
  // keys row by row never sees two rows of one item, period and number.
  const std::string parked = std::to_string(inserted ? kRowParking + 1 : kRowParking - 1);
  ok = ok && db_.ExecuteSql("UPDATE " + table + " SET Override_Row = Override_Row + " + parked +
                                " WHERE ProjectId = ? AND Override_Row " + (inserted ? ">=" : ">") + " ?",
                            true, {project, IntParam(number)});
  ok = ok && db_.ExecuteSql("UPDATE " + table + " SET Override_Row = Override_Row - " +
                                std::to_string(kRowParking) + " WHERE ProjectId = ? AND Override_Row >= ?",
                            true, {project, IntParam(kRowParking)});
  for (auto change = changes.begin(); ok && change != changes.end(); ++change) {
    ok = db_.ExecuteSql("UPDATE " + table +
                            " SET Override_Formula = ? WHERE ProjectId = ? AND ItemId = ? AND Abs_Period = ? "
                            "AND Override_Row = ?",
                        true, {change->formula, project, change->item, change->period, change->row});
  }
  if (!ok) {
    if (db_.TransactionDepth() > 0) db_.RollbackTable(zelt::kIPOverrides);
    return std::nullopt;
  }
  if (!db_.CommitTransaction(false)) return std::nullopt;
  return moved;
}

// ---- item deletion ----

bool ZeltPurges::CascadeDeleteItems(const std::vector<int>& itemIds) {
  // Reverse creation order: a table comes after the tables it references, so the rows
  // that reference others go first. A table without ItemId whose column references a
  // table with one (forecast values on statistics rows) loses the rows on the items' rows.
  std::map<std::string, int> idsByName;
  for (const int table : db_.Schema().TableOrder()) idsByName[db_.SqlTableName(table)] = table;
  for (auto table = db_.Schema().TableOrder().rbegin(); table != db_.Schema().TableOrder().rend(); ++table) {
    if (!db_.Schema().TableExists(*table)) continue;
    std::vector<SqlColumnDef> columns;
    db_.Schema().GetColumns(*table, columns);
    std::vector<std::string> conditions;
    if (HasColumn(columns, "ItemId")) {
      conditions.push_back("ItemId IN (%)");
    } else {
      for (const SqlColumnDef& column : columns) {
        const auto parent = idsByName.find(column.referencedTable);
        if (column.referencedTable.empty() || parent == idsByName.end()) continue;
        std::vector<SqlColumnDef> parentColumns;
        db_.Schema().GetColumns(parent->second, parentColumns);
        if (!HasColumn(parentColumns, "ItemId")) continue;
        conditions.push_back(column.name + " IN (SELECT " + column.name + " FROM " +
                             db_.SqlTableName(parent->second) + " WHERE ItemId IN (%))");
      }
    }
    for (const std::string& condition : conditions) {
      for (std::size_t first = 0; first < itemIds.size(); first += kIdsPerStatement) {
        const std::size_t last = std::min(itemIds.size(), first + kIdsPerStatement);
        std::vector<OdbcParam> params;
        for (std::size_t n = first; n < last; ++n) params.push_back(IntParam(itemIds[n]));
        std::string where = condition;
        where.replace(where.find('%'), 1, Markers(last - first));
        if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(*table) + " WHERE " + where, true, params))
          return false;
      }
    }
  }
  return true;
}

bool ZeltPurges::DeleteItemRows(const std::vector<int>& itemIds) {
  const std::set<int> ids(itemIds.begin(), itemIds.end());
  if (ids.empty() || *ids.begin() <= 0 || !db_.Schema().TableExists(zelt::kItems)) return false;
  // Only items of this project may go: one id of another project refuses the whole delete.
  const std::vector<int> unique(ids.begin(), ids.end());
  int found = 0;
  for (std::size_t first = 0; first < unique.size(); first += kIdsPerStatement) {
    const std::size_t last = std::min(unique.size(), first + kIdsPerStatement);
    std::vector<OdbcParam> params;
    for (std::size_t n = first; n < last; ++n) params.push_back(IntParam(unique[n]));
    found += db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kItems) + " WHERE ItemId IN (" +
                              Markers(last - first) + ") AND " + db_.ProjectRows().ProjectExportList(),
                          params);
  }
  if (found != static_cast<int>(unique.size())) return false;
  if (!db_.BeginTransaction("DELETE item")) return false;
  if (!CascadeDeleteItems(unique)) {
    db_.RollbackTable(zelt::kItems);
    return false;
  }
  if (!db_.CommitTransaction(false)) return false;
  for (const int itemId : unique) db_.ItemRows().ForgetItemIndex(itemId);
  return true;
}

} // namespace vantrel::data
