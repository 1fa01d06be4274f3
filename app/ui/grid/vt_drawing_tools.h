// The one number formatter of every grid: a cell's value text through its style's number
// format, in the user's decimal and thousands characters. A number that would show as zero
// at the cell's decimals is written as zero, so that no grid shows "-0" or "-0.00".
#pragma once

#include <string>

#include "app/ui/grid/grid_model.h"
#include "platform/locale/number_format.h"

namespace vantrel::ui {

class CVTDrawingTools {
 public:
  // The text of a cell with the complete style; `numeric` tells whether the value is a number
  // (its text in plain notation, as the grid keeps it). Texts and general-format numbers
  // come back as they are; a number that is not finite shows "NA".
  static std::string FormatCellText(const CellStyle& style, const std::string& value, bool numeric,
                                    const platform::NumberFormat& format);
  // The same in the number format in force.
  static std::string FormatCellText(const CellStyle& style, const std::string& value, bool numeric);
  // Below this magnitude a value shows as zero: half a unit of the last decimal shown (the
  // percent format shows two more digits of the fraction).
  static double ZeroThreshold(CellNumberFormat format, int decimals);
};

} // namespace vantrel::ui
