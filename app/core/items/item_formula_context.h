#pragma once

// What item formulas need beyond the item itself: the project's display rows, the
// hierarchy's values (conversion factors, group aggregates, row values, archived and integer
// forecasts, helper series), the override rows' labels, period labels, and where formula
// failures are reported. The document implements ItemFormulaContext over its row catalogue,
// hierarchy and project database; the defaults answer for a project that has none of them.
//
// A binding call works on one item at one period and binds into one engine
// (ItemFormulaScope). Values and flags follow FormulaValue: -9999 is missing.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item_formula_types.h"
#include "app/core/items/row_definition.h"
#include "app/core/values/formula_value.h"

namespace vantrel {

class CItem;

class ItemFormulaContext {
 public:
  virtual ~ItemFormulaContext() = default;

  // --- Project ---
  // Every entry of the attribute map equals its position.
  virtual bool UsesDefaultHierarchy() const { return true; }
  // The display rows of a kind, in list order.
  virtual const RowDefinitionTable& GetRowTypes(int kind) const;
  // The row of any kind whose code (name or reference without braces) equals the text
  // without regard to case; null when none.
  virtual const RowDefinition* FindExtTypeByCode(std::string_view code) const;
  // The braced code of the row type of the kind; empty when the project has none.
  virtual std::string GetBracedCode(int kind) const;
  // The name of the row type registered for override row n, with whether it is a blank row;
  // nullopt when none is registered (the row keeps its default label).
  virtual std::optional<std::pair<std::string, bool>> FindOverrideRowType(int /*row*/) const {
    return std::nullopt;
  }
  // The calculated row's index for the name (any case); -1 when none.
  virtual int FindCalcRowIndex(const std::string& name) const;
  // The absolute period of a period label; nullopt when it is not one.
  virtual std::optional<int> ParsePeriodLabel(std::string_view /*label*/, int /*periodsPerYear*/) const {
    return std::nullopt;
  }
  // The item at the collection index is the document's active item.
  virtual bool IsActiveItem(int /*itemIndex*/) const { return false; }
  // Adds the formula-error messages of a failed calculated row.
  virtual void ReportFormulaError(int /*itemIndex*/, int /*period*/, const std::string& /*rowName*/,
                                  const std::string& /*formula*/) {}
  // The failures reported during the current level's preparation; null: no log kept.
  virtual FormulaFailureLog* GetFormulaFailures() { return nullptr; }

  // --- Hierarchy ---
  // The conversion factor of the item to the units at the period, with its flags.
  virtual FormulaValue GetConversionFactor(int itemIndex, int period, int unitsIndex) const;
  // Series n of the item in the units (a group's sum over its children); -9999 when none.
  virtual double GetAggregateValue(int itemIndex, int series, int period, int unitsIndex) const;
  // The values the hierarchy computes for the item's row.
  virtual std::map<int, double> GetRowValues(int /*itemIndex*/, const RowDefinition& /*row*/) const {
    return {};
  }
  virtual FormulaValue GetRowValue(int itemIndex, const RowDefinition& row, int period) const;
  // The item's integer (statistical) forecast in current units; -9999 when none.
  virtual double GetIntegerForecast(int itemIndex, int period, bool statistical) const;
  // Archived forecasts of the origin (previous) or lead-time offset; -9999 when none.
  virtual double GetPreviousForecast(int /*origin*/, int /*ArrIndex*/, int /*itemIndex*/,
                                     int /*period*/) const {
    return kMissingValue;
  }
  virtual double GetLeadTimeForecast(int /*offset*/, int /*ArrIndex*/, int /*itemIndex*/,
                                     int /*period*/) const {
    return kMissingValue;
  }
  // Helper series values by key ("{NAME}" upper-cased) and the keys prepared for binding.
  virtual const std::map<std::string, std::map<int, double>>& GetHelperValues() const;
  virtual const std::set<std::string>& GetSelectedHelperKeys() const;
};

// The context a document gives when it has none of its own.
ItemFormulaContext& NeutralFormulaContext();

// What one binding call works on: the item's collection index, the operand tokens of the
// formulas (upper-cased), each cut before its first "[", the offsets (0 and every n of
// NAME[n]), the period and the engine that receives the variables. `failures` is the log of
// the run that evaluates the calculated rows (the hierarchy's); null: the context's.
struct ItemFormulaScope {
  int itemIndex = -1;
  const std::set<std::string>& references;
  const std::set<std::string>& baseNames;
  const std::set<int>& offsets;
  int period = 0;
  CFormulaEngine& engine;
  FormulaFailureLog* failures = nullptr;
};

} // namespace vantrel
