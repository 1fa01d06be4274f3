#include "app/core/items/script_characters.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace vantrel {

char ListSeparatorOf(const FormulaCharacters& characters) {
  // A list separator equal to the decimal character would make every list ambiguous.
  if (characters.listSeparator != characters.decimal) return characters.listSeparator;
  return characters.decimal == ',' ? ';' : ',';
}

char GetListSeparatorChar() {
  // One view per thread: after the first call a read costs one atomic load.
  thread_local FormulaTablesView view;
  return ListSeparatorOf(view.Get().characters);
}

char GetLineDecimalChar() {
  thread_local FormulaTablesView view;
  return view.Get().characters.decimal;
}

std::string FormatTrimmedNumber(double value, int decimals) {
  char buffer[400];
  // snprintf's "%f" follows the C locale here: the program never changes LC_NUMERIC.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(
      buffer, length > 0 && static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : 0);
  if (text != "0") {
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  return text;
}

std::string FormatTrimmedPlaces(double value, int decimals) {
  std::string text = FormatTrimmedNumber(value, decimals);
  if (text.size() > 1 && text.back() == '.') text.pop_back();
  return text;
}

std::string WithLineDecimal(std::string text) {
  const char decimal = GetLineDecimalChar();
  for (char& c : text) {
    if (c == '.') c = decimal;
  }
  return text;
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
