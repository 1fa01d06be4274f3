// Pieces shared by every model text: numbers with '.' whatever the process locale, and the
// smoothing form letters.
#pragma once

#include <string>

namespace vantrel {

// value in fixed-point notation with the given decimals; the full number even for the
// largest doubles, "nan"/"inf" for values that are not finite.
std::string FixedText(double value, int decimals);

// N, L, D, E for trend codes 0 to 3; '*' for any other code.
char TrendLetter(int trend);
// N, A, M for seasonal codes 0 to 2; '*' for any other code.
char SeasonalLetter(int seasonal);

// Copies text with its terminating NUL into buffer[0 .. length), cutting it to length - 1
// characters; does nothing without a buffer or room. Returns buffer.
char* CopyModelText(const std::string& text, char* buffer, int length) noexcept;

} // namespace vantrel
