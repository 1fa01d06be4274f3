// Rows of one table inserted through bound values, several rows per statement where the
// database takes them: a statement of a full set of rows is prepared once and run again for
// every full set, the rest goes in one last statement. Used by the per-period exports, whose
// row counts make statement text and its parsing the largest cost.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;

// Whether the per-period exports put several rows into one INSERT: where the database takes
// them (SupportsMultiRowInsert), and on SQLite, whose driver prepares a statement again on
// every run, so that fewer, larger statements are what make the exports fast there.
bool UsesMultiRowInserts(DbmsKind kind, std::string_view dbmsVersion);

class ZeltRowWriter {
 public:
  // `head` is "INSERT INTO <table> (<columns>) VALUES "; every row has `columns` values.
  // `first`: a writer whose rows these refer to, flushed before each statement of these.
  ZeltRowWriter(CZeltDb& db, std::string head, std::size_t columns, bool multiRow,
                ZeltRowWriter* first = nullptr);
  ~ZeltRowWriter();
  ZeltRowWriter(const ZeltRowWriter&) = delete;
  ZeltRowWriter& operator=(const ZeltRowWriter&) = delete;

  // Appends one row (exactly `columns` values); runs the statement when a set is full. False
  // when a statement failed (reported) or may not run.
  bool Add(std::vector<platform::OdbcParam> row);
  // Runs the rows held; true when there were none.
  bool Flush();

 private:
  std::string Statement(std::size_t rows) const;
  bool Run();

  CZeltDb& db_;
  std::string head_;
  std::size_t columns_;
  std::size_t rowsPerStatement_;
  std::vector<platform::OdbcParam> pending_;
  std::unique_ptr<platform::OdbcStatement> full_;
  ZeltRowWriter* first_ = nullptr;
};

} // namespace vantrel::data
