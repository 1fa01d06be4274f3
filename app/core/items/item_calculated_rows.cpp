// Calculated rows of an item: the formulas of the item's level are evaluated for one period
// in dependency order, after every variable they reference has been bound.
#include <algorithm>
#include <string>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/formula_depth.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

// The calculated rows of the slot (calculated-row indexes), in the project's list order.
RowDefinitionTable SlotRows(const RowDefinitionTable& rows, const std::vector<int>& slot) {
  RowDefinitionTable chosen;
  // Walking the row table instead of the slot keeps the table's order, adds a row once even if the
  // slot repeats its index, and drops a slot index that no row carries. The slot {7, 2, 7} over
  // rows 2, 5, 7 gives rows 2 and 7.
  for (const RowDefinition& row : rows) {
    if (std::find(slot.begin(), slot.end(), row.index) != slot.end()) chosen.push_back(row);
  }
  return chosen;
}

void AddTokens(const std::string& formula, std::set<std::string>& references,
               std::set<std::string>& baseNames) {
  CollectFormulaReferences({formula}, references, baseNames);
}

} // namespace

// Keys the formulas by dependency depth, so that walking the multimap in ascending order meets the
// shallow rows first. The result is cleared here, but the cycle names are added to whatever the
// caller's set already holds.
bool CItem::CollectCalculatedRowFormulas(const RowDefinitionTable& rows, int level, int period,
                                         std::multimap<int, std::pair<std::string, std::string>>& out,
                                         std::set<std::string>& cycles) const {
  out.clear();
  FormulaTable table;
  for (const RowDefinition& row : rows) {
    // A row belongs to one hierarchy level; -1 makes it count on every level.
    if (row.HierLevel != level && row.HierLevel != -1) continue;
    // A row with no formula for the period still enters the table, so it is evaluated too, and a
    // plain null result becomes 0.0 in EvaluateCalculatedRows.
    std::string formula = "=NULL";
    if (row.CalcRowScope) {
      const ItemRowCell* cell = FindRowCell(row.index, period);
      if (cell != nullptr && !cell->strFormula.empty()) formula = cell->strFormula;
    } else if (const auto found = row.formulas.find(period); found != row.formulas.end()) {
      formula = found->second;
    }
    // The braced name is the key FormulaDepth starts from, while the entry keeps the plain name by
    // which the evaluation finds the row's index.
    table[row.BracedName()] = {row.name, formula};
  }
  for (const auto& [key, entry] : table) {
    // The path and the cycle flag start afresh for each row, so a cycle met from one row does not
    // mark the next.
    std::set<std::string> path;
    bool cycle = false;
    const int depth = FormulaDepth(table, key, path, cycle);
    out.emplace(depth, entry);
    if (cycle) cycles.insert(entry.first);
  }
  return true;
}

int CItem::ComputeCalculatedRows(const ItemFormulaScope& scope, const UnitsDefinitions& units,
                                 bool withLimits) {
  ItemFormulaContext& context = FormulaContext();
  const int period = scope.period;
  const RowDefinitionTable& rows = context.GetRowTypes(kRowKindCalculated);
  // The item's own formulas add to copies; the caller's sets stay as they are.
  std::set<std::string> references = scope.references;
  std::set<std::string> baseNames = scope.baseNames;
  std::set<int> offsets = scope.offsets;
  RangeAggregateMap aggregates;
  bool ownFormulas = false;
  for (const RowDefinition& row : rows) {
    if (const ItemRowCell* cell = FindRowCell(row.index, period)) {
      if (cell->strFormula.empty()) continue;
      ownFormulas = true;
      AddTokens(cell->strFormula, references, baseNames);
      // A cell formula may hold range aggregates as well as a row's own formula.
      ParseFormulaText(scope.itemIndex, cell->strFormula, period, aggregates);
    } else if (const auto found = row.formulas.find(period); found != row.formulas.end()) {
      ParseFormulaText(scope.itemIndex, found->second, period, aggregates);
    }
  }
  ReplacementMap replacements;
  std::set<int> datedOffsets;
  // Has to follow the loop above, because the references of the item's own cells need resolving as
  // well. The replacements collected here are put into each formula text just before it is
  // evaluated.
  ResolveDatedReferences(context, replacements, period, pDoc->GetPeriodsPerYear(), references, &datedOffsets);
  if (ownFormulas) offsets.merge(CollectReferenceOffsets(references));
  offsets.insert(datedOffsets.begin(), datedOffsets.end());

  std::map<int, double> result;
  // With no references and no base names nothing is bound or evaluated: the stored rows stay as
  // they were and 0 is returned.
  if (!references.empty() || !baseNames.empty()) {
    const ItemFormulaScope local{scope.itemIndex, references,   baseNames,     offsets,
                                 period,          scope.engine, scope.failures};
    // All the binding comes before the evaluation, since the formulas read their variables from
    // the scope's engine.
    BindHistoryVariables(local, true);
    BindItemVariables(local, true, withLimits);
    BindArchiveVariables(local, true);
    BindUnitsVariables(local, units);
    BindOverrideRowVariables(local);
    BindRowTypeVariables(local);
    BindRowDefinitionList(local, SlotRows(rows, calcSlots.Read().boundRows));
    EvaluateCalculatedRows(result, local, SlotRows(rows, calcSlots.Read().evaluatedRows), replacements,
                           aggregates, false);
  }
  // Only this period's entry of each row is replaced. A failed row is stored as the missing value
  // and still counts in the returned number.
  for (const auto& [index, value] : result) calculatedRows.Write()[index][period] = value;
  return static_cast<int>(result.size());
}

