/*
 * Maps the system name that a driver reports to a DbmsKind and builds SQL text to suit that kind.
 * Wording that differs by system comes from a constant table read through Dialect, while the
 * version checks, the column types and the truncation form branch in code. Nothing is remembered
 * between calls, so the kind, and the version text where it matters, must be passed in each time.
 */
#include "app/data/odbc/sql_dialect.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "app/core/utilities/number_functions.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/temp_files/temp_files.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::data {

namespace codes = platform::odbc_codes;

namespace {

// What differs between the systems, one row per kind (indexed by the kind's number).
struct DialectRow {
  std::string_view integerFunction; // rounds an integer quotient in reporting views
  std::string_view nullFunction;    // the first argument unless NULL, else the second
  // The date-time literal, formatted with year, month, day, hour, minute and second; empty
  // where the date is written as its day number.
  const char* dateLiteral;
  std::string_view dateTimeType;
  std::string_view doubleType;
  std::string_view varCharType;
  // DROP INDEX with "{index}" and "{table}"; empty where the form is unknown.
  std::string_view dropIndex;
};

// The row order must follow the numbers of DbmsKind, since the kind is used directly as the index:
// PostgreSql is 6 and so reads the seventh row. A new kind needs its row at its own number and a
// larger array size.
constexpr std::array<DialectRow, 8> kDialects = {{
    // Other
    {"FLOOR", "COALESCE", "", "DATETIME", "FLOAT", "VARCHAR(240)", ""},
    // Access
    {"INT", "COALESCE", "", "DATETIME", "DOUBLE", "VARCHAR", "DROP INDEX {index} ON {table} "},
    // SQL Server
    {"FLOOR", "COALESCE", "CONVERT(DATETIME, '%04d-%02d-%02dT%02d:%02d:%02d.000', 126)", "DATETIME", "FLOAT",
     "VARCHAR(240)", "DROP INDEX {table}.{index} "},
    // Oracle
    {"FLOOR", "COALESCE", "TO_DATE('%04d%02d%02d%02d%02d%02d', 'YYYYMMDDHH24MISS')", "DATE", "FLOAT",
     "VARCHAR(240)", "DROP INDEX {index} "},
    // MySQL
    {"FLOOR", "COALESCE", "%04d%02d%02d%02d%02d%02d", "DATETIME", "DOUBLE", "VARCHAR(240)",
     "ALTER TABLE {table} DROP INDEX {index} "},
    // DB2
    {"FLOOR", "COALESCE", "", "TIMESTAMP", "FLOAT", "VARCHAR(240)", "DROP INDEX {index} "},
    // PostgreSQL
    {"FLOOR", "COALESCE", "TIMESTAMP '%04d-%02d-%02d %02d:%02d:%02d'", "TIMESTAMP", "FLOAT", "VARCHAR(240)",
     "DROP INDEX IF EXISTS {index} "},
    // SQLite: its integer division already gives whole numbers, which round keeps.
    {"round", "COALESCE", "datetime('%04d-%02d-%02d %02d:%02d:%02d')", "DATETIME", "FLOAT", "VARCHAR(240)",
     "DROP INDEX IF EXISTS {index} "},
}};

// A number outside the enum falls back to the row for Other. A negative one becomes a huge
// unsigned index and is caught by the same test.
const DialectRow& Dialect(DbmsKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kDialects.size() ? kDialects[index] : kDialects[0];
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty, as an empty one is
// found at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

} // namespace

// The containing tests allow for names with additions, such as "DB2/LINUXX8664", which gives Db2.
// The first two tests need the whole name, so a longer text around "ACCESS" does not count as
// Access.
DbmsKind DbmsKindFromName(std::string_view dbmsName) {
  const std::string name = platform::ToUpperText(dbmsName);
  const auto contains = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  if (name == "ACCESS") return DbmsKind::Access;
  if (name == "MICROSOFT SQL SERVER") return DbmsKind::SqlServer;
  if (contains("ORACLE")) return DbmsKind::Oracle;
  if (contains("MYSQL")) return DbmsKind::MySql;
  if (contains("DB2")) return DbmsKind::Db2;
  if (contains("POSTGRESQL")) return DbmsKind::PostgreSql;
  if (contains("SQLITE")) return DbmsKind::SQLite;
  return DbmsKind::Other;
}

std::string GetDbmsName(const platform::OdbcConnection& connection) {
  return connection.GetInfoText(codes::kInfoDbmsName, 99);
}

std::string GetDbmsVersion(const platform::OdbcConnection& connection) {
  return connection.GetInfoText(codes::kInfoDbmsVersion, 99);
}

DbmsKind DetectDbms(const platform::OdbcConnection& connection) {
  if (!connection.IsOpen()) return DbmsKind::Other;
  return DbmsKindFromName(GetDbmsName(connection));
}

namespace {

// The numbers of a version text split at ".", "," and blanks ("08.02.0000" gives 8, 2, 0).
std::vector<int> VersionNumbers(std::string_view text) {
  // Any character that is not a digit ends a number, letters included: "9.4beta2" gives 9, 4, 2. A
  // text without digits gives an empty list, which the version checks must test before they read
  // the first number.
  std::vector<int> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      long long value = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Capping after each digit keeps both the long long and the later cast to int in range,
        // however long the run of digits is: 99999999999 becomes 1000000000.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000);
        ++i;
      }
      numbers.push_back(static_cast<int>(value));
    } else {
      ++i;
    }
  }
  return numbers;
}

} // namespace

