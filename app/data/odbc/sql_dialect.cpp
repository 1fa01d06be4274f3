#include "app/data/odbc/sql_dialect.h"

#include <cstdio>
#include <filesystem>

#include "app/core/utilities/number_functions.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/temp_files/temp_files.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::data {

namespace codes = platform::odbc_codes;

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
  std::vector<int> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      long long value = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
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

std::string GetSqlColumnType(const SqlColumnDef& column, DbmsKind kind, int length) {
  switch (column.sqlType) {
    case codes::kSqlChar:
      return "CHAR(" + std::to_string(length) + ")";
    // Numeric and decimal columns may hold fractions: a copy keeps them as doubles, where
    // an INTEGER column would cut every value to a whole number.
    case codes::kSqlNumeric:
    case codes::kSqlDecimal:
      return kind == DbmsKind::Access || kind == DbmsKind::MySql ? "DOUBLE" : "FLOAT";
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
      return kind == DbmsKind::Access || kind == DbmsKind::MySql ? "DOUBLE" : "FLOAT";
    case codes::kSqlDateTime:
    case codes::kSqlTypeDate:
    case codes::kSqlTypeTimestamp:
      if (kind == DbmsKind::Oracle) return "DATE";
      if (kind == DbmsKind::Db2 || kind == DbmsKind::PostgreSql) return "TIMESTAMP";
      return "DATETIME";
    case codes::kSqlTimestamp:
      return "TIMESTAMP";
    case codes::kSqlVarChar:
    case codes::kSqlWVarChar:
      return kind == DbmsKind::Access ? "VARCHAR" : "VARCHAR(240)";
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
    case DbmsKind::SQLite:
      // CAST truncates toward zero; one less for negative values with a fraction gives the
      // floor, as FLOOR does on the other systems.
      return "(CAST((" + x + ") AS INTEGER) - ((" + x + ") < CAST((" + x + ") AS INTEGER)))";
    default:
      return "FLOOR(" + x + ")";
  }
}

std::string_view SqlIntegerFunction(DbmsKind kind) {
  switch (kind) {
    case DbmsKind::Access:
      return "INT";
    case DbmsKind::SQLite:
      return "round";
    default:
      return "FLOOR";
  }
}

std::string FormatSqlDateLiteral(DbmsKind kind, const platform::OleDate& dateTime) {
  const auto fields = dateTime.Fields();
  if (!fields) return "NULL";
  const auto& f = *fields;
  char buffer[96];
  switch (kind) {
    case DbmsKind::SqlServer:
      std::snprintf(buffer, sizeof buffer, "CONVERT(DATETIME, '%04d-%02d-%02dT%02d:%02d:%02d.000', 126)",
                    f.year, f.month, f.day, f.hour, f.minute, f.second);
      break;
    case DbmsKind::Oracle:
      std::snprintf(buffer, sizeof buffer, "TO_DATE('%04d%02d%02d%02d%02d%02d', 'YYYYMMDDHH24MISS')", f.year,
                    f.month, f.day, f.hour, f.minute, f.second);
      break;
    case DbmsKind::MySql:
      std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", f.year, f.month, f.day, f.hour,
                    f.minute, f.second);
      break;
    case DbmsKind::PostgreSql:
      std::snprintf(buffer, sizeof buffer, "TIMESTAMP '%04d-%02d-%02d %02d:%02d:%02d'", f.year, f.month,
                    f.day, f.hour, f.minute, f.second);
      break;
    case DbmsKind::SQLite:
      std::snprintf(buffer, sizeof buffer, "datetime('%04d-%02d-%02d %02d:%02d:%02d')", f.year, f.month,
                    f.day, f.hour, f.minute, f.second);
      break;
    default:
      return FormatNumberInvariant(dateTime.Value(), 10);
  }
  return buffer;
}

std::string EscapeSqlText(DbmsKind kind, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\'') out += '\'';
    if (c == '\\' && kind == DbmsKind::MySql) out += '\\';
    out += c;
  }
  return out;
}

std::string MakeSqlTableName(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (c == '!' || c == '|' || c == '\'' || c == '"') continue;
    out += (c == '-' || c == ' ') ? '_' : c;
  }
  return out;
}

bool IsValidViewName(std::string_view name) {
  if (name.find("\xC2\xAD") != std::string_view::npos) return false; // soft hyphen
  if (name.find_first_of(" \\/.:*?\"<>|") != std::string_view::npos) return false;
  return platform::CountCodePoints(name) <= 255;
}

std::string FormatSqlInList(const std::set<int>& values) {
  std::string out = "IN(";
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it != values.begin()) out += ',';
    out += std::to_string(*it);
  }
  return out + ")";
}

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

std::string MakeTempFilePath(std::string_view folder, std::string_view extension) {
  const std::filesystem::path where =
      folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  const auto path = platform::CreateTempFile(where, "Temp", "x." + std::string(extension));
  return path ? path->generic_string() : std::string();
}

} // namespace vantrel::data
