// Names of the tables and views the program creates in a database from what the planner
// types or a batch run gives: the proposal made from a title and the check a name must pass.
// A name goes into CREATE, INSERT, DROP and CREATE VIEW statements, so only plain
// identifiers pass, and none that a database reads as a keyword of its statements.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::data {

// The title as a proposed table name: "!", "|", single and double quotes removed, blanks and
// "-" turned into "_". The proposal still has to pass IsValidNewTableName.
std::string SanitizeTableName(std::string_view title);

// Whether the word (any case) is a keyword that SQLite or PostgreSQL refuses or misreads as a
// bare table name ("select", "order", "table", ...).
bool IsReservedSqlWord(std::string_view word);

// A letter or "_", then letters, digits and "_", at most 128 characters, and no reserved word.
bool IsValidNewTableName(std::string_view name);

} // namespace vantrel::data
