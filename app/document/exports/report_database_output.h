// Report data that leaves the program as database tables: the numeric output into a table of
// the output database (an ODBC data source, data mode 13, or an SQLite file, data mode 18)
// and the query report's tables copied into the output database or saved as workbooks
// (command 2656, the batch switch /QUERY).
//
// Table names reach CREATE, INSERT and DROP statements, so a name must be a plain identifier
// that is no SQL keyword (data::IsValidNewTableName); the project's own "ZELT_" tables are
// never output tables. A refused name is asked again outside a batch run; a batch run cannot
// ask, so it fails the run. Every failure of a batch run sets the run's failure flag.
//
// The output connect string may carry a password only in memory: the project file leaves it
// out, and a batch run takes it from the environment variable VANTREL_OUTPUT_DB_PASSWORD.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// The environment variable a batch run reads the output database's password from.
inline constexpr const char* kOutputDbPasswordVariable = "VANTREL_OUTPUT_DB_PASSWORD";

// The width warnings of the items' key columns (the level columns and the description):
// for each column, in name order, whose longest text is longer than its positive width
// (ColsDescription for the description, ColsAttributes for the others), the warning and the
// line with that text.
std::vector<std::string> OutputWidthWarnings(const CScriptDoc& doc, const std::vector<int>& items);

// The connect string of the output database: the stored one, except in data mode 18 without
// one: a new SQLite file. Outside a batch run the user chooses it and the project keeps its
// connect string; a batch run takes the dialog's default answer, <output folder>/
// <defaultName>.db, for this run only (the project keeps what the planner chose). nullopt
// when cancelled (result 0) or no SQLite driver is installed (result 1, told).
std::optional<std::string> OutputConnectString(CScriptDoc& doc, const std::string& defaultName, int& result);

// The numeric output of the items into a table of the output database (ReportDataMode 13 or
// 18). `defaultName` names a new SQLite file (in the output folder; outside a batch run the
// user chooses it). 0 written or cancelled by the user, 1 failed (a batch run then fails).
int ExportNumericOutputToDatabase(CScriptDoc& doc, const std::vector<int>& items,
                                  const std::string& defaultName, bool exportFlag);

// The numeric output channel of the output database: the items into the table, which must
// pass the table-name check. 0 written, 1 not written.
int WriteReportOdbc(CScriptDoc& doc, const std::vector<int>& items, const std::string& tableName);
// The same into the database of the connect string.
int WriteReportOdbc(CScriptDoc& doc, const std::vector<int>& items, const std::string& tableName,
                    const std::string& connect);

// The tables of QueryReportTables, in name order: with QueryReportDataMode 13 copied into the
// output database under their names (replaced when DropOutputTable is on), otherwise each
// read from the project database and saved as a workbook named after it in the output
// folder. False when the output database could not be opened or any table was not written
// (a table the project database no longer has is named in the messages).
[[nodiscard]] bool ExportTableToDatabase(CScriptDoc& doc);

// Command 2656: ExportTableToDatabase, a failure failing a batch run.
bool OnExportQueryTables(CScriptDoc& doc);

} // namespace vantrel
