#pragma once

// The calculated-row records an item keeps: the formula cells of its rows and the slots the
// hierarchy prepares for them.

#include <string>
#include <vector>

#include "app/core/items/cell_value.h"

namespace vantrel {

// The per-item formula text of one calculated-row cell.
struct ItemRowCell {
  std::string strFormula;
  CellValue cell;
};

// Prepared by the hierarchy for the item's calculated rows.
struct CalcSlots {
  int nCount = 0;
  std::vector<int> boundRows;
  std::vector<int> evaluatedRows;
};

} // namespace vantrel
