/*
 * Turns a title into a proposed table name and decides whether a name may be used for a new table.
 * The two steps are separate: SanitizeTableName only drops or swaps a few characters, so its
 * result must still go through IsValidNewTableName. That check joins the plain identifier rule
 * with IsReservedSqlWord, which looks the word up in the sorted list kReservedWords. Nothing here
 * talks to a database or keeps state; the list is a compile-time constant, so the answers do not
 * depend on the connection.
 */
#include "app/data/odbc/table_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/data/odbc/catalog.h"

namespace vantrel::data {
namespace {

// The words reserved by PostgreSQL (its "reserved" class) and those SQLite will not take as a
// bare table name, upper case and sorted for the binary search.
constexpr std::array<std::string_view, 107> kReservedWords{"ABORT",
                                                           "ALL",
                                                           "ALTER",
                                                           "ANALYSE",
                                                           "ANALYZE",
                                                           "AND",
                                                           "ANY",
                                                           "ARRAY",
                                                           "AS",
                                                           "ASC",
                                                           "ASYMMETRIC",
                                                           "AUTOINCREMENT",
                                                           "BETWEEN",
                                                           "BOTH",
                                                           "BY",
                                                           "CASE",
                                                           "CAST",
                                                           "CHECK",
                                                           "COLLATE",
                                                           "COLUMN",
                                                           "COMMIT",
                                                           "CONSTRAINT",
                                                           "CREATE",
                                                           "CROSS",
                                                           "CURRENT_CATALOG",
                                                           "CURRENT_DATE",
                                                           "CURRENT_ROLE",
                                                           "CURRENT_TIME",
                                                           "CURRENT_TIMESTAMP",
                                                           "CURRENT_USER",
                                                           "DEFAULT",
                                                           "DEFERRABLE",
                                                           "DELETE",
                                                           "DESC",
                                                           "DISTINCT",
                                                           "DO",
                                                           "DROP",
                                                           "ELSE",
                                                           "END",
                                                           "ESCAPE",
                                                           "EXCEPT",
                                                           "EXISTS",
                                                           "FALSE",
                                                           "FETCH",
                                                           "FOR",
                                                           "FOREIGN",
                                                           "FROM",
                                                           "FULL",
                                                           "GRANT",
                                                           "GROUP",
                                                           "HAVING",
                                                           "IN",
                                                           "INDEX",
                                                           "INITIALLY",
                                                           "INNER",
                                                           "INSERT",
                                                           "INTERSECT",
                                                           "INTO",
                                                           "IS",
                                                           "ISNULL",
                                                           "JOIN",
                                                           "LATERAL",
                                                           "LEADING",
                                                           "LEFT",
                                                           "LIKE",
                                                           "LIMIT",
                                                           "LOCALTIME",
                                                           "LOCALTIMESTAMP",
                                                           "NATURAL",
                                                           "NOT",
                                                           "NOTNULL",
                                                           "NULL",
                                                           "OFFSET",
                                                           "ON",
                                                           "ONLY",
                                                           "OR",
                                                           "ORDER",
                                                           "OUTER",
                                                           "PLACING",
                                                           "PRIMARY",
                                                           "REFERENCES",
                                                           "RETURNING",
                                                           "RIGHT",
                                                           "ROLLBACK",
                                                           "SELECT",
                                                           "SESSION_USER",
                                                           "SET",
                                                           "SOME",
                                                           "SYMMETRIC",
                                                           "TABLE",
                                                           "THEN",
                                                           "TO",
                                                           "TRAILING",
                                                           "TRANSACTION",
                                                           "TRUE",
                                                           "UNION",
                                                           "UNIQUE",
                                                           "UPDATE",
                                                           "USER",
                                                           "USING",
                                                           "VALUES",
                                                           "VARIADIC",
                                                           "VIEW",
                                                           "WHEN",
                                                           "WHERE",
                                                           "WINDOW",
                                                           "WITH"};

} // namespace

// Works character by character and leaves everything outside the handled set as it is. "Unit Sales
// - 'East'" becomes "Unit_Sales___East", as the blank, the hyphen and the next blank each give
// their own "_". An empty title, or one made only of dropped characters, gives an empty name.
// "2024 plan" becomes "2024_plan", which IsValidNewTableName refuses because it starts with a
// digit.
std::string SanitizeTableName(std::string_view title) {
  std::string name;
  for (const char c : title) {
    // These leave no mark behind, so the characters on both sides close up: "Q1|Q2" becomes
    // "Q1Q2".
    if (c == '!' || c == '|' || c == '\'' || c == '"') continue;
    // Both comparisons belong to the condition of the ?:, so one character is added for each one
    // kept. Tabs, dots and other punctuation pass through and are left for the validity check to
    // refuse.
    name += c == ' ' || c == '-' ? '_' : c;
  }
  return name;
}

// Finds whole words only: "Order" is reserved, while "orders" and "order_lines" are not. An empty
// word is not in the list, so it is not reserved either; the identifier check is what refuses an
// empty name.
bool IsReservedSqlWord(std::string_view word) {
  // The longest word in the list, CURRENT_TIMESTAMP, has 17 characters, so the limit loses no
  // match and spares copying a long input. It must grow if a word over 32 characters is ever
  // listed.
  if (word.size() > 32) return false;
  std::string upper(word);
  // The list is upper case, so "Select" has to become "SELECT" before the search. The parameter is
  // unsigned char because std::toupper is undefined for most negative values, which a plain char
  // can hold for bytes above 127, such as those of accented letters in UTF-8.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The search needs the list sorted by byte value, where "_" comes after the capital letters; a
  // word put in the wrong place could hide entries that are present. The array size must also
  // match the number of words: with too few, the empty views left at the end break the order.
  return std::binary_search(kReservedWords.begin(), kReservedWords.end(), std::string_view(upper));
}

bool IsValidNewTableName(std::string_view name) {
  // A name must pass both checks: "sales-2024" fails the first because of the hyphen, "table"
  // passes it but is refused as reserved, and "sales_2024" is accepted. The length limit has to
  // come from IsPlainSqlIdentifier, since IsReservedSqlWord answers false for long names.
  return IsPlainSqlIdentifier(name) && !IsReservedSqlWord(name);
}

} // namespace vantrel::data
