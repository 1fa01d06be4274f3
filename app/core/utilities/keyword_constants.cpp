/*
 * Builds the fixed keyword and table-number sets once, on first use, and hands out references that
 * stay valid until program exit.
 */
#include "app/core/utilities/keyword_constants.h"

#include <algorithm>

namespace vantrel::app {

const std::set<std::string, std::less<>>& LimitAndLeadTimeModifierKeywords() {
  static const std::set<std::string, std::less<>> keywords = {"LOWER", "UPPER", "LEADTIME"};
  return keywords;
}

bool TouchesLimitOrLeadTimeModifier(const std::set<std::string, std::less<>>& modifierNames) {
  const auto& keywords = LimitAndLeadTimeModifierKeywords();
  // Matching is exact and case-sensitive: "lower" does not count, and an empty set gives false.
  return std::any_of(keywords.begin(), keywords.end(),
                     [&](const std::string& keyword) { return modifierNames.contains(keyword); });
}

const std::set<int>& TablesWithOtherKeyForm() {
  static const std::set<int> tables = {22, 116, 128};
  return tables;
}

} // namespace vantrel::app
