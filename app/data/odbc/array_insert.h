// Rows of one table gathered as one array value per column, for an INSERT that unnests the
// arrays: "INSERT INTO t (a, b) SELECT unnest(CAST(? AS BIGINT[])), unnest(CAST(? AS TEXT[]))".
// Thousands of rows then go in one statement with one bound value per column, where a
// statement of row markers carries a hundred at most and the server parses, plans and
// answers each one. Every value stays bound: the arrays are the parameters' text, never part
// of the statement.
//
// Each column's array has one element type, chosen from the column's type so that the server
// converts the elements exactly as it converts a bound value of a row statement: whole
// numbers as BIGINT, every floating or fixed-point column as DOUBLE PRECISION (the exact
// double, then the column's own conversion), text as TEXT (the column's length rule then
// applies on insert). Values whose kind such an array cannot carry unchanged (dates, a
// fraction for a whole-number column, a number for a text column) are refused by Accepts, so
// the caller writes that row another way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

// The element type of one column's array.
enum class ArrayElement { WholeNumber, Number, Text };

class ArrayInsertRows {
 public:
  // The element types for the columns; nullopt when a column has a type no array here
  // carries (dates, binary data).
  static std::optional<ArrayInsertRows> ForColumns(const std::vector<SqlColumnDef>& columns);

  // Whether the row (one value per column) can be held without changing any value.
  bool Accepts(const std::vector<platform::OdbcParam>& row) const;
  // Appends a row that Accepts.
  void Add(const std::vector<platform::OdbcParam>& row);
  std::size_t RowCount() const { return rows_; }
  // The bytes of array text held, over all columns.
  std::size_t TextSize() const;

  // The part after "INSERT INTO <table> (<columns>) ": "SELECT unnest(...), ..." with one
  // marker per column.
  std::string SelectText() const;
  // One array text per column for the markers of SelectText, and no rows held afterwards.
  std::vector<platform::OdbcParam> TakeArrays();

 private:
  explicit ArrayInsertRows(std::vector<ArrayElement> elements);

  std::vector<ArrayElement> elements_;
  std::vector<std::string> arrays_; // each "{" and the elements so far, the closing brace left out
  std::size_t rows_ = 0;
};

// One value as an element of a PostgreSQL array literal: NULL, a number in full precision, or
// text in double quotes with quotes and backslashes escaped.
std::string FormatArrayElement(const platform::OdbcParam& value);

} // namespace vantrel::data
