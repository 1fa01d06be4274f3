// Catalog listing and table checks: which tables and views a database has, which columns a
// table has, whether a table carries every column a schema needs, and, for SQLite files,
// the tables and views the file lists and the query a view stands for.
//
// Table names given to the catalog calls are matched exactly: "_" and "%" are escaped in the
// search pattern and rows of other tables are dropped, so "Hist_1" never finds "HistX1".
// Names fold to upper case for Oracle and DB2 and to lower case for PostgreSQL, as those
// systems fold names that were written without quotes.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// One row of a table's column catalog (SQLColumns).
struct CColumnInfo {
  std::string tableQualifier;
  std::string tableOwner;
  std::string columnName;
  int dataType = 0; // ODBC SQL type code
  std::string typeName;
  std::int32_t precision = 0;
  std::int32_t length = 0;
  int scale = 0;
  int radix = 0;
  int nullable = 0; // 0: NOT NULL
  // The texts passed to the catalog call.
  std::string qualifierParam;
  std::string ownerParam;
  std::string tableNameParam;
  std::string columnNameParam;
};

// One row of the table catalog (SQLTables).
struct CTableInfo {
  std::string tableQualifier;
  std::string tableOwner;
  std::string tableName;
  std::string tableType; // TABLE, VIEW, ...
  std::string remarks;
  std::string qualifierParam;
  std::string ownerParam;
  std::string nameParam;
  std::string typeParam;
};

// The column catalog of one table as a forward-only recordset: set the filter texts, Open,
// then read the current row (the CColumnInfo base) until IsEOF.
class CColumns : public CColumnInfo {
 public:
  explicit CColumns(platform::OdbcConnection& connection) : connection_(connection) {}

  // Runs SQLColumns with the qualifier, owner and table-name texts (empty: no filter) and
  // moves to the first row. On failure shows "Warning - an error occurred in SQLColumns()
  // ..." when reportErrors is set, and returns false.
  bool Open(bool reportErrors);
  bool IsEOF() const { return eof_; }
  void MoveNext(); // throws platform::OdbcError when the driver fails mid-way
  void Close();

  std::string tableName; // the table name of the current row

 private:
  void ReadRow();

  platform::OdbcConnection& connection_;
  std::unique_ptr<platform::OdbcStatement> statement_;
  bool eof_ = true;
};

bool ListTableColumns(platform::OdbcConnection& connection, std::string_view table,
                      std::vector<CColumnInfo>& columns, bool reportErrors);
// The column names upper-cased, in catalog order / as a set.
bool GetTableColumnNames(platform::OdbcConnection& connection, std::string_view table,
                         std::vector<std::string>& names, bool reportErrors);
bool GetTableColumnNameSet(platform::OdbcConnection& connection, std::string_view table,
                           std::set<std::string>& names, bool reportErrors);
// A view counts as a table. Never shows a message.
bool TableExists(platform::OdbcConnection& connection, std::string_view table);
bool ColumnExists(platform::OdbcConnection& connection, std::string_view table, std::string_view column);
// One more than the largest n of the table's ItemId<n> columns; 0 when there are none.
int NextItemIdColumnNumber(platform::OdbcConnection& connection, std::string_view table);
// True when the table has every column of the list; otherwise the message names the table
// and the first missing column (shown when reportErrors is set).
bool VerifyTableColumns(platform::OdbcConnection& connection, bool reportErrors, std::string_view table,
                        const std::vector<SqlColumnDef>& columns);
bool HasAllExpectedColumns(const std::vector<CColumnInfo>& columns, const std::vector<std::string>& expected);
SqlColumnDef ColumnDefFromCatalog(const CColumnInfo& column);

// Every table and view; a catalog failure is always shown.
bool ListTablesAndViews(platform::OdbcConnection& connection, std::vector<CTableInfo>& tables);
// The tables and views the database offers: those named in its VTTABLES table (compared
// upper-cased on both sides), or all when it has no such table or it names nothing.
bool ListProjectTables(platform::OdbcConnection& connection, std::vector<CTableInfo>& tables);
// The tables (tables = true) or views of an SQLite file, from sqlite_master.
bool ListSqliteObjects(platform::OdbcConnection& connection, std::vector<std::string>& names, bool tables);
// The SELECT part of an SQLite view's definition; false when there is none.
bool GetSqliteViewQuery(platform::OdbcConnection& connection, std::string_view view, std::string& query);

// Letters, digits and underscores, not starting with a digit, at most 128 characters.
bool IsPlainSqlIdentifier(std::string_view name);
// The name as it can stand in a statement: a plain identifier as it is; a name found
// exactly in the catalog quoted with the driver's identifier quote; nullopt for any other.
std::optional<std::string> QuoteSqlIdentifier(platform::OdbcConnection& connection, std::string_view name);
// The driver's identifier quote (trimmed); empty when it has none or is not open.
std::string GetIdentifierQuote(platform::OdbcConnection& connection);
// A name that need not be in the catalog yet (a table to create, a column of one): a plain
// identifier as it is; any other name of at most 128 characters without control characters
// between the quotes, a quote inside doubled; nullopt when the name is empty, too long, holds
// a control character, or needs quotes and the quote is empty.
std::optional<std::string> QuoteIdentifierWith(std::string_view name, std::string_view quote);
std::optional<std::string> QuoteNewSqlIdentifier(platform::OdbcConnection& connection, std::string_view name);

} // namespace vantrel::data
