// What item formulas ask of the document, answered from the project: its display rows (by
// kind, by code, the override rows' registered types, the calculated rows), period labels,
// the active item, the message list for formula errors, and the values the item's
// hierarchy computes (conversion factors, aggregates, display-row values, integer and
// archived forecasts) and the helper series the main hierarchy prepared.
//
// Each of the document's two collections has its own context: item indexes are indexes of
// that collection and messages go to the document-wide index. The row tables are converted
// from the project's row types and kept per kind; a kind's table is converted again only
// when the project's rows of that kind changed, so a table a caller holds stays valid while
// the rows do not change (they do not change during a calculation). Worker threads of a
// calculation may ask at the same time: the kept tables are guarded.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/items/item_formula_context.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;
class CItemHierarchy;

class DocumentFormulaContext final : public ItemFormulaContext {
 public:
  DocumentFormulaContext(CScriptDoc& document, bool helpers);
  // The hierarchy of the collection this context serves (its item indexes).
  void SetHierarchy(CItemHierarchy* hierarchy) { hierarchy_ = hierarchy; }

  // --- Project ---
  bool UsesDefaultHierarchy() const override;
  // The project's fixed row of the kind, else its list of that kind; empty when it has none.
  const RowDefinitionTable& GetRowTypes(int kind) const override;
  const RowDefinition* FindExtTypeByCode(std::string_view code) const override;
  std::string GetBracedCode(int kind) const override;
  // The project's override row type registered for the row number; a blank row has no label.
  std::optional<std::pair<std::string, bool>> FindOverrideRowType(int row) const override;
  int FindCalcRowIndex(const std::string& name) const override;
  // Labels as the period labels of the project's calendar give them (month names included).
  std::optional<int> ParsePeriodLabel(std::string_view label, int periodsPerYear) const override;
  bool IsActiveItem(int itemIndex) const override;
  // The document's formula-error messages in its message list.
  void ReportFormulaError(int itemIndex, int period, const std::string& rowName,
                          const std::string& formula) override;
  // The log of the hierarchy's current calculation.
  FormulaFailureLog* GetFormulaFailures() override;

  // --- Hierarchy ---
  FormulaValue GetConversionFactor(int itemIndex, int period, int unitsIndex) const override;
  double GetAggregateValue(int itemIndex, int series, int period, int unitsIndex) const override;
  std::map<int, double> GetRowValues(int itemIndex, const RowDefinition& row) const override;
  FormulaValue GetRowValue(int itemIndex, const RowDefinition& row, int period) const override;
  double GetIntegerForecast(int itemIndex, int period, bool statistical) const override;
  double GetPreviousForecast(int origin, int ArrIndex, int itemIndex, int period) const override;
  double GetLeadTimeForecast(int offset, int ArrIndex, int itemIndex, int period) const override;
  // The helper series the main hierarchy prepared, and the keys it selected for binding.
  const std::map<std::string, std::map<int, double>>& GetHelperValues() const override;
  const std::set<std::string>& GetSelectedHelperKeys() const override;

 private:
  // One kind's rows: the project's row types they were converted from, and the conversion.
  struct KindTable {
    bool built = false;
    std::vector<ExtType> source;
    RowDefinitionTable rows;
  };

  int ToDocumentIndex(int itemIndex) const;
  const CItemHierarchy* MainHierarchy() const;

  CScriptDoc& doc_;
  bool helpers_;
  CItemHierarchy* hierarchy_ = nullptr;
  mutable std::mutex rowsMutex_;
  mutable std::map<int, KindTable> rows_; // by kind
};

} // namespace vantrel
