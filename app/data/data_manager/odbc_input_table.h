// The input-table reader over an open ODBC connection (an ODBC or SQLite data source): the
// catalog says whether the table exists, the table is read into a sheet, and sorted mode
// collects the records from that sheet like any other source. A table in the project
// database's input layout (one row per series and period) is read series by series through
// the project database's reader instead, when the reader was given the document it needs.
#pragma once

#include "app/data/data_manager/data_manager_host.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {
class ZeltDbDocument;
}

namespace vantrel::app {

class OdbcInputTableReader : public InputTableReader {
 public:
  explicit OdbcInputTableReader(platform::OdbcConnection& connection,
                                const data::ZeltDbDocument* document = nullptr)
      : connection_(connection), document_(document) {}
  bool TableExists(const std::string& table) override;
  bool ReadTableIntoSheet(const std::string& table, CSheetTable& sheet) override;
  // The series of a table in the input layout; nullopt for any other table or without a
  // document.
  std::optional<bool> ReadInputRecords(const std::string& table, InputRecordMap& records,
                                       InputRecordMap& side) override;
  int NextItemIdColumnNumber(const std::string& table) override;

 private:
  platform::OdbcConnection& connection_;
  const data::ZeltDbDocument* document_ = nullptr;
};

} // namespace vantrel::app
