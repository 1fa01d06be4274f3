#include "app/data/data_manager/odbc_input_table.h"

#include "app/data/odbc/catalog.h"
#include "app/data/tables/query_to_sheet.h"

namespace vantrel::app {

bool OdbcInputTableReader::TableExists(const std::string& table) {
  return connection_.IsOpen() && data::TableExists(connection_, table);
}

bool OdbcInputTableReader::ReadTableIntoSheet(const std::string& table, CSheetTable& sheet) {
  return data::TableToSheetTable(connection_, table, sheet);
}

int OdbcInputTableReader::NextItemIdColumnNumber(const std::string& table) {
  return data::NextItemIdColumnNumber(connection_, table);
}

} // namespace vantrel::app
