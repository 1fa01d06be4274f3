// What differs between database systems, and the small text builders that statements are
// made of: the system behind a connection, column type names, date literals, text escaping,
// the number-to-integer function, and name and list builders.
//
// Everything except DetectDbms, GetDbmsName, GetDbmsVersion and MakeTempFilePath is a pure
// function of its arguments and safe on any thread.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel::data {

// The database system of a connection.
enum class DbmsKind : int {
  Other = 0,
  Access = 1,
  SqlServer = 2,
  Oracle = 3,
  MySql = 4,
  Db2 = 5,
  PostgreSql = 6,
  SQLite = 7,
};

// The application's own type code for unbounded text.
inline constexpr int kSqlTypeUnboundedText = 10001;

// One column of a table to create, copy or verify.
struct SqlColumnDef {
  std::string name;       // as written into SQL
  std::string secondText; // not read by the database layer
  int length = 0;         // CHAR length; 0 or negative: the caller's default
  int sqlType = 0;        // ODBC type code, or kSqlTypeUnboundedText
  bool isKey = false;     // belongs to the table's index
  bool isPrimaryKey = false;
  bool notNull = false;
  std::string referencedTable; // foreign key to the same-named column of that table
  bool operator==(const SqlColumnDef&) const = default;
};

// The kind for a driver's SQL_DBMS_NAME (compared upper-cased; the first rule that holds:
// equal to ACCESS, equal to MICROSOFT SQL SERVER, then containing ORACLE, MYSQL, DB2,
// POSTGRESQL, SQLITE).
DbmsKind DbmsKindFromName(std::string_view dbmsName);
// The kind of an open connection; Other when it is not open.
DbmsKind DetectDbms(const platform::OdbcConnection& connection);
// SQL_DBMS_NAME and SQL_DBMS_VER (at most 99 characters); empty when not open.
std::string GetDbmsName(const platform::OdbcConnection& connection);
std::string GetDbmsVersion(const platform::OdbcConnection& connection);

// Whether one INSERT may carry several rows: MySQL always, SQL Server from version 10,
// PostgreSQL from 8.2; never any other kind.
bool SupportsMultiRowInsert(DbmsKind kind, std::string_view dbmsVersion);
// Whether rows may go in as one array value per column (INSERT ... SELECT unnest of each of
// several arrays): PostgreSQL from 9.4; never any other kind.
bool SupportsArrayInsert(DbmsKind kind, std::string_view dbmsVersion);
// Whether one statement may carry 32,766 bound values: SQLite from 3.32 (before, 999).
bool TakesManyBoundValues(DbmsKind kind, std::string_view dbmsVersion);

// The column type text for a column of the given SQL type in the kind's dialect (length is
// the CHAR length); empty for a type without a column type.
std::string GetSqlColumnType(const SqlColumnDef& column, DbmsKind kind, int length);

// The expression cut down to a whole number (the largest integer not above it), in the
// kind's dialect: INT(x) for Access, FLOOR(x) for the server systems, a CAST form for
// SQLite, which has no floor function of its own.
std::string FormatSqlTrunc(DbmsKind kind, std::string_view expression);

// The name of the function that rounds a number to a whole one in reporting views: INT for
// Access, round for SQLite and FLOOR for every other system. The views apply it to integer
// quotients (or whole numbers) only, where the three agree.
std::string_view SqlIntegerFunction(DbmsKind kind);

// The function that gives its first argument unless it is NULL, else its second: COALESCE,
// which every system knows (IFNULL is not understood by PostgreSQL).
std::string_view SqlNullFunction(DbmsKind kind);

// The statement that drops the table's index in the kind's dialect; empty for Other, whose
// form is unknown.
std::string FormatDropIndexSql(DbmsKind kind, std::string_view table, std::string_view index);

// The date-time as a literal of the kind's dialect; "NULL" when it is not valid.
std::string FormatSqlDateLiteral(DbmsKind kind, const platform::OleDate& dateTime);

// A table name made from a title: "!", "|", "'" and '"' removed, "-" and blanks made "_".
std::string MakeSqlTableName(std::string_view title);

// False for names with a soft hyphen, blank, backslash, slash, point, colon, asterisk,
// question mark, double quote, angle bracket or vertical bar, or longer than 255 characters.
bool IsValidViewName(std::string_view name);

// "IN(1,2,3)": the integers in ascending order.
std::string FormatSqlInList(const std::set<int>& values);

// The names separated by ", ", each preceded by "prefix." when the prefix is not empty.
std::string FormatColumnList(const std::vector<SqlColumnDef>& columns, std::string_view prefix);

// "ItemId<n>", the hierarchy level columns of the project's tables.
std::string ItemIdColumnName(int n);

// Creates a new empty file "Temp<random>x.<extension>" in the folder (the current folder
// when empty) and returns its path; empty when it cannot be created. The name is chosen
// and the file created in one step, so no other process can take the name in between.
std::string MakeTempFilePath(std::string_view folder, std::string_view extension);
// The same; `error` receives the system error when the file cannot be created.
std::string MakeTempFilePath(std::string_view folder, std::string_view extension, std::error_code& error);

} // namespace vantrel::data
