// Statements the SQLite driver compiles once. Internal to platform/odbc.
//
// Debian's ODBC driver for SQLite compiles a statement at SQLPrepare and keeps it between
// runs only when it takes the statement for a query, which it tells by the first word:
// SELECT, PRAGMA, EXPLAIN or WITH. Any other statement it compiles again from its text at
// every SQLExecute, so an INSERT run once per row is compiled once per row, which costs more
// than writing the row. SQLite accepts a common table expression before an INSERT, UPDATE,
// DELETE or REPLACE; written behind one that nothing reads, the statement writes what it
// wrote before and the driver compiles it once, resetting it between runs.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

// Whether the driver of that name (SQL_DRIVER_NAME) compiles only queries once.
bool DriverCompilesOnlyQueriesOnce(std::string_view driverName);

// The statement in the form that driver compiles once: an INSERT, UPDATE, DELETE or REPLACE
// with "?" markers behind an unused common table expression. Any other statement is
// returned as it is.
std::string CompiledOnceForm(std::string_view sql);

} // namespace vantrel::platform
