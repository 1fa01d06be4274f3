/*
 * Answers two questions about a dynamic-regression definition from its term list and Optimize
 * setting: what the term list displays, and whether explanatory data is read.
 */
#include "app/core/items/model_definitions.h"

namespace vantrel {

std::vector<std::pair<std::string, bool>> DynRegrModelDef::ListTermTexts() const {
  std::vector<std::pair<std::string, bool>> texts;
  for (const DynRegrTermSpec& term : terms) {
    if (term.IsReservedTerm() && Optimize != 0) continue;
    texts.emplace_back(FormatRegressionTerm(term), term.bActive != 0);
  }
  return texts;
}

bool DynRegrModelDef::UsesExplanatoryData() const {
  if (Optimize != 0) return true;
  for (const DynRegrTermSpec& term : terms) {
    // One active term with non-zero data settles it.
    if (term.bActive != 0 && !term.IsAutoTerm() && term.bAllZero == 0) return true;
  }
  return false;
}

} // namespace vantrel