void CItem::EvaluateCalculatedRows(std::map<int, double>& result, const ItemFormulaScope& scope,
                                   const RowDefinitionTable& rows, const ReplacementMap& replacements,
                                   const RangeAggregateMap& aggregates, bool skipRowBinding) const {
  ItemFormulaContext& context = FormulaContext();
  const int period = scope.period;
  result.clear();
  std::map<std::string, int> indexByName;
  for (const RowDefinition& row : rows) {
    // When two rows share a name, emplace keeps the index of the first.
    indexByName.emplace(row.name, row.index);
    if (!skipRowBinding) BindRowDefinitionVariable(scope, row.BracedName(), row);
  }
  std::multimap<int, std::pair<std::string, std::string>> ordered;
  std::set<std::string> cycles;
  CollectCalculatedRowFormulas(rows, GetItemLevel(), period, ordered, cycles);
  const bool debugKeys = pDoc->DebugKeys();
  for (const auto& [depth, entry] : ordered) {
    const auto& [name, formula] = entry;
    std::string text = formula;
    ApplyReplacements(replacements, text);
    const auto cached = indexByName.find(name);
    const int index = cached != indexByName.end() ? cached->second : context.FindCalcRowIndex(name);
    // Each aggregate call in the text is swapped for its generated variable name, and the value
    // worked out beforehand is set under that name, so the engine sees a plain variable.
    for (const auto& [generated, aggregate] : aggregates) {
      ApplyReplacements({{aggregate.call, generated}}, text);
      scope.engine.SetVariable(generated, FormulaValue(aggregate.value));
    }
    FormulaValue value = scope.engine.EvaluateText(text);
    if (value.error && debugKeys) {
      // The scope's own failure log takes precedence over the context's. With a log, a row is
      // reported once per period; with none, each failure is reported.
      FormulaFailureLog* failures = scope.failures != nullptr ? scope.failures : context.GetFormulaFailures();
      if (failures == nullptr || failures->MarkFirst(period, name))
        context.ReportFormulaError(scope.itemIndex, period, name, text);
    }
    // A null without an error counts as zero, for this row and for the rows that read it. A null
    // that comes with an error stays and ends as a missing value.
    if (value.null && !value.error) value = FormulaValue::Plain(0.0);
    // Later rows of the same period read this row's new value.
    scope.engine.SetVariable(MakeFormulaReference(name, true), value);
    bool failed = value.error;
    // A row in a cycle has been evaluated and its variable set, but its stored result is forced to
    // missing.
    if (cycles.contains(name)) {
      failed = true;
      if ((Options().ReportWarnings != 0 || debugKeys) && context.IsActiveItem(scope.itemIndex)) {
        const std::string label = period >= 1 && nPpy >= 1 ? pDoc->GetPeriodLabel(period) : std::string();
        pDoc->AddMessage(
            scope.itemIndex, platform::kIdsCircularFormulaReference,
            platform::GetResourceString(platform::kIdsCircularFormulaReference) + " " + name + " " + label);
      }
    }
    if (value.value == kMissingValue) failed = true;
    if (index < 0) continue;
    // A positive limit cuts off the later periods, and the zero wins even over a failure: with a
    // limit of 100, period 100 keeps its value and period 101 gets 0.0. The engine variable set
    // above is not cut.
    if (nCalcLevelLimit > 0 && period > nCalcLevelLimit) {
      result[index] = 0.0;
    } else {
      result[index] = failed ? kMissingValue : value.value;
    }
  }
}

} // namespace vantrel
