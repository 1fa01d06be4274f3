// Creating tables with their keys and index from column definitions in the dialect of the
// connection's database system, and checking existing ones.
//
// A table gets its columns, then one table-level primary key over its primary-key columns
// ("PK_<table>") and one foreign key per referencing column ("FK_<table>_<column>"), the same
// form on every system, so constraint names stay unique in a schema (names made from column
// names would collide between tables sharing a key column). Its one index "IDX_<table>" lists
// the key columns in table order, unique when asked and when the system's limit of index
// columns allows. A "." in the table name becomes "_" in these names. A table filled in bulk
// may have its references checked once per statement instead (TableDdlOptions).
//
// Names reach the statements in one of two ways (TableDdlOptions): the project's own tables
// use plain identifiers written without quotes (so PostgreSQL folds them to lower case, as
// every other statement of the project expects); tables named from files and catalogs are
// quoted with the driver's identifier quote where they need it. Any other name refuses the
// statement, so no name can change what a statement does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// The CHAR width used when the caller gives none (the project setting's default).
inline constexpr int kDefaultMaxAttrLen = 150;

// Where the two kinds of callers differ.
struct TableDdlOptions {
  // The project's own names: plain identifiers (a table may be schema.table), never quoted.
  // Otherwise a name that is not plain is quoted with the driver's identifier quote.
  bool ownNames = false;
  // On PostgreSQL and SQLite the index statement leaves an existing index alone
  // (IF NOT EXISTS); otherwise an existing index makes it fail.
  bool keepExistingIndex = false;
  // For own tables filled in bulk: on PostgreSQL the references are checked once per
  // statement by triggers (statement_references.h) instead of by FOREIGN KEY constraints,
  // which the server checks row by row. Other systems keep the constraints.
  bool referencesPerStatement = false;
};
// The project database's tables.
inline constexpr TableDdlOptions kOwnTableDdl{true, true};
// The project database's tables that take their rows in bulk.
inline constexpr TableDdlOptions kOwnBulkTableDdl{true, true, true};

// The most columns the index of one table may have on the system.
int MaxIndexColumns(DbmsKind kind);

// The table name as it may stand in a statement: a plain identifier, or names of plain
// identifiers joined by "." (schema.table); nullopt for anything else.
std::optional<std::string> CheckedTableName(std::string_view name);

// The statements of a new table; createIndex is empty when no column is indexed.
struct CreateTableStatements {
  std::string createTable;
  std::string createIndex;
  // Run after createTable: the triggers that check the references once per statement.
  std::vector<std::string> referenceChecks;
};

// The statements for the system. `quote` is the driver's identifier quote (unused for own
// names). CHAR columns take their own length when it lies between 1 and longestChar, else
// longestChar (kDefaultMaxAttrLen when that is below 1). Nullopt when a table, column,
// referenced-table or constraint name cannot be used.
std::optional<CreateTableStatements> BuildCreateTableStatements(DbmsKind kind, std::string_view quote,
                                                                std::string_view table,
                                                                const std::vector<SqlColumnDef>& columns,
                                                                int longestChar, bool uniqueIndex,
                                                                TableDdlOptions options = {});
// The index statement alone (empty when no column is indexed); nullopt as above.
std::optional<std::string> BuildCreateIndexStatement(DbmsKind kind, std::string_view quote,
                                                     std::string_view table,
                                                     const std::vector<SqlColumnDef>& columns, bool unique,
                                                     TableDdlOptions options = {});

// Creates the table, or checks an existing one: true when the table exists afterwards with
// every column of the list. An existing table missing any of them is left alone and refused
// (the missing column and string 32859 are shown when reportErrors is set). A new table gets
// its index when createIndex is set (never on Oracle and DB2); a failing index statement
// after a created table is shown but does not fail. Unusable names and failing statements
// (shown with the statement and the driver's text) are reported when reportErrors is set.
[[nodiscard]] bool CreateTable(platform::OdbcConnection& connection, std::string_view table,
                               const std::vector<SqlColumnDef>& columns, int longestChar, bool createIndex,
                               bool uniqueIndex, bool reportErrors, TableDdlOptions options = {});
// Creates the index of an existing table, whatever the system; true when no column is
// indexed. A failure is always shown with the statement and the driver's text.
[[nodiscard]] bool CreateIndex(platform::OdbcConnection& connection, std::string_view table,
                               const std::vector<SqlColumnDef>& columns, bool unique,
                               TableDdlOptions options = {});

// The project database's forms of the two (own names, an existing index kept; `bulk` for a
// table that takes its rows in bulk).
inline bool BuildCreateTableSql(platform::OdbcConnection& connection, std::string_view table,
                                const std::vector<SqlColumnDef>& columns, int maxAttrLen, bool createIndex,
                                bool uniqueIndex, bool showMessages, bool bulk = false) {
  return CreateTable(connection, table, columns, maxAttrLen, createIndex, uniqueIndex, showMessages,
                     bulk ? kOwnBulkTableDdl : kOwnTableDdl);
}
inline bool CreateTableIndex(platform::OdbcConnection& connection, std::string_view table,
                             const std::vector<SqlColumnDef>& columns, bool unique) {
  return CreateIndex(connection, table, columns, unique, kOwnTableDdl);
}

} // namespace vantrel::data
