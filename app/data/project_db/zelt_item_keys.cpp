// Archive item keys and value text: moving between the base values of an item row (one per
// input column) and the document's level keys (one per hierarchy level), the item path
// shown to the user, and one number of an SQL VALUES list.
#include "app/data/project_db/zelt_item_keys.h"

#include <algorithm>
#include <map>

#include "app/core/utilities/number_functions.h"

namespace vantrel::data {

namespace {

constexpr const char* kNullKeyword = "NULL";

std::string KeyOrNull(const std::string& value) { return value.empty() ? kNullKeyword : value; }

} // namespace

std::string FormatItemPath(const std::vector<std::string>& levelKeys) {
  std::string path;
  for (std::size_t n = 0; n < levelKeys.size(); ++n) {
    if (n > 0) path += " > ";
    path += KeyOrNull(levelKeys[n]);
  }
  return path;
}

bool LevelKeysFromBaseValues(const std::vector<int>& levelColumns, const std::vector<std::string>& baseValues,
                             std::vector<std::string>& levelKeys) {
  levelKeys.clear();
  if (levelColumns.empty()) {
    for (const std::string& value : baseValues) levelKeys.push_back(KeyOrNull(value));
  } else {
    for (const int column : levelColumns) {
      const bool inside = column >= 0 && static_cast<std::size_t>(column) < baseValues.size();
      levelKeys.push_back(inside ? KeyOrNull(baseValues[static_cast<std::size_t>(column)]) : kNullKeyword);
    }
  }
  return levelKeys.size() == baseValues.size();
}

bool BaseValuesFromLevelKeys(const std::vector<int>& levelColumns, int levelCount,
                             const std::vector<std::string>& levelKeys,
                             std::vector<std::string>& baseValues) {
  baseValues.clear();
  const auto keyAt = [&levelKeys](std::size_t level) {
    return level < levelKeys.size() && levelKeys[level] != kNullKeyword ? levelKeys[level] : std::string();
  };
  if (levelColumns.empty()) {
    for (std::size_t level = 0; level < static_cast<std::size_t>(std::max(levelCount, 0)); ++level)
      baseValues.push_back(keyAt(level));
    return true;
  }
  // Base column -> level; the first level that names a column keeps it, as the item rows
  // are written.
  std::map<int, std::size_t> levelOfColumn;
  for (std::size_t level = 0; level < levelColumns.size(); ++level)
    levelOfColumn.emplace(levelColumns[level], level);
  bool complete = true;
  for (int column = 0; static_cast<std::size_t>(column) < levelColumns.size(); ++column) {
    const auto found = levelOfColumn.find(column);
    if (found == levelOfColumn.end()) {
      complete = false;
      continue;
    }
    baseValues.push_back(keyAt(found->second));
  }
  return complete;
}

std::string FormatSqlValueItem(double value, int decimals, bool leadingComma) {
  const std::string text = value == -9999.0 ? std::string(kNullKeyword)
                                            : FormatNumberInvariant(RoundToDecimals(value, decimals), 10);
  return leadingComma ? ", " + text : text + ", ";
}

} // namespace vantrel::data
