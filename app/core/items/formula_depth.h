#pragma once

// The dependency depth of calculated-row formulas, by which an item orders its calculated
// rows (item_helpers.cpp).

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vantrel {

// Formula table of the calculated-row ordering: key ("{NAME}" upper-cased) -> (row name,
// formula text).
using FormulaTable = std::map<std::string, std::pair<std::string, std::string>>;
// The dependency depth of the key's formula (0 without references); sets `cycle` when a
// reference leads back onto the path.
int FormulaDepth(const FormulaTable& table, const std::string& key, std::set<std::string>& path, bool& cycle);

} // namespace vantrel
