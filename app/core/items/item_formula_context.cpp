/*
 * Gives the answers of a project that has no rows, hierarchy or helper series: tables come back
 * empty and numbers missing. The row searches read the virtual GetRowTypes and GetRowValue reads
 * the virtual GetRowValues, so a derived context that overrides those two gets working searches as
 * well. Empty tables are function-local statics because their getters return references.
 */
#include "app/core/items/item_formula_context.h"

#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The code a row answers to in range aggregates: its reference without braces, else its name.
std::string RowCode(const RowDefinition& row) {
  std::string code = row.reference.empty() ? row.name : row.reference;
  if (!code.empty() && code.front() == '{') code.erase(0, 1);
  // Tested again for empty because a lone "{" has just become an empty text, on which back() is
  // undefined.
  if (!code.empty() && code.back() == '}') code.pop_back();
  return code;
}

} // namespace

const RowDefinitionTable& ItemFormulaContext::GetRowTypes(int /*kind*/) const {
  static const RowDefinitionTable none;
  return none;
}

const RowDefinition* ItemFormulaContext::FindExtTypeByCode(std::string_view code) const {
  // Lower kinds come first and the last kind is included, so of two rows sharing a code the one of
  // the lower kind is found.
  for (int kind = 1; kind <= kRowKindMappedHistory; ++kind) {
    for (const RowDefinition& row : GetRowTypes(kind)) {
      if (platform::EqualsNoCase(RowCode(row), code)) return &row;
    }
  }
  return nullptr;
}

std::string ItemFormulaContext::GetBracedCode(int kind) const {
  const RowDefinitionTable& rows = GetRowTypes(kind);
  if (rows.empty()) return {};
  const RowDefinition& row = rows.front();
  return row.reference.empty() ? row.BracedName() : platform::ToUpperText(row.reference);
}

int ItemFormulaContext::FindCalcRowIndex(const std::string& name) const {
  for (const RowDefinition& row : GetRowTypes(kRowKindCalculated)) {
    // The index stored in the row is returned, not its position in the table.
    if (platform::EqualsNoCase(row.name, name)) return row.index;
  }
  return -1;
}

FormulaValue ItemFormulaContext::GetConversionFactor(int /*itemIndex*/, int /*period*/,
                                                     int unitsIndex) const {
  return FormulaValue(unitsIndex == 0 ? 1.0 : kMissingValue);
}

double ItemFormulaContext::GetAggregateValue(int /*itemIndex*/, int /*series*/, int /*period*/,
                                             int /*unitsIndex*/) const {
  return kMissingValue;
}

FormulaValue ItemFormulaContext::GetRowValue(int itemIndex, const RowDefinition& row, int period) const {
  const std::map<int, double> values = GetRowValues(itemIndex, row);
  const auto found = values.find(period);
  // A period without an entry gives Null rather than 0, so a computed 0 stays distinguishable from
  // no value.
  if (found == values.end()) return FormulaValue::Null();
  return FormulaValue(found->second);
}

double ItemFormulaContext::GetIntegerForecast(int /*itemIndex*/, int /*period*/, bool /*statistical*/) const {
  return kMissingValue;
}

const std::map<std::string, std::map<int, double>>& ItemFormulaContext::GetHelperValues() const {
  static const std::map<std::string, std::map<int, double>> none;
  return none;
}

const std::set<std::string>& ItemFormulaContext::GetSelectedHelperKeys() const {
  static const std::set<std::string> none;
  return none;
}

ItemFormulaContext& NeutralFormulaContext() {
  // Stateless: every answer is a default, so one instance serves every thread.
  static ItemFormulaContext neutral;
  return neutral;
}

} // namespace vantrel
