// The document as the project database's ZeltOverrideDocument reads it (see DocumentZeltView).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel {

class DocumentZeltView;

class ZeltViewOverrides final : public data::ZeltOverrideDocument {
 public:
  explicit ZeltViewOverrides(const DocumentZeltView& view) : view_(view) {}

  bool OverrideMode83() const override;
  // The upper-cased labels and custom names of the override grid row, as stored override
  // rows may name it.
  std::vector<std::string> OverrideRowNames(int row) const override;
  // Edited cells go to the list set with SetEditedCells, else to the main hierarchy's own.
  void RecordEditedOverrideCell(int index, int period) const override;
  bool EditedOverrideCellsEmpty() const override;
  // Clears the overrides of every forecastable main item; the number cleared.
  int ClearAllItemOverrides() const override;
  // The main item's overrides in memory, after the database deleted its stored ones: its
  // override values, per-period rows, adjusted-value cells and inherited overrides.
  void ClearItemOverrides(int index) const override;
  // The item holds overrides again.
  void SetItemOverridesChanged(int index) const override;
  // Evaluates the item's override rows at the period into its override and adjusted series:
  // a period without formulas takes `value` as it is. `value` becomes the total override,
  // `adjustment` (adjustment mode) the change from the base.
  bool EvaluateOverrideFormulas(int index, int period, const std::map<int, std::string>& formulas,
                                double& value, double& adjustment, std::string& error) const override;
  void AddFormulaErrorMessage(int index, int period, std::string_view formula,
                              std::string_view rowLabel) const override;
  // The name of the override row type registered for the row, else its button label, else
  // its number.
  std::string OverrideRowLabel(int row) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
