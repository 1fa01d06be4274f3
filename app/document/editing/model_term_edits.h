// The terms of the active item's dynamic-regression definition changed from a report row:
// a term added (or switched on again), switched off, or a dated dummy moved to another period.
// Only a definition that one item uses changes, and not in the reserved terms it picks itself;
// the items that use it then wait for a new forecast.
#pragma once

#include <optional>
#include <string>

#include "app/core/items/regression_terms.h"

namespace vantrel {

class CScriptDoc;

// Why a term of the active item's definition cannot be edited from a report row.
enum class TermEditRefusal {
  NoActiveItem,     // no active item
  NoDefinition,     // the item has no dynamic-regression definition
  NotFitted,        // its model is no fitted dynamic-regression model
  SharedDefinition, // another item uses the same definition
  ReservedTerm,     // the definition picks its reserved terms itself
};

// Nothing when the term may be edited on the active item's definition.
std::optional<TermEditRefusal> CheckModelTermEdit(const CScriptDoc& doc, const DynRegrTermSpec& term);

// The first term of the same name and lag is switched on; without one the term is appended.
[[nodiscard]] bool AddModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term);
// Every term equal to it (active flag, name, lag and power) stays, switched off.
[[nodiscard]] bool RemoveModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term);
// The term of the name takes the new name (a dummy moved to another period).
[[nodiscard]] bool RenameModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term, const std::string& newName);

} // namespace vantrel
