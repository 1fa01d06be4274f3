// Creating tables and their index from a column list, and checking existing ones.
//
// A table gets its columns, then one table-level primary key over its key columns
// ("PK_<table>") and one foreign key per referencing column ("FK_<table>_<column>"), the same
// form on every database system, so constraint names stay unique in a schema. Its one index
// "IDX_<table>" lists the indexed columns in table order, unique when asked and when the
// system's limit of index columns allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// The CHAR width used when the project gives none (its setting's default).
inline constexpr int kDefaultMaxAttrLen = 150;

// The table name as it may stand in a statement: a plain identifier, or names of plain
// identifiers joined by "." (schema.table); nullopt for anything else.
std::optional<std::string> CheckedTableName(std::string_view name);

// The name that constraint and index names are made from: "." replaced by "_".
std::string ConstraintBaseName(std::string_view table);

// The CREATE TABLE statement (the name already checked). CHAR columns take their width when
// it lies between 1 and the maximum attribute length, else that length.
std::string BuildCreateTableStatement(DbmsKind kind, std::string_view table,
                                      const std::vector<SqlColumnDef>& columns, int maxAttrLen);
// The CREATE INDEX statement; empty when no column is indexed. On PostgreSQL and SQLite the
// statement leaves an existing index alone (IF NOT EXISTS).
std::string BuildCreateIndexStatement(DbmsKind kind, std::string_view table,
                                      const std::vector<SqlColumnDef>& columns, bool unique);

// Creates the table, or checks an existing one (every column present). A new table gets its
// index when createIndex is set (never on Oracle and DB2); a failing index statement after a
// created table is shown but does not fail. A failing CREATE shows the statement and the
// driver's message. An existing table that lacks a column gives false with the missing
// column (32914) and 32859, when showMessages is set.
bool BuildCreateTableSql(platform::OdbcConnection& connection, std::string_view table,
                         const std::vector<SqlColumnDef>& columns, int maxAttrLen, bool createIndex,
                         bool uniqueIndex, bool showMessages);

// Creates the index of an existing table, whatever the system; a failure shows the
// statement and the driver's message.
bool CreateTableIndex(platform::OdbcConnection& connection, std::string_view table,
                      const std::vector<SqlColumnDef>& columns, bool unique);

} // namespace vantrel::data
