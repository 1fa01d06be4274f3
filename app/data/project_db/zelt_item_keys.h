// Archive item keys and value texts: level keys and the base values of the input columns
// turned into each other through the hierarchy definition, the item path shown in
// messages, and one element of a VALUES list.
#pragma once

#include <string>
#include <vector>

namespace vantrel::data {

// The keys joined by " > "; a blank key shows as "NULL".
std::string FormatItemPath(const std::vector<std::string>& levelKeys);
// Base values (key-column order) to level keys through the level column list; true when
// there are as many keys as values. A column number outside the values gives "NULL".
bool LevelKeysFromBaseValues(const std::vector<int>& levelColumns, const std::vector<std::string>& baseValues,
                             std::vector<std::string>& levelKeys);
// Level keys to base values; levelCount is used when the level column list is empty. A
// base column that no level names makes the result false; when two levels name the same
// column the first wins.
bool BaseValuesFromLevelKeys(const std::vector<int>& levelColumns, int levelCount,
                             const std::vector<std::string>& levelKeys, std::vector<std::string>& baseValues);
// One element of a VALUES list: "NULL" for -9999, else the value rounded to `decimals`
// and written with ten decimals; ", %s" with a leading comma, "%s, " without.
std::string FormatSqlValueItem(double value, int decimals, bool leadingComma);
// The item's keys in key-column order: column n holds the key of the first level the
// hierarchy definition gives column n (level n without a definition), blank when none.
// False when the definition names one column for two levels: such keys are refused.
bool CollectItemLevelKeys(const std::vector<int>& definition, const std::vector<std::string>& levelKeys,
                          int levelCount, std::vector<std::string>& columnKeys);

} // namespace vantrel::data
