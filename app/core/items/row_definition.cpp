#include "app/core/items/row_definition.h"

#include "app/core/formulas/formula_text.h"

namespace vantrel {

std::string RowDefinition::BracedName() const { return MakeFormulaReference(name, true); }

void RepairRowReferences(RowDefinitionTable& rows) {
  for (RowDefinition& row : rows) {
    if (row.kind == kRowKindExternal && row.reference.empty()) row.reference = row.BracedName();
  }
}

bool FormulaFailureLog::MarkFirst(int period, const std::string& text) {
  const std::lock_guard lock(mutex_);
  return reported_.emplace(period, text).second;
}

void FormulaFailureLog::Clear() {
  const std::lock_guard lock(mutex_);
  reported_.clear();
}

} // namespace vantrel
