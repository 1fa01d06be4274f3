// The input-table reader over an open ODBC connection (an ODBC or SQLite data source): the
// catalog says whether the table exists, the table is read into a sheet, and sorted mode
// collects the records from that sheet like any other source.
#pragma once

#include "app/data/data_manager/data_manager_host.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::app {

class OdbcInputTableReader : public InputTableReader {
 public:
  explicit OdbcInputTableReader(platform::OdbcConnection& connection) : connection_(connection) {}
  bool TableExists(const std::string& table) override;
  bool ReadTableIntoSheet(const std::string& table, CSheetTable& sheet) override;
  std::optional<bool> ReadInputRecords(const std::string&, InputRecordMap&, InputRecordMap&) override {
    return std::nullopt;
  }
  int NextItemIdColumnNumber(const std::string& table) override;

 private:
  platform::OdbcConnection& connection_;
};

} // namespace vantrel::app
