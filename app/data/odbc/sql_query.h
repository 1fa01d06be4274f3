// Whole query results held in memory, typed values, and the small operations every part of
// the program that speaks SQL goes through: open a connection, run a statement, read one
// value, count rows, drop tables and views, create views.
//
// Every operation that can fail takes a report-errors flag: when set, a failure is shown
// through the connection's prompt with the driver's own text (a full disk or the file size
// limit with the system's reason instead); when clear, only the result tells it. Values
// from outside go in as bound parameters ("?" markers), never as text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/odbc/odbc_connection.h"
#include "platform/time/ole_date.h"

namespace vantrel::data {

// The kind of a database value (the codes of the ODBC variant of the original framework).
enum class DbKind : std::uint8_t {
  Null = 0,
  Bool = 1,
  UChar = 2,
  Short = 3,
  Long = 4,
  Single = 5,
  Double = 6,
  Date = 7,
  String = 8,
  Binary = 9,
  AString = 10, // narrow text, UTF-8
  WString = 11, // wide text (held as UTF-8 inside the program)
};

// One database value. Which member holds the value depends on the kind: integer for Bool
// (0/1), UChar, Short and Long; real for Single and Double; date for Date; text for String,
// AString and WString; binary for Binary.
struct DbValue {
  DbKind kind = DbKind::Null;
  std::int64_t integer = 0;
  double real = 0.0;
  platform::OdbcTimestamp date{};
  std::string text;
  std::vector<unsigned char> binary;
};

// The value as text: integers "%d", Single "%.7g", Double "%.15g", booleans "0"/"1", dates
// in the user's "%c" form ("Invalid DateTime" when the timestamp is no calendar date), text
// as it is; NULL and binary values empty.
std::string FormatDbValue(const DbValue& value);
// Integers and booleans as they are, real numbers truncated toward zero, the leading integer
// of a text (0 when none); 0 for every other kind.
int DBVariantToInt(const DbValue& value);
// Numbers as they are, a date as its OLE date (whole seconds), the leading number of a text;
// 0 for every other kind and for a timestamp that is no calendar date.
double DBVariantToDouble(const DbValue& value);
// DBVariantToDouble as an OLE date, valid, or invalid for a timestamp that is no calendar
// date.
platform::OleDate DBVariantToOleDateTime(const DbValue& value);

// The result of one query, fetched whole in one forward-only pass. Text values are pooled:
// each distinct text is kept once and cells refer to it, which keeps results with many
// repeated labels small.
class SqlQuery {
 public:
  explicit SqlQuery(platform::OdbcConnection& connection) : connection_(connection) {}

  // Runs the statement (directly, no prepare step) with the values bound to its markers and
  // fetches every row. On a database error the rows fetched so far stay, the driver's text
  // is shown when reportErrors is set, and the result is false.
  [[nodiscard]] bool Execute(std::string_view sql, bool reportErrors,
                             const std::vector<platform::OdbcParam>& params = {});

  // The seconds each later Execute may run (0: no limit; below 0: the driver's default).
  void SetQueryTimeout(int seconds) { queryTimeout_ = seconds; }

  std::size_t RowCount() const { return rowCount_; }
  std::size_t ColumnCount() const { return fields_.size(); }
  const std::vector<platform::OdbcFieldInfo>& Fields() const { return fields_; }

  // The value of one cell; text cells give a WString value with a copy of the pooled text.
  // Indices outside the result throw std::out_of_range.
  DbValue GetValue(std::size_t row, std::size_t column) const;
  int GetInt(std::size_t row, std::size_t column) const { return DBVariantToInt(GetValue(row, column)); }
  double GetDouble(std::size_t row, std::size_t column) const {
    return DBVariantToDouble(GetValue(row, column));
  }
  // FormatDbValue of the cell, without building the value for text cells.
  std::string GetText(std::size_t row, std::size_t column) const;

  static std::string FormatValue(const DbValue& value) { return FormatDbValue(value); }

  // The number of distinct texts held.
  std::size_t TextPoolSize() const { return pool_.size(); }

  // Deletes every row; the pool and the column descriptions stay.
  void Clear();
  // Deletes the rows `drop` names (by their index before any is deleted); the others keep
  // their order. Returns how many went.
  std::size_t DropRows(const std::function<bool(std::size_t row)>& drop);

