#pragma once

// The calculated-row records an item keeps: the formula cells of its rows and the slots the
// hierarchy prepares for them.

#include <string>
#include <vector>

#include "app/core/items/cell_value.h"
#include "platform/time/ole_date.h"

namespace vantrel {

// The per-item entry of one calculated-row cell: its formula text, the value, and who
// changed it last and when.
struct ItemRowCell {
  std::string strFormula;
  CellValue cell;
  std::string comment;
  platform::OleDate lastUpdated = platform::OleDate::Null();
  std::string lastUser;
};

// Prepared by the hierarchy for the item's calculated rows.
struct CalcSlots {
  int nCount = 0;
  std::vector<int> boundRows;
  std::vector<int> evaluatedRows;
};

} // namespace vantrel
