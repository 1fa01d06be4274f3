// Converting a project's overrides between the two override modes: per-cell override
// records (ZELT_Overrides83) and in-process transactions (ZELT_IPOverrides). The transactions
// are written through the in-process writers; this file reads and writes the records and
// ends a conversion. Every statement keeps to the project's rows and binds its values.
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

bool CZeltDb::CanConvertOverrides() {
  if (document_ == nullptr || !connection_->IsOpen() || !CanRunStatements()) return false;
  if (ProjectRows().GetProjectId() <= 0) return false;
  return Schema().CreateTable(zelt::kIPOverrides, {}, true) &&
         Schema().CreateTable(zelt::kOverrides83, {}, true);
}

int CZeltDb::ReadOverrideRecords(std::map<int, std::map<int, OverrideEntry>>& byItem) {
  if (document_ == nullptr) return -1;
  if (!Schema().TableExists(zelt::kOverrides83)) return 0;
  ItemRows().EnsureItemIndexMap();
  SqlQuery query(*connection_);
  // The row columns of the in-process reads, with row 0: a record has no grid row.
  if (!query.Execute(
          "SELECT ItemId, Override_Status, Override_Units, Abs_Period, 0, Override_Base, "
          "Override_Value, Override_Formula, Override_Comment, Override_Created, Override_User FROM " +
              SqlTableName(zelt::kOverrides83) + " WHERE " + ProjectRows().ProjectExportList() +
              " AND Override_Status <> ? ORDER BY ExportId, ItemId, Abs_Period",
          true, {IntParam(kOverrideDeletePending)})) {
    return -1;
  }
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int itemId = query.GetInt(row, 0);
    int index = ItemRows().FindItemIndex(itemId, true);
    if (index < 0) index = ItemRows().FindItemIndex(itemId, false);
    if (index < 0) continue;
    OverrideEntry entry;
    entry.itemIndex = index;
    entry.status = query.GetInt(row, 1);
    entry.unitsName = GetCharText(query, row, 2);
    ReadOverrideRowColumns(query, row, 3, false, true, entry);
    entry.projectId = ProjectRows().GetProjectId();
    // Ordered by export: a later export's record of the cell replaces an earlier one.
    if (byItem[index].insert_or_assign(entry.period, entry).second) ++count;
  }
  return count;
}

bool CZeltDb::WriteOverrideRecords(int index, const std::vector<OverrideEntry>& records) {
  if (document_ == nullptr || records.empty()) return records.empty();
  if (exportId_ <= 0 || !Schema().CreateTable(zelt::kOverrides83, {}, true)) return false;
  if (!BeginTransaction("Write override records")) return false;
  const int id = EnsureOverrideItemId(index);
  const std::string table = SqlTableName(zelt::kOverrides83);
  bool ok = id > 0;
  for (const OverrideEntry& record : records) {
    if (!ok) break;
    // The cell's earlier records of the project give way to the new one.
    ok =
        ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ? AND Abs_Period = ? AND " +
                       ProjectRows().ProjectExportList(),
                   true, {IntParam(id), IntParam(record.period)}) &&
        ExecuteSql("INSERT INTO " + table +
                       " (ExportId, ItemId, Abs_Period, Override_Status, Override_Locked, Override_Base, "
                       "Override_Value, Override_Formula, Override_Comment, Override_Created, Override_User, "
                       "Override_Units) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   true,
                   {IntParam(exportId_), IntParam(id), IntParam(record.period), IntParam(record.status),
                    IntParam(record.locked ? 1 : 0), NumberParam(record.baseValue), NumberParam(record.value),
                    TextParam(record.formula), TextParam(record.comment), TimeParam(record.created),
                    TextParam(record.user), TextParam(record.unitsName)});
  }
  if (!ok) {
    RollbackTable(zelt::kOverrides83);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::FinishOverrideConversion(bool toRecords) {
  if (document_ == nullptr) return false;
  // The records now live as transactions; they go only once every transaction was written,
  // which the caller has checked before calling this.
  if (toRecords || !Schema().TableExists(zelt::kOverrides83)) return true;
  if (!BeginTransaction("Finish override conversion")) return false;
  const std::string where = " WHERE " + ProjectRows().ProjectExportList();
  bool ok = ExecuteSql("DELETE FROM " + SqlTableName(zelt::kOverrides83) + where, true);
  if (ok && Schema().TableExists(zelt::kInherOverrides)) {
    ok = ExecuteSql("DELETE FROM " + SqlTableName(zelt::kInherOverrides) + where, true);
  }
  if (!ok) {
    RollbackTable(zelt::kOverrides83);
    return false;
  }
  return CommitTransaction(false);
}

} // namespace vantrel::data
