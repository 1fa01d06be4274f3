// The history the model dialogs' tests read: North's P1 sells 6 every third month and P2 the
// month number plus 10, monthly through 2020 and 2021. Tests append rows of their own.
#pragma once

#include <string>

#include "tests/app/core/items/line_test_support.h"

namespace vantrel::testing {

inline std::string NorthSparseAndRising() {
  std::string sales = std::string(kTwoLevelHeader);
  for (int m = 1; m <= 24; ++m) sales += ",M" + std::to_string(m);
  sales += "\nNorth,P1,sparse,2020,1,12,12";
  for (int m = 1; m <= 24; ++m) sales += m % 3 == 0 ? ",6" : ",0";
  sales += "\nNorth,P2,rising,2020,1,12,12";
  for (int m = 1; m <= 24; ++m) sales += "," + std::to_string(m + 10);
  return sales;
}

} // namespace vantrel::testing
