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

// What ends the quoted text, quoted name or comment that starts at `at`; empty where none
// starts there.
std::string_view ClosingOf(std::string_view sql, std::size_t at) {
  const std::string_view rest = sql.substr(at);
  if (rest.starts_with('\'')) return "'";
  if (rest.starts_with('"')) return "\"";
  if (rest.starts_with('`')) return "`";
  if (rest.starts_with('[')) return "]";
  if (rest.starts_with("--")) return "\n";
  if (rest.starts_with("/*")) return "*/";
  return {};
}

// Whether the statement has a "?" marker outside its quoted texts, quoted names and comments.
// In its step mode the driver starts a statement it takes for a query and that has no
// markers at SQLExecute but runs it only at the first fetch, which a write never has: such
// a write keeps its own form. (A doubled quote inside a quoted text ends the text and opens
// the next one at once, which comes to the same.)
bool HasMarkers(std::string_view sql) {
  for (std::size_t at = 0; at < sql.size(); ++at) {
    if (sql[at] == '?') return true;
    const std::string_view closing = ClosingOf(sql, at);
    if (closing.empty()) continue;
    // Past the opening: one character, or the two of "/*", whose star cannot close it.
    const std::size_t end = sql.find(closing, at + (closing == "*/" ? 2 : 1));
    if (end == std::string_view::npos) return false;
    at = end + closing.size() - 1;
  }
  return false;
}

} // namespace

bool DriverCompilesOnlyQueriesOnce(std::string_view driverName) {
  // The driver's library is libsqlite3odbc.so (or a versioned name beside it).
  return FindNoCase(driverName, "sqlite3odbc") != std::string_view::npos;
}

std::string CompiledOnceForm(std::string_view sql) {
  if (!WritesRows(sql) || !HasMarkers(sql)) return std::string(sql);
  return "WITH vantrel_compiled_once(n) AS (SELECT 1) " + std::string(sql);
}

} // namespace vantrel::platform
