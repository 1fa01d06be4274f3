// Case-insensitive comparison of UTF-8 text, independent of the process locale.
//
// Letters are compared by their simple upper-case form: ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and the full-width Latin letters. Characters outside these blocks compare
// as they are.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

char32_t ToUpperCodePoint(char32_t c);
std::string ToUpperText(std::string_view text);
// The simple lower-case form over the same blocks.
char32_t ToLowerCodePoint(char32_t c);
std::string ToLowerText(std::string_view text);

// <0, 0 or >0 like strcmp, on the upper-case forms (by code point).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The byte position of the first occurrence of `sought` at or after byte `start`, ignoring
// case; std::string_view::npos when there is none. An empty `sought` is found at `start`.
size_t FindNoCase(std::string_view text, std::string_view sought, size_t start = 0);

} // namespace vantrel::platform
