// What the tests of the table reports share: a row of a report table as texts, and the
// writers a test puts into its document's table.
#pragma once

#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/reports/simple_report_writers.h"

namespace vantrel::testing {

// The cells of the row from column `from` to `to`: a text as it is, "-" for an empty cell and
// "#n" for a number n (cut to a whole number).
inline std::vector<std::string> CellTexts(const app::CSheetTable& table, int row, int from, int to) {
  std::vector<std::string> texts;
  for (int column = from; column <= to; ++column) {
    const app::SheetCell* cell = table.FindCell(row, column);
    if (cell == nullptr)
      texts.push_back("-");
    else if (cell->kind == app::CellKind::Text)
      texts.push_back(cell->text);
    else
      texts.push_back("#" + std::to_string(static_cast<int>(cell->GetNumber(false, {}))));
  }
  return texts;
}

} // namespace vantrel::testing
