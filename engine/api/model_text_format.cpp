/*
 * Turns numbers and form codes into text and copies finished text into C buffers, with '*'
 * standing in for a code or number that has no text.
 */
#include "engine/api/model_text_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vantrel {

std::string FixedText(double value, int decimals) {
  // The largest double has 309 integer digits; sign, point and decimals fit beside them.
  char text[400];
  // to_chars writes no terminating NUL, so result.ptr marks the end. A text longer than the array,
  // such as the largest double with 100 decimals, gives "*".
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("*");
}

char TrendLetter(int trend) {
  static constexpr char kLetters[] = {'N', 'L', 'D', 'E'};
  return trend >= 0 && trend < 4 ? kLetters[trend] : '*';
}

char SeasonalLetter(int seasonal) {
  static constexpr char kLetters[] = {'N', 'A', 'M'};
  return seasonal >= 0 && seasonal < 3 ? kLetters[seasonal] : '*';
}

char* CopyModelText(const std::string& text, char* buffer, int length) noexcept {
  if (buffer == nullptr || length <= 0) return buffer;
  // One character is kept for the NUL: "LM(0.200)" with length 5 becomes "LM(0".
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(length - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return buffer;
}

} // namespace vantrel
