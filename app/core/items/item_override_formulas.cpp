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

// Computes override rows for one period in an engine that first gets the item's data.
// PrepareOverrideFormulas does the common work: it collects references, replaces dated ones in
// working copies and binds the variables those copies read. EvaluateItemFormula then stores row
// values and the resulting override, while the two editor methods are const and only return what
// they computed. EvaluateFormula takes a shorter path for a single record, without dated
// references or override row variables. Binding has to come before evaluation in all of these
// paths.
constexpr int kNoOffset = static_cast<int>(kMissingValue);

// Gathers what a set of formulas reads, so that binding can be limited to it: full references,
// names without their bracket, and period offsets.
struct FormulaReferences {
  std::set<std::string> references;
  std::set<std::string> baseNames;
  // Offset 0 is there from the start, so the period itself is covered even when no formula uses a
  // lag.
  std::set<int> offsets{0};

  void Add(const std::string& text) {
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(platform::ToUpperText(text), tokens, true);
    for (const std::string& token : tokens) {
      const std::string upper = platform::ToUpperText(token);
      // Without a bracket, find returns npos and substr keeps the whole token; ABC[-2] gives ABC.
      const std::string base = upper.substr(0, upper.find('['));
      references.insert(upper);
      baseNames.insert(base);
      const int offset = ParseLaggedReference(upper, base);
      // The sentinel marks a token without a lag and must not enter the set as an offset of -9999.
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
  // The table of higher-level rows is built only when the item holds calculated rows.
  if (!item.calculatedRows.Read().empty()) item.BindRowDefinitionList(scope, HigherLevelRows(item));
}

// The formulas upper-cased with their dated references turned into offsets, the references
// they make and the item's data bound into the engine for them.
struct PreparedFormulas {
  FormulaReferences collected;
  std::map<int, std::string> working;
};

// All formulas are collected before anything is bound, because they share one engine and one set
// of references.
PreparedFormulas PrepareOverrideFormulas(const CItem& item, int itemIndex,
                                         const std::map<int, std::string>& formulas, int period,
                                         CFormulaEngine& engine) {
  const ItemFormulaContext& context = item.FormulaContext();
  PreparedFormulas prepared;
  for (const auto& [row, text] : formulas) prepared.collected.Add(text);
  ReplacementMap replacements;
  ResolveDatedReferences(context, replacements, period, item.pDoc->GetPeriodsPerYear(),
                         prepared.collected.references, nullptr);
  // The stored formulas keep their dated references; the working copies are evaluated.
  for (const auto& [row, text] : formulas) {
    // References were collected in upper case, so the copy needs the same case for the
    // replacements to match.
    std::string copy = platform::ToUpperText(text);
    ApplyReplacements(replacements, copy);
    prepared.working[row] = copy;
  }
  // Offsets must be complete before the scope is built from them, or lagged values would not be
  // bound.
  prepared.collected.offsets.merge(CollectReferenceOffsets(prepared.collected.references));
  const ItemFormulaScope scope{itemIndex,
                               prepared.collected.references,
                               prepared.collected.baseNames,
                               prepared.collected.offsets,
                               period,
                               engine};
  BindOverrideScope(item, scope);
  item.BindOverrideRowVariables(scope);
  return prepared;
}

void SetExtraVariables(const std::map<std::string, FormulaValue>& extra, CFormulaEngine& engine) {
  for (const auto& [name, value] : extra) engine.SetVariable(name, value);
}

} // namespace

// Returns the base after all rows have been applied. On return, value and error describe the last
// row handled; without any formula neither is written, so the caller must initialise error.
double CItem::EvaluateItemFormula(int itemIndex, int period, FormulaValue& value, bool& error) {
  CFormulaEngineOvr engine(Options(), FormulaContext(), Options().OverrideRows);
  const PreparedFormulas prepared =
      PrepareOverrideFormulas(*this, itemIndex, formulaOverrides.Read(), period, engine);

  double base =
      HasSeriesValue(kSeriesBaseline, period) ? GetSeriesValue(kSeriesBaseline, period, true) : kMissingValue;
  // In this mode the rows build on an inherited override, if there is one, in place of the
  // baseline.
  if (Options().OverrideMode != 0 && HasInheritedOverride(period))
    base = GetSeriesValue(kSeriesInheritedOverrides, period, true);

  EvaluateOverrideFormulas(*this, itemIndex, prepared.working, engine, period);

  for (const auto& [row, text] : formulaOverrides.Read()) {
    const std::string name = "OVR" + std::to_string(row);
    value = FormulaValue();
    const auto& variables = engine.Variables();
    const auto found = variables.find(name);
    // A failed row leaves base alone, so the next row continues from the last good value. A
    // missing base fails every row, as there is nothing to build on.
    if ((found != variables.end() && found->second.error) || base == kMissingValue) {
      error = true;
      continue;
    }
    // A row that produced no variable counts as a plain zero.
    if (found == variables.end()) {
      value = FormulaValue::Plain(0.0);
    } else if (found->second.null) {
      value = FormulaValue::Null();
      value.value = 0.0;
    } else {
      value = found->second;
    }
    if (value.HoldsNumber()) {
      // With a base of 100 and rows of 10 and 20, the adding mode ends at 130; otherwise each
      // number replaces the one before and the result is 20.
      base = Options().OverrideMode != 0 ? base + value.value : value.value;
      // Row values are kept under row + 3, so row 1 is found at key 4; readers of this map must
      // use the same shift.
      overrideRowValues.Write()[{row + 3, period}] = value;
    }
    error = false;
  }
  if (HasCompleteCalendar() && HasSeriesValue(kSeriesAdjusted, period) && !error)
    SetSeriesValue(kSeriesOverrides, period, base, true);
  return base;
}

FormulaValue CItem::EvaluateEditorFormula(int itemIndex, const std::string& text, int period,
                                          int overrideCount,
                                          const std::map<std::string, FormulaValue>& extra) const {
  CFormulaEngineOvr engine(Options(), FormulaContext(), overrideCount);
  // The single text travels as row 0, the key used to fetch its working copy below.
  const PreparedFormulas prepared = PrepareOverrideFormulas(*this, itemIndex, {{0, text}}, period, engine);
  SetExtraVariables(extra, engine);
  std::vector<std::string> texts{prepared.working.at(0)};
  RangeAggregateMap aggregates;
  ParseFormula(itemIndex, texts, period, aggregates);
  // Range aggregates become variables, so they have to be set before the text is evaluated.
  for (const auto& [name, aggregate] : aggregates) engine.SetVariable(name, FormulaValue(aggregate.value));
  return engine.EvaluateText(texts.front());
}

std::map<int, FormulaValue> CItem::EvaluateEditorOverrideRows(
    int itemIndex, const std::map<int, std::string>& formulas, int period,
    const std::map<std::string, FormulaValue>& extra) const {
  CFormulaEngineOvr engine(Options(), FormulaContext(), Options().OverrideRows);
  const PreparedFormulas prepared = PrepareOverrideFormulas(*this, itemIndex, formulas, period, engine);
  SetExtraVariables(extra, engine);
  EvaluateOverrideFormulas(*this, itemIndex, prepared.working, engine, period);
  std::map<int, FormulaValue> results;
  const bool single = Options().OverrideMode83 != 0;
  for (const auto& [row, text] : formulas) {
    const std::string name =
        single ? GetOverrideRowReference(Options(), FormulaContext(), 1) : "OVR" + std::to_string(row);
    FormulaValue value = engine.GetVariable(name);
    // A row without a number under its OVR name gets a second lookup under its row reference.
    if (!single && !value.HoldsNumber())
      value = engine.GetVariable(GetOverrideRowReference(Options(), FormulaContext(), row));
    // Each formula row gets an entry, even when its value holds no number.
    results[row] = value;
  }
  return results;
}

bool CItem::EvaluateFormula(OverrideRecord& record) const {
  CFormulaEngine engine;
  // The record's text stays upper-cased even when the method returns false; dValue changes only on
  // success.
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
