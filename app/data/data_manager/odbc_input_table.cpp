/*
 * Serves input tables by handing the borrowed connection to the catalog, sheet and project
 * database helpers. Only the record reader makes a choice of its own: it looks at the table's
 * column names first and leaves the table to the caller unless they fit the input layout.
 */
#include "app/data/data_manager/odbc_input_table.h"

#include <set>

#include "app/data/odbc/catalog.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/tables/query_to_sheet.h"

namespace vantrel::app {

namespace {

// Whether the table has the columns of the input layout after its level columns.
bool HasInputLayout(platform::OdbcConnection& connection, const std::string& table) {
  std::set<std::string> names;
  if (!data::GetTableColumnNameSet(connection, table, names, false)) return false;
  for (const char* column : {"DESCRIPTION", "HIST_YEAR", "HIST_PERIOD", "PPY", "PPC", "HIST_VALUE"}) {
    if (names.count(column) == 0) return false;
  }
  // One level column is enough; further ones are not checked here.
  return names.count("ITEMID0") > 0;
}

} // namespace

bool OdbcInputTableReader::TableExists(const std::string& table) {
  // A closed connection answers false without a catalog query.
  return connection_.IsOpen() && data::TableExists(connection_, table);
}

bool OdbcInputTableReader::ReadTableIntoSheet(const std::string& table, CSheetTable& sheet) {
  return data::TableToSheetTable(connection_, table, sheet);
}

std::optional<bool> OdbcInputTableReader::ReadInputRecords(const std::string& table, InputRecordMap& records,
                                                           InputRecordMap& /*side*/) {
  // nullopt means the table was not read this way, whereas false is a result of the series read
  // itself.
  if (document_ == nullptr || !HasInputLayout(connection_, table)) return std::nullopt;
  data::CZeltDb db(document_, &connection_);
  db.ReadDbmsInfo();
  // Filled by the call but dropped on return; callers receive only the records.
  data::ZeltInputReads::HelperSeriesMap helpers;
  return db.InputReads().ReadInputSeries(1, table, records, helpers);
}

int OdbcInputTableReader::NextItemIdColumnNumber(const std::string& table) {
  return data::NextItemIdColumnNumber(connection_, table);
}

} // namespace vantrel::app
