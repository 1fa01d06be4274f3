// Laying out SQL statements for display.
#pragma once

#include <string>

namespace vantrel::data {

// Evens out white space, writes the known keywords (SELECT, FROM, INNER JOIN, WHERE, AND,
// ORDER BY, GROUP BY, UNION, ASC, DESC, HAVING, UPPER, LOWER, AS) in upper case when they
// stand between blanks, starts a new line (CR LF and a blank) before each of them except AS,
// and breaks lines longer than 50 characters after a comma or blank. Quoted text ('...' or
// "...") is left as written; outside it only white space and the case of those keywords change.
std::string& FormatSqlText(std::string& statement);

} // namespace vantrel::data
