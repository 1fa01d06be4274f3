// The query report (report kind 10): the SQL text the project keeps is run against the
// project database and its result fills the report table, which is then finished like every
// report. A project file can come from anyone, so the text is held to one read-only query:
// one SELECT (or WITH ... SELECT) statement, run inside a transaction that is always rolled
// back (and, where the database offers it, a read-only one), with the project's query
// time-out and the sheet's row limit.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/data/sheet/sheet_table.h"

namespace vantrel::platform {
class OdbcCancelPoint;
class OdbcConnection;
} // namespace vantrel::platform

namespace vantrel {

class CScriptDoc;

inline constexpr int kViewKindQueryReport = 10;
// The longest query text accepted, in characters.
inline constexpr std::size_t kMaxQueryReportText = 65536;
// The most data rows the report table takes (the workbook's row limit less the heading).
inline constexpr std::size_t kMaxQueryReportRows = 1048575;

// Empty when the text is one SELECT or WITH ... SELECT statement (a trailing ";" allowed);
// else the reason it is refused.
std::string CheckQueryReportText(std::string_view sql);

// The open connection of the document's real project database; null when the project has
// none or it is not connected.
platform::OdbcConnection* ProjectDatabaseConnection(CScriptDoc& doc);

// Fills the table from the query; rows are mapped to items in rowItems when given. Refused
// and failed queries leave the table empty and say why in the document's messages. The
// table is finished for kind 10 in any case. Returns true.
bool RunQueryReport(CScriptDoc& doc, std::string_view sql, app::CSheetTable& table,
                    std::map<int, int>* rowItems);

// Tests the query as the report would run it, on the connection alone (so another thread may
// run it): the text checked, the statement run read-only and rolled back, and only its first
// row fetched, so a result of any size is tested without being loaded. The statement is armed
// at the cancel point while it runs. Empty when the database ran it; else the reason.
std::string TryQueryReport(platform::OdbcConnection& connection, bool sqlite, std::string_view sql,
                           platform::OdbcCancelPoint& cancel);

} // namespace vantrel
