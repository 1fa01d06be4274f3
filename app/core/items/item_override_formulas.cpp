// Override formulas of an item (each override row computed from the item's data and the
// other rows) and the evaluation of a single override formula.
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr int kNoOffset = static_cast<int>(kMissingValue);

struct FormulaReferences {
  std::set<std::string> references;
  std::set<std::string> baseNames;
  std::set<int> offsets{0};

  void Add(const std::string& text) {
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(platform::ToUpperText(text), tokens, true);
    for (const std::string& token : tokens) {
      const std::string upper = platform::ToUpperText(token);
      const std::string base = upper.substr(0, upper.find('['));
      references.insert(upper);
      baseNames.insert(base);
      const int offset = ParseLaggedReference(upper, base);
      if (offset != kNoOffset) offsets.insert(offset);
    }
  }
};

// The project's calculated rows a formula of the item may read: displayed ones (all with
// CalcHiddenRows) of a level above the item's.
RowDefinitionTable HigherLevelRows(const CItem& item) {
  RowDefinitionTable rows;
  for (const RowDefinition& row : item.FormulaContext().GetRowTypes(kRowKindCalculated)) {
    if (IsRowComputed(row, item.pOptions->CalcHiddenRows != 0) && row.HierLevel > item.GetItemLevel())
      rows.push_back(row);
  }
  return rows;
}

// Binds what an override formula may read (no forecast-side keywords, no units).
void BindOverrideScope(const CItem& item, const ItemFormulaScope& scope) {
  const bool defaultHierarchyAndUnits =
      item.FormulaContext().UsesDefaultHierarchy() && item.pDoc->GetCurrentUnitsIndex() == 0;
  item.BindHistoryVariables(scope, false);
  item.BindItemVariables(scope, false, defaultHierarchyAndUnits);
  item.BindArchiveVariables(scope, false);
  item.BindRowTypeVariables(scope);
  if (!item.calculatedRows.empty()) item.BindRowDefinitionList(scope, HigherLevelRows(item));
}

} // namespace

double CItem::EvaluateItemFormula(int itemIndex, int period, FormulaValue& value, bool& error) {
  const ItemFormulaContext& context = FormulaContext();
  CFormulaEngineOvr engine(Options(), context, Options().OverrideRows);
  FormulaReferences collected;
  for (const auto& [row, text] : formulaOverrides) collected.Add(text);
  ReplacementMap replacements;
  ResolveDatedReferences(context, replacements, period, pDoc->GetPeriodsPerYear(), collected.references,
                         nullptr);
  // The stored formulas keep their dated references; the working copies are evaluated.
  std::map<int, std::string> working;
  for (const auto& [row, text] : formulaOverrides) {
    std::string copy = platform::ToUpperText(text);
    ApplyReplacements(replacements, copy);
    working[row] = copy;
  }
  collected.offsets.merge(CollectReferenceOffsets(collected.references));

  double base =
      HasSeriesValue(kSeriesBaseline, period) ? GetSeriesValue(kSeriesBaseline, period, true) : kMissingValue;
  if (Options().OverrideMode != 0 && HasInheritedOverride(period))
    base = GetSeriesValue(kSeriesInheritedOverrides, period, true);

  const ItemFormulaScope scope{
      itemIndex, collected.references, collected.baseNames, collected.offsets, period, engine};
  BindOverrideScope(*this, scope);
  BindOverrideRowVariables(scope);
  EvaluateOverrideFormulas(*this, itemIndex, working, engine, period);

  for (const auto& [row, text] : formulaOverrides) {
    const std::string name = "OVR" + std::to_string(row);
    value = FormulaValue();
    const auto& variables = engine.Variables();
    const auto found = variables.find(name);
    if ((found != variables.end() && found->second.error) || base == kMissingValue) {
      error = true;
      continue;
    }
    if (found == variables.end()) {
      value = FormulaValue::Plain(0.0);
    } else if (found->second.null) {
      value = FormulaValue::Null();
      value.value = 0.0;
    } else {
      value = found->second;
    }
    if (value.HoldsNumber()) {
      base = Options().OverrideMode != 0 ? base + value.value : value.value;
      overrideRowValues[{row + 3, period}] = value;
    }
    error = false;
  }
  if (HasCompleteCalendar() && HasSeriesValue(kSeriesAdjusted, period) && !error)
    SetSeriesValue(kSeriesOverrides, period, base, true);
  return base;
}

bool CItem::EvaluateFormula(OverrideRecord& record) const {
  CFormulaEngine engine;
  record.strText1 = platform::ToUpperText(record.strText1);
  FormulaReferences collected;
  collected.Add(record.strText1);
  const ItemFormulaScope scope{record.nItem,      collected.references, collected.baseNames,
                               collected.offsets, record.nPeriod,       engine};
  BindOverrideScope(*this, scope);
  const FormulaValue result = engine.EvaluateText(record.strText1);
  if (!result.HoldsNumber()) return false;
  record.dValue = result.value;
  return true;
}

} // namespace vantrel
