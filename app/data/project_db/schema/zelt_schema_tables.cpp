// CZeltDb: creating, verifying and dropping tables and their indexes.
#include <string>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

namespace {

int MaxAttrLenOf(const ZeltDbDocument* document) {
  return document != nullptr ? document->Schema().MaxAttrLen() : kDefaultMaxAttrLen;
}

// The numeric-output table gets no index; the hot list, item comments and single-row
// overrides hold repeated keys, so their index is not unique.
bool CreatesIndex(int tableId) { return tableId != zelt::kNumericOutput; }
bool UniqueIndex(int tableId) {
  return tableId != zelt::kHotlist && tableId != zelt::kItemComments && tableId != zelt::kOverrides83;
}

// The name a table is created or checked under: the given one, or the table's own; lower
// case on PostgreSQL, where names written without quotes fold to it.
std::string TargetName(int tableId, std::string_view given, DbmsKind kind) {
  return zelt::ZeltSqlName(given.empty() ? zelt::GetZeltTableName(tableId) : given, kind);
}

bool CreateTableWith(const ZeltDbDocument* document, platform::OdbcConnection& connection, DbmsKind kind,
                     int tableId, int levelCount, std::string_view tableName, bool showMessages) {
  std::vector<SqlColumnDef> columns;
  GetZeltTableColumns(document, kind, tableId, levelCount, columns);
  if (columns.empty()) return false;
  return BuildCreateTableSql(connection, TargetName(tableId, tableName, kind), columns,
                             MaxAttrLenOf(document), CreatesIndex(tableId), UniqueIndex(tableId),
                             showMessages);
}

} // namespace

bool CZeltDb::TableExists(int tableId) { return data::TableExists(*connection_, SqlTableName(tableId)); }

bool CZeltDb::VerifyTableColumns(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                 DbmsKind kind, int tableId, int levelCount, bool showMessages,
                                 std::string_view tableName) {
  std::vector<SqlColumnDef> columns;
  GetZeltTableColumns(document, kind, tableId, levelCount, columns);
  const std::string name = TargetName(tableId, tableName, kind);
  if (!CheckedTableName(name)) {
    if (showMessages) ReportDatabaseMessage(connection, platform::kIdsTableCannotBeVerified, {name});
    return false;
  }
  return data::VerifyTableColumns(connection, showMessages, name, columns);
}

bool CZeltDb::VerifyTable(int tableId, bool showMessages, std::string_view tableName) {
  return VerifyTableColumns(document_, *connection_, dbmsKind_, tableId, levelCount_, showMessages,
                            tableName);
}

bool CZeltDb::CreateTable(int tableId, std::string_view tableName, bool showMessages) {
  return CreateTableWith(document_, *connection_, dbmsKind_, tableId, levelCount_, tableName, showMessages);
}

bool CZeltDb::CreateTableOnConnection(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                      int tableId, int levelCount) {
  return CreateTableWith(document, connection, DetectDbms(connection), tableId, levelCount, {}, true);
}

bool CZeltDb::EnsureOverridesTable() {
  const auto found = createdTables_.find(zelt::kOverrides);
  if (found != createdTables_.end()) return found->second;
  const bool created = CreateTable(zelt::kOverrides, {}, true);
  createdTables_[zelt::kOverrides] = created;
  return created;
}

bool CZeltDb::CreateAllTables(int levelCount) {
  levelCount_ = levelCount;
  ReadDbmsInfo();
  for (const int tableId : tableOrder_) {
    bool result = CreateTable(tableId, {}, true);
    if (tableId == zelt::kItems && TableExists(zelt::kItems)) {
      // The stored hierarchy decides, whatever the check of the columns found.
      const int stored = GetLevelCount();
      result = stored == levelCount_;
      if (!result) {
        ReportDatabaseMessage(*connection_, platform::kIdsScriptLevelsMismatch,
                              {std::to_string(stored), std::to_string(levelCount_)});
      }
    }
    if (!result) return false;
  }
  return true;
}

bool CZeltDb::DropTable(int tableId) {
  const std::string name = SqlTableName(tableId);
  if (!BeginTransaction("DROP TABLE " + name)) return false;
  if (!TransactionUsable() || !data::DropTable(*connection_, name, false)) {
    RollbackTable(tableId);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::CreateIndex(int tableId) {
  std::vector<SqlColumnDef> columns;
  GetTableColumns(document_, dbmsKind_, tableId, levelCount_, columns);
  return CreateTableIndex(*connection_, SqlTableName(tableId), columns, true);
}

bool CZeltDb::DropIndex(int tableId) {
  const std::string table = SqlTableName(tableId);
  const std::string index = "IDX_" + table;
  const std::string sql = FormatDropIndexSql(DetectDbms(*connection_), table, index);
  if (sql.empty()) return false;
  return ExecuteSql(sql, true);
}

bool CZeltDb::DeleteAllRows(int tableId) { return ExecuteSql("DELETE FROM " + SqlTableName(tableId), true); }

} // namespace vantrel::data
