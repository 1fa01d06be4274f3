// Database results loaded into a CSheetTable, so that grids and workbook exports can show
// and write them: a free query (heading in row 1 from column 1) or a whole table (heading in
// row 0 from column 0).
//
// Values go in by kind: real numbers as double cells, integers as integer cells, texts as
// text cells, dates as date cells (SetDateTime); NULL, boolean and binary values leave their
// cell empty. Failures of the statement are shown by the query layer.
#pragma once

#include <string_view>

#include "app/data/sheet/sheet_table.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// Runs the user's statement and puts its result into the sheet: headings are the column
// names, each cut after its first point ("t.Name" gives "Name"). False for an empty
// statement or when it fails; a result without rows leaves the sheet unchanged. The
// statement may run queryTimeout seconds (0: no limit; below 0: the driver's default).
bool QueryToSheetTable(platform::OdbcConnection& connection, std::string_view statement,
                       app::CSheetTable& sheet, int decimals, int queryTimeout = -1);

// Puts the whole table into the sheet (real numbers with 8 decimals). False when the table
// name cannot be used, the catalog lists no column or the query fails.
bool TableToSheetTable(platform::OdbcConnection& connection, std::string_view table, app::CSheetTable& sheet);

} // namespace vantrel::data