// An unreadable version counts as too old, so the caller gets the answer that works on every
// version. For PostgreSQL "08.02.0000" gives 8 and 2 and passes, while a bare "8" does not,
// because the minor number is unknown.
bool SupportsMultiRowInsert(DbmsKind kind, std::string_view dbmsVersion) {
  const std::vector<int> version = VersionNumbers(dbmsVersion);
  switch (kind) {
    case DbmsKind::MySql:
      return true;
    case DbmsKind::SqlServer:
      return !version.empty() && version[0] >= 10;
    case DbmsKind::PostgreSql:
      if (version.empty()) return false;
      if (version[0] > 8) return true;
      return version[0] == 8 && version.size() > 1 && version[1] >= 2;
    default:
      return false;
  }
}

bool SupportsArrayInsert(DbmsKind kind, std::string_view dbmsVersion) {
  if (kind != DbmsKind::PostgreSql) return false;
  const std::vector<int> version = VersionNumbers(dbmsVersion);
  if (version.empty()) return false;
  // The minor number counts only when the major one is exactly 9: "10.1" passes although 1 is
  // below 4.
  return version[0] > 9 || (version[0] == 9 && version.size() > 1 && version[1] >= 4);
}

bool TakesManyBoundValues(DbmsKind kind, std::string_view dbmsVersion) {
  if (kind != DbmsKind::SQLite) return false;
  const std::vector<int> version = VersionNumbers(dbmsVersion);
  if (version.empty()) return false;
  // Comparing numbers instead of text matters here: "3.4" would sort after "3.32" as text, but 4
  // is below 32, so it is refused.
  return version[0] > 3 || (version[0] == 3 && version.size() > 1 && version[1] >= 32);
}

// The length is used for CHAR alone; VARCHAR takes its fixed size from the dialect table. The
// column's own length field is not read here, so the caller must settle the default before the
// call.
std::string GetSqlColumnType(const SqlColumnDef& column, DbmsKind kind, int length) {
  switch (column.sqlType) {
    case codes::kSqlChar:
      return "CHAR(" + std::to_string(length) + ")";
    // Numeric and decimal columns may hold fractions: a copy keeps them as doubles, where
    // an INTEGER column would cut every value to a whole number.
    case codes::kSqlNumeric:
    case codes::kSqlDecimal:
      return std::string(Dialect(kind).doubleType);
    case codes::kSqlInteger:
    case codes::kSqlSmallInt:
    case codes::kSqlBigInt:
    case codes::kSqlTinyInt:
    case codes::kSqlBit: // booleans are kept as 0/1
      return "INTEGER";
    case codes::kSqlFloat:
    case codes::kSqlReal:
      return "REAL";
    case codes::kSqlDouble:
      return std::string(Dialect(kind).doubleType);
    case codes::kSqlDateTime:
    case codes::kSqlTypeDate:
    case codes::kSqlTypeTimestamp:
      return std::string(Dialect(kind).dateTimeType);
    case codes::kSqlTimestamp:
      return "TIMESTAMP";
    case codes::kSqlVarChar:
    case codes::kSqlWVarChar:
      return std::string(Dialect(kind).varCharType);
    case codes::kSqlLongVarChar:
    case codes::kSqlWLongVarChar:
    case kSqlTypeUnboundedText:
      return "TEXT";
    default:
      return {};
  }
}

