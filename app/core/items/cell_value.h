#pragma once

// One display cell: a value with its error flag (shown "ERR"), its not-available flag (shown
// "NA"; it wins over the error flag) and a text.

#include <string>

#include "app/core/values/formula_value.h" // kMissingValue

namespace vantrel {

struct CellValue {
  double value = kMissingValue;
  bool bError = false;
  bool bNotAvailable = false;
  std::string text;

  bool operator==(const CellValue&) const = default;
};

} // namespace vantrel
