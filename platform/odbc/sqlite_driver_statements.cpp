#include "platform/odbc/sqlite_driver_statements.h"

#include <array>
#include <cctype>

#include "platform/text/text_case.h"

namespace vantrel::platform {

namespace {

// The statement's first word, after leading white space; empty when it starts otherwise (a
// comment, a parenthesis).
std::string_view FirstWord(std::string_view sql) {
  std::size_t start = 0;
  while (start < sql.size() && std::isspace(static_cast<unsigned char>(sql[start])) != 0) ++start;
  std::size_t end = start;
  while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end])) != 0) ++end;
  return sql.substr(start, end - start);
}

bool WritesRows(std::string_view sql) {
  static constexpr std::array<std::string_view, 4> kWrites = {"INSERT", "UPDATE", "DELETE", "REPLACE"};
  const std::string_view word = FirstWord(sql);
  for (const std::string_view write : kWrites) {
    if (EqualsNoCase(word, write)) return true;
  }
  return false;
}

} // namespace

bool DriverCompilesOnlyQueriesOnce(std::string_view driverName) {
  // The driver's library is libsqlite3odbc.so (or a versioned name beside it).
  return FindNoCase(driverName, "sqlite3odbc") != std::string_view::npos;
}

std::string CompiledOnceForm(std::string_view sql) {
  if (!WritesRows(sql)) return std::string(sql);
  return "WITH vantrel_compiled_once(n) AS (SELECT 1) " + std::string(sql);
}

} // namespace vantrel::platform