std::string FormatSqlTrunc(DbmsKind kind, std::string_view expression) {
  const std::string x(expression);
  switch (kind) {
    case DbmsKind::Access:
      return "INT(" + x + ")";
    // For -2.5 the CAST gives -2, and -2.5 < -2 counts as 1, so the result is -3. For 2.5 and for
    // -3 the comparison gives 0 and the CAST stands. The expression appears three times in the
    // text, so it must give the same value each time it is evaluated.
    case DbmsKind::SQLite:
      // CAST truncates toward zero; one less for negative values with a fraction gives the
      // floor, as FLOOR does on the other systems.
      return "(CAST((" + x + ") AS INTEGER) - ((" + x + ") < CAST((" + x + ") AS INTEGER)))";
    default:
      return "FLOOR(" + x + ")";
  }
}

// The returned view points into the constant table and stays valid for the whole run.
std::string_view SqlIntegerFunction(DbmsKind kind) { return Dialect(kind).integerFunction; }

std::string_view SqlNullFunction(DbmsKind kind) { return Dialect(kind).nullFunction; }

// For SQL Server, table "Items" and index "ix" give "DROP INDEX Items.ix ", with the template's
// trailing blank kept. Other has an empty template, so the result is empty and must not be run as
// a statement.
std::string FormatDropIndexSql(DbmsKind kind, std::string_view table, std::string_view index) {
  std::string sql(Dialect(kind).dropIndex);
  ReplaceAll(sql, "{index}", index);
  ReplaceAll(sql, "{table}", table);
  return sql;
}

std::string FormatSqlDateLiteral(DbmsKind kind, const platform::OleDate& dateTime) {
  const auto fields = dateTime.Fields();
  if (!fields) return "NULL";
  const auto& f = *fields;
  const char* format = Dialect(kind).dateLiteral;
  // This test has to come before the formatting, which would give an empty literal for Other,
  // Access and DB2. They get the OLE day number instead, 36526.5 for noon on 1 January 2000.
  if (*format == '\0') return FormatNumberInvariant(dateTime.Value(), 10);
  // The longest literal, the SQL Server one, takes 49 characters with a four-digit year.
  char buffer[96];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format comes only from the dialect table. Each non-empty one must take exactly these six
  // integers in this order, and the compiler cannot check that here.
  std::snprintf(buffer, sizeof buffer, format, f.year, f.month, f.day, f.hour, f.minute, f.second);
#pragma GCC diagnostic pop
  return buffer;
}

// "Cost-Plan 'A'" becomes "Cost_Plan_A". Different titles can end in the same name, as "A-B" and
// "A B" both give "A_B". Characters not handled here pass through unchanged.
std::string MakeSqlTableName(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (c == '!' || c == '|' || c == '\'' || c == '"') continue;
    out += (c == '-' || c == ' ') ? '_' : c;
  }
  return out;
}

bool IsValidViewName(std::string_view name) {
  // The soft hyphen is two bytes in UTF-8, so it is searched as a sequence; in the character set
  // below, each byte would match on its own and refuse other letters that contain it.
  if (name.find("\xC2\xAD") != std::string_view::npos) return false; // soft hyphen
  if (name.find_first_of(" \\/.:*?\"<>|") != std::string_view::npos) return false;
  // Counts code points and not bytes, so 200 accented letters of two bytes each still fit.
  return platform::CountCodePoints(name) <= 255;
}

// The set has already sorted the values and dropped duplicates, so 3, 1, 3 gives "IN(1,3)". An
// empty set gives "IN()".
std::string FormatSqlInList(const std::set<int>& values) {
  std::string out = "IN(";
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it != values.begin()) out += ',';
    out += std::to_string(*it);
  }
  return out + ")";
}

// With the prefix "t", columns A and B give "t.A, t.B". No columns give an empty text.
std::string FormatColumnList(const std::vector<SqlColumnDef>& columns, std::string_view prefix) {
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ", ";
    if (!prefix.empty()) out.append(prefix).append(".");
    out += columns[i].name;
  }
  return out;
}

std::string ItemIdColumnName(int n) { return "ItemId" + std::to_string(n); }

// For callers that need no reason: the system error is dropped, and an empty path is the only sign
// of failure.
std::string MakeTempFilePath(std::string_view folder, std::string_view extension) {
  std::error_code error;
  return MakeTempFilePath(folder, extension, error);
}

std::string MakeTempFilePath(std::string_view folder, std::string_view extension, std::error_code& error) {
  const std::filesystem::path where =
      folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // On success the file already exists, and nothing here deletes it, so removing it is left to the
  // caller. The path is returned with forward slashes.
  const auto path = platform::CreateTempFile(where, "Temp", "x." + std::string(extension), error);
  return path ? path->generic_string() : std::string();
}

} // namespace vantrel::data
