/*
 * Cuts a text into its outermost JSON objects without parsing them, and separately parses one such
 * piece under a nesting limit. The splitter returns views, so the caller's text must outlive them.
 */
#include "app/data/json/json_objects.h"

#include <algorithm>
#include <cctype>

namespace vantrel::app {

namespace {

// The text with its white space removed begins with "{" and ends with "}".
bool LooksLikeObject(std::string_view text) {
  // The cast matters because std::isspace is undefined for negative char values, which bytes above
  // 0x7F can be.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace);
  return first != text.end() && *first == '{' && *last == '}';
}

} // namespace

std::vector<std::string_view> SplitJsonObjects(std::string_view text) {
  std::vector<std::string_view> objects;
  const size_t start = text.find('{');
  if (start == std::string_view::npos) return objects;
  bool escaped = false;
  bool inString = false;
  int depth = 0;
  size_t begin = start;
  // For {"a":1},{"b":2} the first cut falls on the first closing brace, the comma becomes a
  // one-character buffer that is dropped, and the second object is cut at the end. An object left
  // unclosed is never added.
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
      continue;
    } else if (c == '"') {
      inString = !inString;
      continue;
    } else if (!inString && c == '{') {
      ++depth;
    } else if (!inString && c == '}') {
      --depth;
    }
    if (depth > 0) continue;
    // Depth 0: the buffer since the last cut is one candidate object (or stray text).
    const std::string_view buffer = text.substr(begin, i + 1 - begin);
    if (LooksLikeObject(buffer)) objects.push_back(buffer);
    begin = i + 1;
    // A stray closing brace leaves depth at -1. Without this reset the next opening brace would
    // only reach 0 and be cut off from its object.
    depth = 0;
  }
  return objects;
}

int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (escaped) {
      escaped = false;
    } else if (inString) {
      if (c == '\\') escaped = true;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, int maxNesting) {
  // The depth is measured by a flat scan before the parser runs, so text nested too deeply never
  // reaches it. {"a":[1]} has depth 2.
  if (JsonNestingDepth(text) > maxNesting) return std::nullopt;
  // The final false makes the parser return a discarded value on bad input instead of throwing.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

} // namespace vantrel::app
