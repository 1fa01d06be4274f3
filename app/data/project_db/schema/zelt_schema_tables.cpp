// ZeltSchema: the tables' definitions, and creating, verifying and dropping tables and their
// indexes.
#include <algorithm>
#include <string>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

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

// The value tables the history and forecast exports fill, a row per item and period: on
// PostgreSQL they check their references once per statement (create_table.h).
bool TakesRowsInBulk(int tableId) {
  return tableId == zelt::kHistory || tableId == zelt::kOutliers || tableId == zelt::kIntForecasts ||
         tableId == zelt::kStats || tableId == zelt::kForecasts;
}

// The name a table is created or checked under: the given one, or the table's own; lower
// case on PostgreSQL, where names written without quotes fold to it.
std::string TargetName(int tableId, std::string_view given, DbmsKind kind) {
  return zelt::ZeltSqlName(given.empty() ? zelt::GetZeltTableName(tableId) : given, kind);
}

// Beyond its key index the forecast values' table is indexed by period, so that the first
// archived forecast period is read from the index's end rather than from every archived
// value. The index comes with a new table, and is added to the own table of an archive
// written before it existed where the system can leave an existing index alone (PostgreSQL,
// SQLite); elsewhere an older archive keeps its one index.
bool HasPeriodIndex(int tableId, std::string_view tableName) {
  return tableId == zelt::kForecasts && tableName.empty();
}

void EnsurePeriodIndex(platform::OdbcConnection& connection, DbmsKind kind, const std::string& table,
                       bool created) {
  const bool guarded = kind == DbmsKind::PostgreSql || kind == DbmsKind::SQLite;
  if (kind == DbmsKind::Oracle || kind == DbmsKind::Db2 || (!created && !guarded)) return;
  std::string index = "IDX_" + table + "_Period";
  std::replace(index.begin(), index.end(), '.', '_');
  // A failure is shown and leaves the table usable: the reads are only slower.
  (void)ExecuteSql(connection,
                   std::string("CREATE INDEX ") + (guarded ? "IF NOT EXISTS " : "") + index + " ON " + table +
                       " (Abs_Period)",
                   true);
}

bool CreateTableWith(const ZeltDbDocument* document, platform::OdbcConnection& connection, DbmsKind kind,
                     int tableId, int levelCount, std::string_view tableName, bool showMessages) {
  std::vector<SqlColumnDef> columns;
  GetZeltTableColumns(document, kind, tableId, levelCount, columns);
  if (columns.empty()) return false;
  const std::string name = TargetName(tableId, tableName, kind);
  const bool periodIndex = HasPeriodIndex(tableId, tableName);
  const bool existed = periodIndex && data::TableExists(connection, name);
  if (!BuildCreateTableSql(connection, name, columns, MaxAttrLenOf(document), CreatesIndex(tableId),
                           UniqueIndex(tableId), showMessages, TakesRowsInBulk(tableId)))
    return false;
  if (periodIndex) {
    EnsurePeriodIndex(connection, kind, name, !existed);
    EnsureForecastCounts(connection, kind, TargetName(zelt::kStats, {}, kind), name);
  }
  return true;
}

} // namespace

ZeltSchema::ZeltSchema(CZeltDb& db)
    : db_(db),
      schemaDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Schema)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)) {
  InitTableList();
}

bool ZeltSchema::TableExists(int tableId) {
  return data::TableExists(db_.Connection(), db_.SqlTableName(tableId));
}

