// The document as the main hierarchy's override reconciliation, calculated rows, display
// rows, baselines and side data ask for it: its row types as row definitions, its run
// state and its progress.
//
// The row lists are converted from the document's row types at each call; the lists handed
// out by reference are kept here and replaced only when the document's rows changed, so a
// list a caller holds stays valid while it asks again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"

namespace vantrel {

class CScriptDoc;

// The label of an override row: the name of the override row type registered for it, else
// its button label, else its number.
std::string OverrideRowDisplayLabel(const CScriptDoc& doc, int row);

class DocumentRowServices final : public HierarchyRowDocument {
 public:
  explicit DocumentRowServices(CScriptDoc& doc) : doc_(doc) {}

  RowDefinitionTable GetRowDefinitions() const override;
  const RowDefinitionTable& GetCalculatedRows() const override;
  const RowDefinitionTable& GetExternalRows() const override;
  const RowDefinitionTable& GetExplanatoryRows() const override;
  const RowDefinitionTable& GetPreviousForecastRows() const override;
  const RowDefinitionTable& GetLeadTimeRows() const override;
  const CItemHierarchy* GetHelperItems() const override;

  int GetForecastCount() const override;
  // Each forecastable main item's frozen time-fence values go back into its forecast.
  void ApplyTimeFence() override;
  bool IsDefaultHierarchyAndUnits() const override;
  // Each units name of the project with its index, the current units first.
  std::vector<std::pair<std::string, int>> GetUnitsList() const override;
  // Override grid rows (class 2): the display label of the grid row. Other classes: the name
  // of the row of that kind and index.
  std::string GetRowDisplayLabel(int rowClass, int index) const override;
  std::string GetDefaultRowName() const override;
  std::string GetRoundedStatRowName() const override;
  std::optional<std::pair<int, int>> FindRowTypeByName(const std::string& name) const override;
  // The document keeps no date descriptions of its own: empty, the period label applies.
  std::string GetPeriodDescription(int period) const override;

  void BeginProgress(int range, int textId) override;
  void SetStatusText(const std::string& text) override;
  // The range of the running progress; the whole state is kept for RestoreProgress.
  int GetProgressRange() const override;
  void RestoreProgress(int range) override;
  void EndProgress() override;

  // The items' own computation.
  void EvaluateCalculatedRows(CItem& item, int index, const CGFSliceTask& task, CFormulaEngine& evaluator,
                              FormulaFailureLog& errors) override;

 private:
  const RowDefinitionTable& RowsOfKind(int kind) const;

  CScriptDoc& doc_;
  mutable std::map<int, RowDefinitionTable> rows_; // by kind
  mutable std::string savedProgressText_;
  mutable int savedProgressPosition_ = 0;
};

} // namespace vantrel
