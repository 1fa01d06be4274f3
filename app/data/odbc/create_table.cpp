#include "app/data/odbc/create_table.h"

#include <algorithm>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

namespace {

std::string JoinNames(const std::vector<const SqlColumnDef*>& columns) {
  std::string text;
  for (const SqlColumnDef* column : columns) {
    if (!text.empty()) text += ", ";
    text += column->name;
  }
  return text;
}

// Runs the statement; on failure shows it with the driver's message.
bool RunShowingStatement(platform::OdbcConnection& connection, const std::string& sql, bool showMessages) {
  try {
    connection.Execute(sql);
    return true;
  } catch (const platform::OdbcError& error) {
    if (showMessages) ReportDatabaseError(sql + "\r\n\r\n" + error.what());
    return false;
  }
}

void ReportInvalidTableName(std::string_view name) {
  ReportDatabaseError("\"" + std::string(name) + "\" is not a valid table or view name.");
}

} // namespace

std::optional<std::string> CheckedTableName(std::string_view name) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    const std::string_view part = name.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (!IsPlainSqlIdentifier(part)) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return std::string(name);
}

std::string ConstraintBaseName(std::string_view table) {
  std::string base(table);
  std::replace(base.begin(), base.end(), '.', '_');
  return base;
}

std::string BuildCreateTableStatement(DbmsKind kind, std::string_view table,
                                      const std::vector<SqlColumnDef>& columns, int maxAttrLen) {
  const int charWidth = maxAttrLen >= 1 ? maxAttrLen : kDefaultMaxAttrLen;
  const std::string base = ConstraintBaseName(table);
  std::string sql = "CREATE TABLE " + std::string(table) + " (";
  std::vector<const SqlColumnDef*> keys;
  std::string references;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const SqlColumnDef& column = columns[i];
    const int width = column.length >= 1 && column.length <= charWidth ? column.length : charWidth;
    if (i > 0) sql += ", ";
    sql += column.name + " " + GetSqlColumnType(column, kind, width);
    const bool referencing = !column.referencedTable.empty();
    if (column.isPrimaryKey || referencing || column.notNull) sql += " NOT NULL";
    if (column.isPrimaryKey) keys.push_back(&column);
    if (referencing) {
      references += ", CONSTRAINT FK_" + base + "_" + column.name + " FOREIGN KEY (" + column.name +
                    ") REFERENCES " + column.referencedTable + " (" + column.name + ")";
    }
  }
  if (!keys.empty()) sql += ", CONSTRAINT PK_" + base + " PRIMARY KEY (" + JoinNames(keys) + ")";
  return sql + references + ")";
}

std::string BuildCreateIndexStatement(DbmsKind kind, std::string_view table,
                                      const std::vector<SqlColumnDef>& columns, bool unique) {
  std::vector<const SqlColumnDef*> indexed;
  for (const SqlColumnDef& column : columns) {
    if (column.isKey) indexed.push_back(&column);
  }
  if (indexed.empty()) return {};
  const std::size_t limit = static_cast<std::size_t>(MaxIndexColumns(kind));
  const bool uniqueIndex = unique && indexed.size() <= limit;
  if (indexed.size() > limit) indexed.resize(limit);
  const bool guarded = kind == DbmsKind::PostgreSql || kind == DbmsKind::SQLite;
  return std::string(uniqueIndex ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
         (guarded ? "IF NOT EXISTS " : "") + "IDX_" + ConstraintBaseName(table) + " ON " +
         std::string(table) + " (" + JoinNames(indexed) + ")";
}

bool BuildCreateTableSql(platform::OdbcConnection& connection, std::string_view table,
                         const std::vector<SqlColumnDef>& columns, int maxAttrLen, bool createIndex,
                         bool uniqueIndex, bool showMessages) {
  const auto name = CheckedTableName(table);
  if (!name) {
    if (showMessages) ReportInvalidTableName(table);
    return false;
  }
  if (TableExists(connection, *name)) {
    if (VerifyTableColumns(connection, showMessages, *name, columns)) return true;
    if (showMessages) ReportDatabaseMessage(platform::kIdsOutputTableMismatch, {std::string(*name)});
    return false;
  }
  const DbmsKind kind = DetectDbms(connection);
  if (!RunShowingStatement(connection, BuildCreateTableStatement(kind, *name, columns, maxAttrLen),
                           showMessages)) {
    return false;
  }
  if (createIndex && kind != DbmsKind::Oracle && kind != DbmsKind::Db2) {
    const std::string index = BuildCreateIndexStatement(kind, *name, columns, uniqueIndex);
    if (!index.empty()) RunShowingStatement(connection, index, showMessages); // the table stands
  }
  return true;
}

bool CreateTableIndex(platform::OdbcConnection& connection, std::string_view table,
                      const std::vector<SqlColumnDef>& columns, bool unique) {
  const auto name = CheckedTableName(table);
  if (!name) {
    ReportInvalidTableName(table);
    return false;
  }
  const std::string index = BuildCreateIndexStatement(DetectDbms(connection), *name, columns, unique);
  return index.empty() || RunShowingStatement(connection, index, true);
}

} // namespace vantrel::data
