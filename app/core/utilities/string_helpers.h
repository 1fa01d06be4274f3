// General text helpers: suffix tests, counting, trimming, shortening for display, checks
// and repairs of file names, UTF-8 <-> UTF-16, splitting delimited text and reordering
// lists of strings. Every helper works on its arguments only and returns its result by
// value, so any thread may call it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/text_case.h"

namespace vantrel::app {

// Both upper-cased; an empty suffix gives true.
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// The number of occurrences of the character.
int CountChar(std::string_view text, char32_t character);
// Removes every carriage return and line feed, then trims white space at both ends.
std::string& RemoveLineBreaksAndTrim(std::string& text);
// A text of 80 characters or more becomes its first 78 characters and "…".
std::string ShortenWithEllipsis(std::string_view text);
// The text with the first occurrence of the marker (for example "%s") replaced by the value.
std::string ReplaceFirst(std::string text, std::string_view marker, std::string_view value);
// The format with the texts in order in place of its %s, %c and %d markers; markers beyond
// the texts stay as they are.
std::string FillFormatMarkers(std::string text, const std::vector<std::string>& values);
// The text with the ASCII letters A-Z made lower case (as SQL systems fold names).
std::string ToLowerAscii(std::string_view text);
// 0 when the text equals, ignoring case, the text of the string id (when it exists) or the
// alternative (when not empty); otherwise the result of the last comparison, or 1 when none
// was made.
int MatchesResourceStringNoCase(std::string_view text, int stringId, std::string_view alternative = {});

// False when the name is empty, ends with a blank or a dot, or holds one of < > : " / \ | ? *
// or a control character.
bool IsValidFileName(std::string_view name);
// Turns each of those characters into "_"; returns the number replaced.
int ReplaceInvalidFileNameChars(std::string& name);
// A name that is a valid file name on the systems the files travel to: those characters
// made "_", trailing blanks and dots dropped, a device name of the other desktop (CON, NUL,
// COM1, ...) or an empty name given a leading "_", and the whole cut to `maxBytes` bytes
// at a character boundary.
std::string MakeValidFileName(std::string_view name, size_t maxBytes = 200);

// Empty when the input is not well formed.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view text);

struct DelimitedField {
  std::string text;
  bool quoted = false;
  bool operator==(const DelimitedField&) const = default;
};

// Splits one line of delimited text and appends its fields. A quote character opens and
// closes a quoted field (the quotes are not kept; a doubled quote inside stays doubled);
// the delimiter inside quotes is text. A leading delimiter gives an empty first field, two
// delimiters in a row an empty field between them; a trailing delimiter, or a delimiter
// right after a closing quote, adds none.
void SplitFieldsKeepingEmpty(std::string_view line, std::vector<DelimitedField>& fields, char32_t delimiter,
                             char32_t quote);

// Splits a statement or command line into fields at the delimiter and at blanks and appends
// them; runs of delimiters and blanks give no empty fields. A double quote starts quoting
// (not kept); inside quotes a doubled quote stays doubled, and a single quote ends the
// quoting: with `keepOpen` the field goes on after it (/X="a b"c gives /X=a bc), without it
// the field ends there and is kept, marked quoted, even when empty. A field still quoted at
// the end of the line is marked quoted.
void SplitFieldsDroppingEmpty(std::string_view line, std::vector<DelimitedField>& fields, char32_t delimiter,
                              bool keepOpen);

// The strings ordered by their keys (the i-th string under the i-th key; a later string with
// an equal key replaces the earlier). No keys: a copy. Throws std::invalid_argument when
// there are fewer keys than strings.
std::vector<std::string> OrderStringsByKeys(const std::vector<std::string>& strings,
                                            const std::vector<int>& keys);
// As OrderStringsByKeys with the numbers written in the text (counting from 1) as keys.
std::vector<std::string> OrderStringsByNumberList(const std::vector<std::string>& strings,
                                                  std::string_view numbers);
// For each position i, the string at indexes[i] when that position exists. No indexes: a copy.
std::vector<std::string> PickStringsByIndexes(const std::vector<std::string>& strings,
                                              const std::vector<int>& indexes);

namespace detail {
inline const std::string& KeyText(const std::string& key) { return key; }
template <typename Value>
const std::string& KeyText(const std::pair<const std::string, Value>& entry) {
  return entry.first;
}
} // namespace detail

// Whether a key of the text-keyed map or set equals the name ignoring letter case: both upper
// case, compared character for character (keys that become equal fall together).
template <typename TextKeyed>
bool MapHasKeyNoCase(const TextKeyed& keyed, const std::string& name) {
  std::set<std::string> upper;
  for (const auto& element : keyed) upper.insert(platform::ToUpperText(detail::KeyText(element)));
  return upper.contains(platform::ToUpperText(name));
}

} // namespace vantrel::app
