// Converting a project's overrides between the two override modes: per-cell override
// records (ZELT_Overrides83) and in-process transactions (ZELT_IPOverrides). The transactions
// are written through the in-process writers; this file reads and writes the records and
// ends a conversion. Every statement keeps to the project's rows and binds its values.
#include "app/data/project_db/overrides/zelt_override_conversion.h"

#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

ZeltOverrideConversion::ZeltOverrideConversion(CZeltDb& db) : db_(db) {}

bool ZeltOverrideConversion::CanConvertOverrides() {
  if (db_.Document() == nullptr || !db_.Connection().IsOpen() || !db_.CanRunStatements()) return false;
  if (db_.ProjectRows().GetProjectId() <= 0) return false;
  return db_.Schema().CreateTable(zelt::kIPOverrides, {}, true) &&
         db_.Schema().CreateTable(zelt::kOverrides83, {}, true);
}

int ZeltOverrideConversion::ReadOverrideRecords(std::map<int, std::map<int, OverrideEntry>>& byItem) {
  if (db_.Document() == nullptr) return -1;
  if (!db_.Schema().TableExists(zelt::kOverrides83)) return 0;
  db_.ItemRows().EnsureItemIndexMap();
  SqlQuery query(db_.Connection());
  // The row columns of the in-process reads, with row 0: a record has no grid row.
  if (!query.Execute(
          "SELECT ItemId, Override_Status, Override_Units, Abs_Period, 0, Override_Base, "
          "Override_Value, Override_Formula, Override_Comment, Override_Created, Override_User FROM " +
              db_.SqlTableName(zelt::kOverrides83) + " WHERE " + db_.ProjectRows().ProjectExportList() +
              " AND Override_Status <> ? ORDER BY ExportId, ItemId, Abs_Period",
          true, {IntParam(kOverrideDeletePending)})) {
    return -1;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides83);
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int itemId = query.GetInt(row, 0);
    int index = db_.ItemRows().FindItemIndex(itemId, true);
    if (index < 0) index = db_.ItemRows().FindItemIndex(itemId, false);
    if (index < 0) continue;
    OverrideEntry entry;
    entry.nItem = index;
    entry.nState = query.GetInt(row, 1);
    entry.strUnits = CZeltDb::GetCharText(query, row, 2);
    ReadOverrideRowColumns(query, row, 3, false, true, entry);
    entry.projectId = db_.ProjectRows().GetProjectId();
    // Ordered by export: a later export's record of the cell replaces an earlier one.
    if (byItem[index].insert_or_assign(entry.nPeriod, entry).second) ++count;
  }
  return count;
}

bool ZeltOverrideConversion::WriteOverrideRecords(int index, const std::vector<OverrideEntry>& records) {
  if (db_.Document() == nullptr || records.empty()) return records.empty();
  if (db_.ExportId() <= 0 || !db_.Schema().CreateTable(zelt::kOverrides83, {}, true)) return false;
  if (!db_.BeginTransaction("Write override records")) return false;
  const int id = db_.InPlaceOverrides().EnsureOverrideItemId(index);
  const std::string table = db_.SqlTableName(zelt::kOverrides83);
  bool ok = id > 0;
  for (const OverrideEntry& record : records) {
    if (!ok) break;
    // The cell's earlier records of the project give way to the new one.
    ok = db_.ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ? AND Abs_Period = ? AND " +
                            db_.ProjectRows().ProjectExportList(),
                        true, {IntParam(id), IntParam(record.nPeriod)}) &&
         db_.ExecuteSql(
             "INSERT INTO " + table +
                 " (ExportId, ItemId, Abs_Period, Override_Status, Override_Locked, Override_Base, "
                 "Override_Value, Override_Formula, Override_Comment, Override_Created, Override_User, "
                 "Override_Units) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             true,
             {IntParam(db_.ExportId()), IntParam(id), IntParam(record.nPeriod), IntParam(record.nState),
              IntParam(record.bLock ? 1 : 0), NumberParam(record.dBase), NumberParam(record.dValue),
              TextParam(record.strText1), TextParam(record.strComment), TimeParam(record.created),
              TextParam(record.strUser), TextParam(record.strUnits)});
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides83);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltOverrideConversion::FinishOverrideConversion(bool toRecords) {
  if (db_.Document() == nullptr) return false;
  // The records now live as transactions; they go only once every transaction was written,
  // which the caller has checked before calling this.
  if (toRecords || !db_.Schema().TableExists(zelt::kOverrides83)) return true;
  if (!db_.BeginTransaction("Finish override conversion")) return false;
  const std::string where = " WHERE " + db_.ProjectRows().ProjectExportList();
  bool ok = db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kOverrides83) + where, true);
  if (ok && db_.Schema().TableExists(zelt::kInherOverrides)) {
    ok = db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kInherOverrides) + where, true);
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides83);
    return false;
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
