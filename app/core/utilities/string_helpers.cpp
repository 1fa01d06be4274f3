#include "app/core/utilities/string_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <stdexcept>
#include <type_traits>

#include "app/core/utilities/script_line_helpers.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::app {
namespace {

constexpr size_t kShortenAt = 80;
constexpr size_t kShortenedLength = 78;

bool IsForbiddenFileNameChar(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// The splitters below walk either the bytes of valid UTF-8 text (when the delimiter and quote
// are ASCII, no byte of a multi-byte character can match them, and copying the bytes gives
// the same text as decoding and encoding) or the code points of any other text.
bool IsAsciiUnit(char32_t c) { return c < 0x80; }
char32_t UnitAt(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }
char32_t UnitAt(std::u32string_view text, size_t i) { return text[i]; }
// Appends one unit: a byte of the byte walk (below 0x100) or a code point.
template <typename Unit>
void AppendUnitOf(std::string& out, char32_t c) {
  if constexpr (std::is_same_v<Unit, char>) {
    out += static_cast<char>(static_cast<unsigned char>(c));
  } else {
    platform::AppendUtf8(out, c);
  }
}

template <typename Unit>
void SplitKeepingEmpty(std::basic_string_view<Unit> chars, std::vector<DelimitedField>& fields,
                       char32_t delimiter, char32_t quote) {
  std::string current;
  bool inQuotes = false;
  bool lastWasDelimiter = false;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = UnitAt(chars, i);
    if (c == quote && !inQuotes) {
      inQuotes = true;
    } else if (c == quote) {
      if (i + 1 < chars.size() && UnitAt(chars, i + 1) == quote) {
        AppendUnitOf<Unit>(current, quote);
        AppendUnitOf<Unit>(current, quote);
        ++i;
      } else {
        fields.push_back({std::move(current), true});
        current.clear();
        inQuotes = false;
      }
      // What follows a quote is never an empty field of its own.
      lastWasDelimiter = false;
    } else if (c == delimiter && !inQuotes) {
      if (!current.empty() || lastWasDelimiter || i == 0) fields.push_back({std::move(current), false});
      current.clear();
      lastWasDelimiter = true;
    } else {
      AppendUnitOf<Unit>(current, c);
      lastWasDelimiter = false;
    }
  }
  if (!current.empty()) fields.push_back({std::move(current), inQuotes});
}

template <typename Unit>
void SplitDroppingEmpty(std::basic_string_view<Unit> chars, std::vector<DelimitedField>& fields,
                        char32_t delimiter, bool keepOpen) {
  std::string current;
  bool inQuotes = false;
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = UnitAt(chars, i);
    if (inQuotes && c == U'"') {
      if (i + 1 < chars.size() && UnitAt(chars, i + 1) == U'"') {
        current += "\"\"";
        ++i;
      } else if (keepOpen) {
        inQuotes = false;
      } else {
        fields.push_back({std::move(current), true});
        current.clear();
        inQuotes = false;
      }
    } else if (!inQuotes && c == U'"') {
      inQuotes = true;
    } else if (!inQuotes && (c == delimiter || c == U' ')) {
      if (!current.empty()) fields.push_back({std::move(current), false});
      current.clear();
    } else {
      AppendUnitOf<Unit>(current, c);
    }
  }
  if (!current.empty()) fields.push_back({std::move(current), inQuotes});
}

} // namespace

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ReplaceFirst(std::string text, std::string_view marker, std::string_view value) {
  if (size_t at = text.find(marker); at != std::string::npos) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return platform::EndsWithNoCase(text, suffix);
}

int CountChar(std::string_view text, char32_t character) {
  const std::u32string points = platform::Utf8ToCodePoints(text);
  return static_cast<int>(std::count(points.begin(), points.end(), character));
}

std::string& RemoveLineBreaksAndTrim(std::string& text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  text = std::string(TrimWhiteSpace(text));
  return text;
}

std::string ShortenWithEllipsis(std::string_view text) {
  if (platform::CountCodePoints(text) < kShortenAt) return std::string(text);
  return std::string(text.substr(0, platform::Utf8PrefixBytes(text, kShortenedLength))) + "\xE2\x80\xA6";
}

int MatchesResourceStringNoCase(std::string_view text, int stringId, std::string_view alternative) {
  int result = 1;
  if (const auto resource = platform::LoadResourceString(stringId)) {
    result = platform::CompareNoCase(text, *resource);
    if (result == 0) return 0;
  }
  if (!alternative.empty()) result = platform::CompareNoCase(text, alternative);
  return result;
}

