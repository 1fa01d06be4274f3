#include "app/core/items/script_characters.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vantrel {

char ListSeparatorOf(const FormulaCharacters& characters) {
  // A list separator equal to the decimal character would make every list ambiguous.
  if (characters.list_separator != characters.decimal) return characters.list_separator;
  return characters.decimal == ',' ? ';' : ',';
}

char GetListSeparatorChar() {
  // One view per thread: after the first call a read costs one atomic load.
  thread_local FormulaTablesView view;
  return ListSeparatorOf(view.Get().characters);
}

double ReadPointDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || !(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9')))
    return 0.0;
  // from_chars wants a digit before the point.
  std::string padded;
  if (digits.front() == '.') {
    padded = "0" + std::string(digits);
    digits = padded;
  }
  double value = 0.0;
  const auto result =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range)
    value = HUGE_VAL;
  else if (result.ec != std::errc())
    value = 0.0;
  return negative ? -value : value;
}

} // namespace vantrel
