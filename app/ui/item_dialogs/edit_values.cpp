#include "app/ui/item_dialogs/edit_values.h"

#include <cmath>

#include "app/core/utilities/number_functions.h"

namespace vantrel::ui {

std::optional<double> RowValue(const EditedValueRow& row) {
  if (row.number && std::isfinite(*row.number)) return row.number;
  if (row.whole != kNoWholeNumber) return static_cast<double>(row.whole);
  const double read = ParseNumberLocale(row.text);
  const bool blank = row.text.find_first_not_of(" \t") == std::string::npos;
  if (blank || (read == 0.0 && row.text.find('0') == std::string::npos)) return std::nullopt;
  return read;
}

} // namespace vantrel::ui
