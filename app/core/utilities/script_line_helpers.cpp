#include "app/core/utilities/script_line_helpers.h"

#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::app {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimTrailingWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  return TrimTrailingWhiteSpace(text);
}

std::string GetLeadingBlanks(std::string_view line) {
  const size_t end = line.find_first_not_of(' ');
  return std::string(line.substr(0, end));
}

void EnsureTrailingBlank(std::string& text) {
  if (!text.empty() && text.back() != ' ') text += ' ';
}

bool TrimmedStartsWithNoCase(std::string_view text, std::string_view prefix) {
  const std::string_view trimmed = TrimWhiteSpace(text);
  return !trimmed.empty() && !prefix.empty() && platform::StartsWithNoCase(trimmed, prefix);
}

void EnsureLeadingBackslash(std::string& text) {
  if (!text.empty() && text.front() != '\\') text.insert(text.begin(), '\\');
}

bool ContainsModifier(std::string_view line, std::string name) {
  EnsureLeadingBackslash(name);
  return platform::FindNoCase(line, name) != std::string_view::npos;
}

bool RemoveModifier(std::string& line, std::string name) {
  EnsureLeadingBackslash(name);
  const size_t at = platform::FindNoCase(line, name);
  if (at == std::string_view::npos) return false;
  // The match has as many characters as the name; its byte length in the line can differ
  // only for letters whose upper and lower forms have different UTF-8 lengths.
  line.erase(at,
             platform::Utf8PrefixBytes(std::string_view(line).substr(at), platform::CountCodePoints(name)));
  return true;
}

int RemoveAllOccurrences(std::string& text, std::string_view sought) {
  if (sought.empty()) return 0;
  int removed = 0;
  for (size_t at = text.find(sought); at != std::string::npos; at = text.find(sought)) {
    size_t start = at == 0 ? 0 : at - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start; // whole character
    text.erase(start, at + sought.size() - start);
    ++removed;
  }
  return removed;
}

} // namespace vantrel::app