bool IsValidFileName(std::string_view name) {
  if (name.empty() || name.back() == ' ' || name.back() == '.') return false;
  return std::none_of(name.begin(), name.end(), IsForbiddenFileNameChar);
}

int ReplaceInvalidFileNameChars(std::string& name) {
  int replaced = 0;
  for (char& c : name) {
    if (IsForbiddenFileNameChar(c)) {
      c = '_';
      ++replaced;
    }
  }
  return replaced;
}

namespace {

bool IsDeviceName(std::string_view name) {
  const std::string stem = ToLowerAscii(name.substr(0, name.find('.')));
  static constexpr std::array<std::string_view, 4> kPlain{"con", "prn", "aux", "nul"};
  if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
  return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

} // namespace

std::string MakeValidFileName(std::string_view name, size_t maxBytes) {
  std::string result(name);
  ReplaceInvalidFileNameChars(result);
  if (result.size() > maxBytes) {
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(result[cut]) & 0xC0) == 0x80) --cut; // inside a character
    result.resize(cut);
  }
  while (!result.empty() && (result.back() == ' ' || result.back() == '.')) result.pop_back();
  if (result.empty() || IsDeviceName(result)) result.insert(0, "_");
  return result;
}

std::string WideToUtf8(std::u16string_view text) {
  return platform::Utf16ToUtf8(text).value_or(std::string());
}

std::u16string Utf8ToWide(std::string_view text) {
  return platform::Utf8ToUtf16(text).value_or(std::u16string());
}

void SplitFieldsKeepingEmpty(std::string_view line, std::vector<DelimitedField>& fields, char32_t delimiter,
                             char32_t quote) {
  if (IsAsciiUnit(delimiter) && IsAsciiUnit(quote) && platform::IsValidUtf8(line)) {
    SplitKeepingEmpty(line, fields, delimiter, quote);
  } else {
    SplitKeepingEmpty(std::u32string_view(platform::Utf8ToCodePoints(line)), fields, delimiter, quote);
  }
}

void SplitFieldsDroppingEmpty(std::string_view line, std::vector<DelimitedField>& fields, char32_t delimiter,
                              bool keepOpen) {
  if (IsAsciiUnit(delimiter) && platform::IsValidUtf8(line)) {
    SplitDroppingEmpty(line, fields, delimiter, keepOpen);
  } else {
    SplitDroppingEmpty(std::u32string_view(platform::Utf8ToCodePoints(line)), fields, delimiter, keepOpen);
  }
}

std::vector<std::string> OrderStringsByKeys(const std::vector<std::string>& strings,
                                            const std::vector<int>& keys) {
  if (keys.empty()) return strings;
  if (keys.size() < strings.size()) throw std::invalid_argument("fewer sort keys than strings");
  std::map<int, std::string> byKey;
  for (size_t i = 0; i < strings.size(); ++i) byKey[keys[i]] = strings[i];
  std::vector<std::string> ordered;
  ordered.reserve(byKey.size());
  for (auto& entry : byKey) ordered.push_back(std::move(entry.second));
  return ordered;
}

std::vector<std::string> OrderStringsByNumberList(const std::vector<std::string>& strings,
                                                  std::string_view numbers) {
  std::vector<int> keys;
  for (size_t i = 0; i < numbers.size();) {
    if (numbers[i] < '0' || numbers[i] > '9') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < numbers.size() && numbers[end] >= '0' && numbers[end] <= '9') ++end;
    int value = 0;
    const auto [ptr, error] = std::from_chars(numbers.data() + i, numbers.data() + end, value);
    if (error != std::errc()) throw std::invalid_argument("number too large in the number list");
    keys.push_back(value - 1);
    i = end;
  }
  return OrderStringsByKeys(strings, keys);
}

std::vector<std::string> PickStringsByIndexes(const std::vector<std::string>& strings,
                                              const std::vector<int>& indexes) {
  if (indexes.empty()) return strings;
  std::vector<std::string> picked;
  const size_t count = std::min(strings.size(), indexes.size());
  for (size_t i = 0; i < count; ++i) {
    const int index = indexes[i];
    if (index >= 0 && static_cast<size_t>(index) < strings.size()) picked.push_back(strings[index]);
  }
  return picked;
}

std::string FillFormatMarkers(std::string text, const std::vector<std::string>& values) {
  std::size_t next = 0;
  std::size_t at = 0;
  while (next < values.size() && (at = text.find('%', at)) != std::string::npos && at + 1 < text.size()) {
    const char marker = text[at + 1];
    if (marker != 's' && marker != 'c' && marker != 'd') {
      at += 2;
      continue;
    }
    text.replace(at, 2, values[next]);
    at += values[next++].size();
  }
  return text;
}

} // namespace vantrel::app
