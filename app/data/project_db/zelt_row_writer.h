// Rows of one table inserted through bound values, several rows per statement where the
// database takes them: a statement of a full set of rows is prepared once and run again for
// every full set, the rest goes in one last statement. Where the database takes arrays
// (PostgreSQL), thousands of rows go in one statement as one bound array per column. Used by
// the per-period exports, whose row counts make statement text, its parsing and the round
// trips the largest cost.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/array_insert.h"
#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;

// Whether the per-period exports put several rows into one INSERT: where the database takes
// them (SupportsMultiRowInsert), and on SQLite, where each run through the driver manager
// and the driver costs its own calls and its own reset, whatever rows it carries, so that
// fewer, larger statements are what make the exports fast there.
bool UsesMultiRowInserts(DbmsKind kind, std::string_view dbmsVersion);

// How a writer puts its rows into statements.
enum class RowInsertForm {
  OneRow,   // one row of markers per statement
  MultiRow, // up to 100 rows of markers per statement
  ManyRows, // up to 400 rows of markers per statement, where a statement takes 32,766 values
  Arrays,   // one array per column, thousands of rows per statement
};
// The form of the per-period exports: arrays where the database takes them, else several
// rows per statement where UsesMultiRowInserts says so (many where TakesManyBoundValues
// does), else one.
RowInsertForm ChooseRowInsertForm(DbmsKind kind, std::string_view dbmsVersion);
// The same for the database the project database's connection reaches.
RowInsertForm ChooseRowInsertForm(CZeltDb& db);

class ZeltRowWriter {
 public:
  // Rows of every column of the table (its name as written into SQL), in the given form. A
  // table whose columns no array carries gets several rows per statement instead of arrays.
  ZeltRowWriter(CZeltDb& db, std::string_view table, const std::vector<SqlColumnDef>& columns,
                RowInsertForm form, ZeltRowWriter* first = nullptr);
  // `head` is "INSERT INTO <table> (<columns>) VALUES "; every row has `columns` values.
  // `first`: a writer whose rows these refer to, flushed before each statement of these.
  ZeltRowWriter(CZeltDb& db, std::string head, std::size_t columns, bool multiRow,
                ZeltRowWriter* first = nullptr);
  // Rows of every column of the table on a connection of its own, outside the project
  // database's transactions (an export batch written beside others): its statements run
  // whenever rows are ready.
  ZeltRowWriter(platform::OdbcConnection& connection, std::string_view table,
                const std::vector<SqlColumnDef>& columns, RowInsertForm form, ZeltRowWriter* first = nullptr);
  ~ZeltRowWriter();
  ZeltRowWriter(const ZeltRowWriter&) = delete;
  ZeltRowWriter& operator=(const ZeltRowWriter&) = delete;

  // Appends one row (exactly `columns` values); runs the statement when a set is full. False
  // when a statement failed (reported) or may not run.
  [[nodiscard]] bool Add(std::vector<platform::OdbcParam> row);
  // Runs the rows held; true when there were none.
  [[nodiscard]] bool Flush();

 private:
  // Rows of markers after `head` (the form's number per statement); no arrays. `db`: the
  // project database whose transaction state says whether statements may run; null for a
  // connection of its own.
  ZeltRowWriter(platform::OdbcConnection& connection, CZeltDb* db, std::string head, std::size_t columns,
                RowInsertForm form, ZeltRowWriter* first);
  // The table's head and, for arrays, its rows' element types.
  void UseTable(std::string_view table, const std::vector<SqlColumnDef>& columns, RowInsertForm form);
  bool CanRunStatements() const;

  std::string Statement(std::size_t rows) const;
  [[nodiscard]] bool Run();
  // Runs the rows held as arrays.
  [[nodiscard]] bool RunArrays();

  platform::OdbcConnection& connection_;
  CZeltDb* db_;
  std::string head_;
  std::size_t columns_;
  std::size_t rowsPerStatement_;
  std::vector<platform::OdbcParam> pending_;
  std::unique_ptr<platform::OdbcStatement> full_;
  ZeltRowWriter* first_ = nullptr;
  // The array form: the rows held, "INSERT INTO <table> (<columns>) " and its statement.
  std::optional<ArrayInsertRows> arrays_;
  std::string arrayHead_;
  std::unique_ptr<platform::OdbcStatement> arrayStatement_;
};

} // namespace vantrel::data
