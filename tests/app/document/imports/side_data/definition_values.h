// The value an item holds for one of the project's definitions, for tests of the definition
// imports.
#pragma once

#include <algorithm>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"

namespace vantrel::testing {

// The item's value of the definition `name`; -1 when the project has no such definition or
// the item is missing or holds no value for it.
inline double DefinitionOf(CScriptDoc& doc, int itemIndex, const std::string& name) {
  const std::vector<std::string>& names = doc.Definition().DefinitionNames();
  const auto at = std::find(names.begin(), names.end(), name);
  const CItem* found = doc.GetItem(itemIndex);
  if (at == names.end() || found == nullptr) return -1.0;
  const auto k = static_cast<std::size_t>(at - names.begin());
  return k < found->definitionValues.size() ? found->definitionValues[k] : -1.0;
}

} // namespace vantrel::testing
