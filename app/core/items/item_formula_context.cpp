#include "app/core/items/item_formula_context.h"

#include "app/core/items/formula_text.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The code a row answers to in range aggregates: its reference without braces, else its name.
std::string RowCode(const FormulaRowType& row) {
  std::string code = row.reference.empty() ? row.name : row.reference;
  if (!code.empty() && code.front() == '{') code.erase(0, 1);
  if (!code.empty() && code.back() == '}') code.pop_back();
  return code;
}

} // namespace

std::string FormulaRowType::BracedName() const { return MakeFormulaReference(name, true); }

void RepairRowReferences(std::vector<FormulaRowType>& rows) {
  for (FormulaRowType& row : rows) {
    if (row.kind == kRowKindExternal && row.reference.empty()) row.reference = row.BracedName();
  }
}

bool FormulaFailureLog::MarkFirst(int period, const std::string& rowName) {
  const std::lock_guard lock(mutex_);
  return reported_.emplace(period, rowName).second;
}

void FormulaFailureLog::Clear() {
  const std::lock_guard lock(mutex_);
  reported_.clear();
}

const std::vector<FormulaRowType>& ItemFormulaContext::GetRowTypes(int /*kind*/) const {
  static const std::vector<FormulaRowType> none;
  return none;
}

const FormulaRowType* ItemFormulaContext::FindExtTypeByCode(std::string_view code) const {
  for (int kind = 1; kind <= kRowKindMappedHistory; ++kind) {
    for (const FormulaRowType& row : GetRowTypes(kind)) {
      if (platform::EqualsNoCase(RowCode(row), code)) return &row;
    }
  }
  return nullptr;
}

std::string ItemFormulaContext::GetBracedCode(int kind) const {
  const std::vector<FormulaRowType>& rows = GetRowTypes(kind);
  if (rows.empty()) return {};
  const FormulaRowType& row = rows.front();
  return row.reference.empty() ? row.BracedName() : platform::ToUpperText(row.reference);
}

int ItemFormulaContext::FindCalcRowIndex(const std::string& name) const {
  for (const FormulaRowType& row : GetRowTypes(kRowKindCalculated)) {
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

FormulaValue ItemFormulaContext::GetRowValue(int itemIndex, const FormulaRowType& row, int period) const {
  const std::map<int, double> values = GetRowValues(itemIndex, row);
  const auto found = values.find(period);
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
