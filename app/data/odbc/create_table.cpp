/*
 * Builds the statements for a table, its constraints, its reference checks and its index, and runs
 * them in that order. The builders only produce text: nullopt means a name was refused, while an
 * empty index statement means there is nothing to index. CreateTable first looks for an existing
 * table and only checks its columns; otherwise it builds all statements before running the first,
 * so a bad name leaves the database untouched. Names pass through one helper, which applies the
 * naming rule chosen in TableDdlOptions.
 */
#include "app/data/odbc/create_table.h"

#include <algorithm>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/statement_references.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

namespace {

// A name as it stands in the statements (see TableDdlOptions); nullopt when it cannot be used.
std::optional<std::string> SqlName(std::string_view name, bool isTable, std::string_view quote,
                                   TableDdlOptions options) {
  // Own names are never quoted, so one that would need quotes is refused. Only an own table name
  // may hold dots; in a column or constraint name a dot gives nullopt.
  if (!options.ownNames) return QuoteIdentifierWith(name, quote);
  if (isTable) return CheckedTableName(name);
  if (IsPlainSqlIdentifier(name)) return std::string(name);
  return std::nullopt;
}

// The part of a table name that constraint and index names are made from.
std::string ConstraintBaseName(std::string_view table) {
  // "dbo.Hist" becomes "dbo_Hist", so that "IDX_dbo_Hist" is still a plain identifier. With the
  // dot kept, the name would be refused for own tables.
  std::string base(table);
  std::replace(base.begin(), base.end(), '.', '_');
  return base;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Runs the statement; on failure shows it with the driver's message when asked.
bool RunShowingStatement(platform::OdbcConnection& connection, const std::string& sql, bool showMessages) {
  // Only OdbcError is turned into a false result; any other exception goes on to the caller. The
  // result is false even when no message is shown.
  try {
    connection.Execute(sql);
    return true;
  } catch (const platform::OdbcError& error) {
    if (showMessages) ReportDatabaseError(connection, error, sql);
    return false;
  }
}

void ReportInvalidNames(const platform::OdbcConnection& connection, std::string_view table) {
  ReportDatabaseError(
      connection, "The table " + std::string(table) + " or one of its column names cannot be used in SQL.");
}

} // namespace

// These are the limits at which BuildCreateIndexStatement cuts the key list. Systems without a
// case of their own, Access among them, get 10.
int MaxIndexColumns(DbmsKind kind) {
  switch (kind) {
    case DbmsKind::SqlServer:
    case DbmsKind::Db2:
      return 16;
    case DbmsKind::Oracle:
    case DbmsKind::PostgreSql:
      return 32;
    case DbmsKind::MySql:
    case DbmsKind::SQLite:
      return 15;
    default:
      return 10;
  }
}

// Checks the name part by part: "dbo.Hist" is tested as "dbo" and then "Hist", and the part
// without a further dot ends the loop. The 128-character limit therefore holds for each part, not
// for the whole name.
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

std::optional<std::string> BuildCreateIndexStatement(DbmsKind kind, std::string_view quote,
                                                     std::string_view table,
                                                     const std::vector<SqlColumnDef>& columns, bool unique,
                                                     TableDdlOptions options) {
  const auto tableName = SqlName(table, true, quote, options);
  const auto indexName = SqlName("IDX_" + ConstraintBaseName(table), false, quote, options);
  // The index name is checked before it is known whether any column is a key. As "IDX_" adds four
  // characters, a table name of 125 is refused here even when no index results.
  if (!tableName || !indexName) return std::nullopt;
  std::vector<std::string> keys;
  for (const SqlColumnDef& column : columns) {
    if (!column.isKey) continue;
    const auto name = SqlName(column.name, false, quote, options);
    if (!name) return std::nullopt;
    keys.push_back(*name);
  }
  // Empty text, unlike nullopt, is a success: the callers take it as no index wanted.
  if (keys.empty()) return std::string();
  const std::size_t limit = static_cast<std::size_t>(MaxIndexColumns(kind));
  // Too many key columns for a unique index: a plain index over the first ones instead.
  const bool uniqueIndex = unique && keys.size() <= limit;
  // The list is cut only after uniqueness was decided on its full size. With 20 keys on SQL Server
  // the index covers the first 16 and is not unique, as rows may differ only in the last four.
  if (keys.size() > limit) keys.resize(limit);
  // Elsewhere keepExistingIndex has no effect, and creating an index that already exists fails.
  const bool guarded =
      options.keepExistingIndex && (kind == DbmsKind::PostgreSql || kind == DbmsKind::SQLite);
  return std::string(uniqueIndex ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
         (guarded ? "IF NOT EXISTS " : "") + *indexName + " ON " + *tableName + " (" + JoinNames(keys) + ")";
}

std::optional<CreateTableStatements> BuildCreateTableStatements(DbmsKind kind, std::string_view quote,
                                                                std::string_view table,
                                                                const std::vector<SqlColumnDef>& columns,
                                                                int longestChar, bool uniqueIndex,
                                                                TableDdlOptions options) {
  const auto tableName = SqlName(table, true, quote, options);
  if (!tableName) return std::nullopt;
  const int charWidth = longestChar >= 1 ? longestChar : kDefaultMaxAttrLen;
  const std::string base = ConstraintBaseName(table);
  std::string sql = "CREATE TABLE " + *tableName + " (";
  std::vector<std::string> primaryKeys;
  std::string references;
  std::vector<StatementReference> perStatement;
  // All three conditions are needed; otherwise each reference becomes a FOREIGN KEY constraint in
  // the CREATE TABLE text.
  const bool checkPerStatement =
      options.referencesPerStatement && options.ownNames && kind == DbmsKind::PostgreSql;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const SqlColumnDef& column = columns[i];
    const auto name = SqlName(column.name, false, quote, options);
    if (!name) return std::nullopt;
    // With longestChar 50, a column length of 20 stays 20, while 80 or 0 gives 50. With
    // longestChar 0 the ceiling is 150.
    const int width = column.length >= 1 && column.length <= charWidth ? column.length : charWidth;
    if (i > 0) sql += ", ";
    sql += *name + " " + GetSqlColumnType(column, kind, width);
    const bool referencing = !column.referencedTable.empty();
    // A referencing column is made NOT NULL because SQL does not check a foreign key whose value
    // is NULL.
    if (column.isPrimaryKey || referencing || column.notNull) sql += " NOT NULL";
    if (column.isPrimaryKey) primaryKeys.push_back(*name);
    if (referencing) {
      // Table-level, so that every system (MySQL too) keeps the constraint.
      const auto referenced = SqlName(column.referencedTable, true, quote, options);
      // The column name keeps the constraints of one table apart. It also adds to the length, so a
      // long table and column name together can pass 128 characters and refuse the whole table.
      const auto constraint = SqlName("FK_" + base + "_" + column.name, false, quote, options);
      if (!referenced || !constraint) return std::nullopt;
      if (checkPerStatement) {
        perStatement.push_back({*name, *referenced, *constraint});
      } else {
        // The referenced column is assumed to have the same name as the referencing one. The text
        // is collected apart and added after the primary key.
        references += ", CONSTRAINT " + *constraint + " FOREIGN KEY (" + *name + ") REFERENCES " +
                      *referenced + " (" + *name + ")";
      }
    }
  }
  if (!primaryKeys.empty()) {
    const auto constraint = SqlName("PK_" + base, false, quote, options);
    if (!constraint) return std::nullopt;
    sql += ", CONSTRAINT " + *constraint + " PRIMARY KEY (" + JoinNames(primaryKeys) + ")";
  }
  sql += references + ")";
  // Built even when the caller wants no index, so an unusable index name refuses the table as
  // well.
  auto index = BuildCreateIndexStatement(kind, quote, table, columns, uniqueIndex, options);
  if (!index) return std::nullopt;
  return CreateTableStatements{std::move(sql), std::move(*index),
                               StatementReferenceChecks(table, base, perStatement)};
}

bool CreateTable(platform::OdbcConnection& connection, std::string_view table,
                 const std::vector<SqlColumnDef>& columns, int longestChar, bool createIndex,
                 bool uniqueIndex, bool reportErrors, TableDdlOptions options) {
  // Tested before the catalog is asked, so an own name that is not plain fails even if such a
  // table exists. Other names are tested only when the statements are built.
  if (options.ownNames && !CheckedTableName(table)) {
    if (reportErrors) ReportInvalidNames(connection, table);
    return false;
  }
  if (TableExists(connection, table)) {
    if (VerifyTableColumns(connection, reportErrors, table, columns)) return true;
    if (reportErrors)
      ReportDatabaseMessage(connection, platform::kIdsOutputTableMismatch, {std::string(table)});
    return false;
  }
  const DbmsKind kind = DetectDbms(connection);
  // If the driver reports no quote, names that are not plain are refused further on.
  const std::string quote = options.ownNames ? std::string() : GetIdentifierQuote(connection);
  const auto statements =
      BuildCreateTableStatements(kind, quote, table, columns, longestChar, uniqueIndex, options);
  if (!statements) {
    if (reportErrors) ReportInvalidNames(connection, table);
    return false;
  }
  if (!RunShowingStatement(connection, statements->createTable, reportErrors)) return false;
  // The checks need the table to exist, so they run after it. They are collected only for own
  // names, which passed CheckedTableName, so the DROP below can use the name unquoted. Its own
  // failure is ignored; the result is false either way.
  for (const std::string& check : statements->referenceChecks) {
    if (RunShowingStatement(connection, check, reportErrors)) continue;
    // A table that would not check its references is not left behind.
    (void)ExecuteSql(connection, "DROP TABLE " + std::string(table), false);
    return false;
  }
  // The result of the index statement is dropped on purpose: the table is usable without it, so
  // the call still returns true.
  if (createIndex && kind != DbmsKind::Oracle && kind != DbmsKind::Db2 && !statements->createIndex.empty())
    RunShowingStatement(connection, statements->createIndex, reportErrors); // the table stands
  return true;
}

// Does not look whether the table exists; a missing one shows up as a failing statement. Too many
// key columns are cut as for a new table.
bool CreateIndex(platform::OdbcConnection& connection, std::string_view table,
                 const std::vector<SqlColumnDef>& columns, bool unique, TableDdlOptions options) {
  const std::string quote = options.ownNames ? std::string() : GetIdentifierQuote(connection);
  const auto sql = BuildCreateIndexStatement(DetectDbms(connection), quote, table, columns, unique, options);
  if (!sql) {
    ReportInvalidNames(connection, table);
    return false;
  }
  // Empty text returns true before anything is sent to the driver.
  return sql->empty() || RunShowingStatement(connection, *sql, true);
}

} // namespace vantrel::data