bool ZeltSchema::VerifyTableColumns(const ZeltDbDocument* document, platform::OdbcConnection& connection,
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

bool ZeltSchema::VerifyTable(int tableId, bool showMessages, std::string_view tableName) {
  return VerifyTableColumns(db_.Document(), db_.Connection(), db_.GetDbmsKind(), tableId, db_.LevelCount(),
                            showMessages, tableName);
}

bool ZeltSchema::CreateTable(int tableId, std::string_view tableName, bool showMessages) {
  return CreateTableWith(db_.Document(), db_.Connection(), db_.GetDbmsKind(), tableId, db_.LevelCount(),
                         tableName, showMessages);
}

bool ZeltSchema::CreateTableOnConnection(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                         int tableId, int levelCount) {
  return CreateTableWith(document, connection, DetectDbms(connection), tableId, levelCount, {}, true);
}

bool ZeltSchema::EnsureOverridesTable() {
  const auto found = createdTables_.find(zelt::kOverrides);
  if (found != createdTables_.end()) return found->second;
  const bool created = CreateTable(zelt::kOverrides, {}, true);
  createdTables_[zelt::kOverrides] = created;
  return created;
}

bool ZeltSchema::CreateAllTables(int levelCount) {
  db_.SetLevelCount(levelCount);
  db_.ReadDbmsInfo();
  for (const int tableId : tableOrder_) {
    bool result = CreateTable(tableId, {}, true);
    if (tableId == zelt::kItems && TableExists(zelt::kItems)) {
      // The stored hierarchy decides, whatever the check of the columns found.
      const int stored = db_.GetLevelCount();
      result = stored == db_.LevelCount();
      if (!result) {
        ReportDatabaseMessage(db_.Connection(), platform::kIdsScriptLevelsMismatch,
                              {std::to_string(stored), std::to_string(db_.LevelCount())});
      }
    }
    if (!result) return false;
  }
  return true;
}

bool ZeltSchema::DropTable(int tableId) {
  const std::string name = db_.SqlTableName(tableId);
  if (!db_.BeginTransaction("DROP TABLE " + name)) return false;
  if (!db_.CanRunStatements() || !data::DropTable(db_.Connection(), name, false)) {
    db_.RollbackTable(tableId);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltSchema::CreateIndex(int tableId) {
  std::vector<SqlColumnDef> columns;
  GetTableColumns(db_.Document(), db_.GetDbmsKind(), tableId, db_.LevelCount(), columns);
  return CreateTableIndex(db_.Connection(), db_.SqlTableName(tableId), columns, true);
}

bool ZeltSchema::DropIndex(int tableId) {
  const std::string table = db_.SqlTableName(tableId);
  const std::string index = "IDX_" + table;
  const std::string sql = FormatDropIndexSql(DetectDbms(db_.Connection()), table, index);
  if (sql.empty()) return false;
  return db_.ExecuteSql(sql, true);
}

bool ZeltSchema::DeleteAllRows(int tableId) {
  return db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(tableId), true);
}

void ZeltSchema::InitTableList() {
  tableOrder_.assign(zelt::kTableCreationOrder.begin(), zelt::kTableCreationOrder.end());
  tableIdsByName_.clear();
  for (std::size_t i = 0; i < zelt::kNamedTableCount; ++i) {
    tableIdsByName_[CZeltDb::GetTableName(tableOrder_[i])] = tableOrder_[i];
  }
}

int ZeltSchema::FindTableId(std::string_view name) const {
  const auto found = tableIdsByName_.find(name);
  return found == tableIdsByName_.end() ? 0 : found->second;
}

void ZeltSchema::GetTableColumns(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount,
                                 std::vector<SqlColumnDef>& columns) {
  GetZeltTableColumns(document, kind, tableId, levelCount, columns);
}

SqlColumnDef ZeltSchema::GetColumnDef(int tableId, std::string_view column) const {
  std::vector<SqlColumnDef> columns;
  GetTableColumns(db_.Document(), db_.GetDbmsKind(), tableId, db_.LevelCount(), columns);
  for (const SqlColumnDef& def : columns) {
    if (platform::EqualsNoCase(def.name, column)) return def;
  }
  return {};
}

SqlColumnDef ZeltSchema::MakeColumn(std::string name, int sqlType, bool indexed, bool primaryKey,
                                    std::string referencedTable) {
  return MakeZeltColumn(std::move(name), sqlType, indexed, primaryKey, std::move(referencedTable));
}

void ZeltSchema::GetColumns(int tableId, std::vector<SqlColumnDef>& columns) const {
  GetTableColumns(db_.Document(), db_.GetDbmsKind(), tableId, db_.LevelCount(), columns);
}

bool ZeltSchema::TableHasColumn(int tableId, std::string_view name) const {
  std::vector<SqlColumnDef> columns;
  GetColumns(tableId, columns);
  for (const SqlColumnDef& column : columns) {
    if (platform::EqualsNoCase(column.name, name)) return true;
  }
  return false;
}

} // namespace vantrel::data