 private:
  // One cell in 16 bytes: texts, dates and binary values live in side tables.
  struct Cell {
    DbKind kind = DbKind::Null;
    union {
      std::int64_t integer;
      double real;
      std::uint32_t index; // into the pool, the dates or the binaries
    };
    Cell() : integer(0) {}
  };

  const Cell& CellAt(std::size_t row, std::size_t column) const; // throws std::out_of_range
  void FetchRows(platform::OdbcStatement& statement);
  Cell ReadCell(platform::OdbcStatement& statement, int column, int sqlType);
  std::uint32_t PoolText(std::string&& text);

  platform::OdbcConnection& connection_;
  int queryTimeout_ = -1;
  std::vector<platform::OdbcFieldInfo> fields_;
  std::vector<Cell> cells_; // row-major
  std::size_t rowCount_ = 0;
  std::vector<std::string> pool_;
  std::unordered_map<std::string, std::uint32_t> poolIndex_;
  std::vector<platform::OdbcTimestamp> dates_;
  std::vector<std::vector<unsigned char>> binaries_;
};

// One long-text cell of the current row, read in pieces of at most 2,047 characters; the
// text is empty for NULL. False when the read fails.
bool ReadLongTextColumn(platform::OdbcStatement& statement, int column, std::string& text);

// Opens the connection without any prompt: a leading "ODBC;" (any case) is dropped and a
// driver named by its Windows name is replaced by the installed driver that stands for it.
// Failures are silent; the caller tests connection.IsOpen().
platform::OdbcConnection& OpenDatabaseConnection(platform::OdbcConnection& connection,
                                                 std::string_view connectString);

[[nodiscard]] bool ExecuteSql(platform::OdbcConnection& connection, std::string_view sql, bool reportErrors,
                              const std::vector<platform::OdbcParam>& params = {});
// The same through the statement the connection keeps prepared for the text
// (OdbcConnection::ExecutePrepared), for statements run again and again with other values.
[[nodiscard]] bool ExecutePreparedSql(platform::OdbcConnection& connection, std::string_view sql,
                                      bool reportErrors, const std::vector<platform::OdbcParam>& params);

// The first field of the first row; false when the query fails or returns no row.
bool QueryScalar(platform::OdbcConnection& connection, std::string_view sql, DbValue& value,
                 const std::vector<platform::OdbcParam>& params = {});
int QueryIntValue(platform::OdbcConnection& connection, std::string_view sql,
                  const std::vector<platform::OdbcParam>& params = {});
std::string QueryTextValue(platform::OdbcConnection& connection, std::string_view sql,
                           const std::vector<platform::OdbcParam>& params = {});

// Table and view operations. Names must be plain identifiers (letters, digits, underscore)
// or exact names from the database's catalog (then quoted); any other name is refused.
int CountTableRows(platform::OdbcConnection& connection, std::string_view table);
[[nodiscard]] bool DropTable(platform::OdbcConnection& connection, std::string_view table, bool reportErrors);
[[nodiscard]] bool DropView(platform::OdbcConnection& connection, std::string_view view);
// The select statement is the program's own SQL text.
[[nodiscard]] bool CreateView(platform::OdbcConnection& connection, std::string_view view,
                              std::string_view selectStatement);

// Shows the text through the connection's prompt as an error.
void ReportDatabaseError(const platform::OdbcConnection& connection, const std::string& text);
// Shows a failed statement's error: the driver's text, after the statement when one is
// given; a write the database file could not take for lack of space or past the file size
// limit as the file and the system's reason alone (database_write_failures.h).
void ReportDatabaseError(const platform::OdbcConnection& connection, const platform::OdbcError& error,
                         std::string_view statement = {});
// Shows the error only when it is such a write failure, for callers that otherwise let the
// result alone tell a failure; true when it was one.
bool ReportDatabaseWriteFailure(const platform::OdbcConnection& connection, const platform::OdbcError& error);
// The string-table text of the id with each "%s" and "%d", in order, replaced by the next
// argument ("%%" stands for "%"); a marker without an argument left becomes empty.
std::string FormatResourceMessage(int stringId, const std::vector<std::string>& arguments);
// Shows that text through the connection's prompt as an error.
void ReportDatabaseMessage(const platform::OdbcConnection& connection, int stringId,
                           const std::vector<std::string>& arguments);

} // namespace vantrel::data
