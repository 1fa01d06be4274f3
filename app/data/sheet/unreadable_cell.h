// A cell of a workbook whose value no table cell can take: an error value (#DIV/0!,
// #REF!), a number beyond what a double holds (1e400), a number that is not finite, or a
// formula whose value was never computed. The workbook readers leave such a cell out of the
// table, so it reads as a missing value, and list it, so that their callers name it as the
// delimited-text reader names a value that is no number.
#pragma once

#include <string>
#include <vector>

namespace vantrel::app {

struct UnreadableCell {
  int row = 0; // the sheet's own row and column, from 0
  int column = 0;
  std::string written;  // the value as the file holds it; for a formula, "=" and its text
  bool formula = false; // a formula without a value
};

using UnreadableCells = std::vector<UnreadableCell>;

} // namespace vantrel::app
