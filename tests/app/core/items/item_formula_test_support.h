/*
 * Evaluates item formulas against values that a test has put into public maps beforehand. A
 * Binding gathers the references of the formulas once, and its scopes carry them, together with an
 * engine, to one item and period at a time. During evaluation the document answers lookups from
 * its maps, with a neutral result such as a missing value or an empty map where there is no entry,
 * and it records reported errors for the test to read. Function registration is a static step on
 * the engine class, apart from any Binding.
 */
#pragma once

// A document fake for item formula tests: the item test document with the formula services
// (display rows, hierarchy values, override-row types, period labels "YYYY-MM") held in plain
// maps, and a binding helper that collects a formula's references and evaluates it.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_formula_context.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel::testing_support {

class FormulaFakeDocument : public FakeDocument, public ItemFormulaContext {
 public:
  // The context has members that write, such as the error report, while this getter is const,
  // hence the cast. Writing through the result is valid only if the test's document object is not
  // itself declared const.
  ItemFormulaContext* GetFormulaContext() const override { return const_cast<FormulaFakeDocument*>(this); }

  bool UsesDefaultHierarchy() const override { return defaultHierarchy; }
  const RowDefinitionTable& GetRowTypes(int kind) const override {
    // The method returns a reference, so the empty fallback must outlive the call; a local table
    // would dangle.
    static const RowDefinitionTable none;
    const auto found = rowTypes.find(kind);
    return found == rowTypes.end() ? none : found->second;
  }
  std::optional<std::pair<std::string, bool>> FindOverrideRowType(int row) const override {
    const auto found = overrideRowTypes.find(row);
    if (found == overrideRowTypes.end()) return std::nullopt;
    return found->second;
  }
  // "YYYY-MM" of a monthly project.
  std::optional<int> ParsePeriodLabel(std::string_view label, int perYear) const override {
    int year = 0;
    int month = 0;
    // The length is checked first because the parsing below reads seven characters without looking
    // at the size again.
    if (label.size() != 7 || label[4] != '-') return std::nullopt;
    std::from_chars(label.data(), label.data() + 4, year);
    std::from_chars(label.data() + 5, label.data() + 7, month);
    // A part without leading digits leaves its variable at 0, so this range check also rejects
    // text that is not a number.
    if (year < 1 || month < 1 || month > perYear) return std::nullopt;
    // Periods run on without a gap over the year end: with 12 per year, "2024-12" gives 24300 and
    // "2025-01" gives 24301.
    return year * perYear + month;
  }
  bool IsActiveItem(int itemIndex) const override { return itemIndex == activeItem; }
  void ReportFormulaError(int itemIndex, int period, const std::string& row,
                          const std::string& text) override {
    formulaErrors.emplace_back(itemIndex, period, row, text);
  }
  FormulaFailureLog* GetFormulaFailures() override { return &failures; }
  FormulaValue GetConversionFactor(int, int period, int units) const override {
    // The key has units before period, the reverse of the parameters. The item is ignored, so one
    // entry serves all items. Without an entry, units 0 convert by 1.0 and other units yield a
    // missing value; an entry for units 0 overrides the 1.0.
    const auto found = conversionFactors.find({units, period});
    return FormulaValue(found == conversionFactors.end() ? (units == 0 ? 1.0 : kMissingValue)
                                                         : found->second);
  }
  double GetAggregateValue(int, int, int period, int units) const override {
    const auto found = aggregates.find({units, period});
    return found == aggregates.end() ? kMissingValue : found->second;
  }
  std::map<int, double> GetRowValues(int, const RowDefinition& row) const override {
    // Rows are found by kind and index alone; the name in the definition plays no part.
    const auto found = hierarchyRows.find({row.kind, row.index});
    return found == hierarchyRows.end() ? std::map<int, double>{} : found->second;
  }
  double GetIntegerForecast(int, int period, bool statistical) const override {
    const auto found = integerForecasts.find({statistical, period});
    return found == integerForecasts.end() ? kMissingValue : found->second;
  }
  double GetPreviousForecast(int origin, int ArrIndex, int, int period) const override {
    // The unnamed third argument is left out of the key, so calls that differ only in it get the
    // same value.
    const auto found = previousForecasts.find({origin, ArrIndex, period});
    return found == previousForecasts.end() ? kMissingValue : found->second;
  }
  const std::map<std::string, std::map<int, double>>& GetHelperValues() const override {
    return helperValues;
  }
  const std::set<std::string>& GetSelectedHelperKeys() const override { return selectedHelperKeys; }

  bool defaultHierarchy = true;
  std::map<int, RowDefinitionTable> rowTypes;
  std::map<int, std::pair<std::string, bool>> overrideRowTypes;
  // Matches no item with an index of 0 or above, so none is active until a test names one.
  int activeItem = -1;
  std::vector<std::tuple<int, int, std::string, std::string>> formulaErrors;
  FormulaFailureLog failures;
  std::map<std::pair<int, int>, double> conversionFactors; // (units, period)
  std::map<std::pair<int, int>, double> aggregates;        // (units, period)
  std::map<std::pair<int, int>, std::map<int, double>> hierarchyRows;
  std::map<std::pair<bool, int>, double> integerForecasts;
  std::map<std::tuple<int, int, int>, double> previousForecasts; // (origin, series, period)
  std::map<std::string, std::map<int, double>> helperValues;
  std::set<std::string> selectedHelperKeys; // prepared by the hierarchy before a run
};

// The formula functions under "." and ",".
inline void RegisterFormulaFunctions() { CFormulaEngine::RegisterFunctions(FormulaCharacters{}); }

// The references of formulas and an engine to bind them into.
struct Binding {
  std::set<std::string> references;
  std::set<std::string> baseNames;
  std::set<int> offsets;
  CFormulaEngine engine;

  explicit Binding(const std::vector<std::string>& formulas) {
    CollectFormulaReferences(formulas, references, baseNames);
    // Must follow the collection above, since the offsets are derived from the references it fills
    // in.
    offsets = CollectReferenceOffsets(references);
  }
  // Only item and period vary from scope to scope, so one Binding can be evaluated over many
  // periods without collecting its references again.
  ItemFormulaScope Scope(int period, int itemIndex = 0) {
    return ItemFormulaScope{itemIndex, references, baseNames, offsets, period, engine};
  }
};

// A row definition of the kind and index named so, answering to "{NAME}".
inline RowDefinition MakeRow(int kind, int index, const std::string& name, int level = -1) {
  RowDefinition row;
  row.kind = kind;
  row.index = index;
  row.name = name;
  row.reference = MakeFormulaReference(name, true);
  row.HierLevel = level;
  row.Display = true;
  return row;
}

// Matchers of formula results.
inline ::testing::AssertionResult IsNumber(const FormulaValue& value, double expected) {
  // Flags are tested before the number, so a result marked as error or null fails even if its
  // value happens to equal the expected one.
  if (value.error || value.null)
    return ::testing::AssertionFailure() << "flagged (error " << value.error << ")";
  // The tolerance is absolute: 0.1 + 0.2 passes for 0.3, but near 1e9 neighbouring doubles lie
  // further apart than this, so the comparison there is exact.
  if (std::abs(value.value - expected) > 1e-9)
    return ::testing::AssertionFailure() << value.value << " instead of " << expected;
  return ::testing::AssertionSuccess();
}

} // namespace vantrel::testing_support
