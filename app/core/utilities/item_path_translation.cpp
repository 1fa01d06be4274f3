/*
 * Converts item paths by matching column numbers between two hierarchy texts, or by applying an
 * index map in either direction. TranslateItemPath parses both texts with ParseHierarchyText and
 * takes an empty result as a reason to return the path unchanged.
 */
#include "app/core/utilities/item_path_translation.h"

#include <algorithm>
#include <charconv>

namespace vantrel::app {

namespace {

bool IsMissingKey(const std::string& key) { return key.empty() || key == "NULL"; }

} // namespace

std::vector<int> ParseHierarchyText(std::string_view text) {
  std::vector<int> columns;
  while (!text.empty()) {
    const std::size_t dash = text.find('-');
    const std::string_view part = text.substr(0, dash);
    int column = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), column);
    // One bad part voids the whole text: "2-x", "2--1" and "0-1" all give an empty list.
    if (error != std::errc() || end != part.data() + part.size() || column < 1) return {};
    columns.push_back(column);
    if (dash == std::string_view::npos) break;
    text.remove_prefix(dash + 1);
    if (text.empty()) return {}; // a trailing "-"
  }
  return columns;
}

std::vector<std::string> TranslateItemPath(const std::vector<std::string>& path, std::string_view from,
                                           std::string_view to) {
  const std::vector<int> fromColumns = ParseHierarchyText(from);
  const std::vector<int> toColumns = ParseHierarchyText(to);
  if (fromColumns.empty() || toColumns.empty() || fromColumns == toColumns) return path;
  // A path names levels only down to its first missing key.
  const auto known =
      static_cast<std::size_t>(std::find_if(path.begin(), path.end(), IsMissingKey) - path.begin());
  std::vector<std::string> translated;
  for (const int column : toColumns) {
    const auto at = std::find(fromColumns.begin(), fromColumns.end(), column);
    const auto level = static_cast<std::size_t>(at - fromColumns.begin());
    // From "2-1-3" to "1-3", path A, B, C gives B, C. With only A, B the search stops at column 3,
    // leaving B.
    if (at == fromColumns.end() || level >= known) break;
    translated.push_back(path[level]);
  }
  return translated;
}

std::vector<std::string> ReorderItemPath(const std::vector<std::string>& path, const std::vector<int>& map) {
  if (map.empty()) return path;
  std::vector<std::string> reordered;
  // Map 2, 0 turns a, b, c into c, a. Repeated indexes repeat the key.
  for (const int from : map) {
    if (from >= 0 && from < static_cast<int>(path.size()))
      reordered.push_back(path[static_cast<std::size_t>(from)]);
  }
  return reordered;
}

std::vector<std::string> RestoreItemPathOrder(const std::vector<std::string>& path,
                                              const std::vector<int>& map) {
  if (map.empty()) return path;
  // Keeps the path's length; positions that no map entry names stay empty. Map 1, 2, 0 turns c, a,
  // b into b, c, a.
  std::vector<std::string> restored(path.size());
  for (std::size_t i = 0; i < path.size() && i < map.size(); ++i) {
    const int to = map[i];
    if (to >= 0 && to < static_cast<int>(path.size())) restored[static_cast<std::size_t>(to)] = path[i];
  }
  return restored;
}

} // namespace vantrel::app
