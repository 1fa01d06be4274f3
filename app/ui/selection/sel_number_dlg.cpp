/*
 * Turns typed text into a whole number and stores it, clamped, in the caller's variable.
 */
#include "app/ui/selection/sel_number_dlg.h"

#include <algorithm>
#include <charconv>

namespace vantrel::ui {

std::optional<long long> ParseWholeNumber(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // std::from_chars accepts a minus sign but no plus, so the plus is stepped over: " +12 " gives
  // 12.
  if (*begin == '+') ++begin;
  long long number = 0;
  const auto [stop, error] = std::from_chars(begin, end, number);
  // Parsing must use up the whole text: "12a" stops early and is refused, as is a number too big
  // for long long.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

CSelNumberDlg::CSelNumberDlg(std::string prompt, int& value, int minimum, int maximum, int startingValue)
    : prompt_(std::move(prompt)),
      value_(value),
      minimum_(minimum),
      maximum_(maximum),
      startingValue_(startingValue) {}

// For 1 to 10, 25 gives 10. Both limits are ints, so the result fits the cast.
int CSelNumberDlg::Clamp(long long typed) const {
  // At least the minimum first, then at most the maximum: a range given upside down ends at
  // its maximum.
  const long long low = std::max<long long>(typed, minimum_);
  return static_cast<int>(std::min<long long>(low, maximum_));
}

bool CSelNumberDlg::OnOK(const std::string& text) {
  const std::optional<long long> typed = ParseWholeNumber(text);
  if (!typed) return false;
  value_ = Clamp(*typed);
  return true;
}

} // namespace vantrel::ui
