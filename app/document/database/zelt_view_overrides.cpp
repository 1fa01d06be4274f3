#include "app/document/database/zelt_view_overrides.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/row_kinds.h"
#include "app/core/items/safety_stock.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/numeric_output_item.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

bool ZeltViewOverrides::OverrideMode83() const { return view_.Doc().Options().OverrideMode83 != 0; }

void ZeltViewOverrides::RecordEditedOverrideCell(int index, int period) const {
  std::vector<std::pair<int, int>>& cells =
      view_.EditedCells() != nullptr ? *view_.EditedCells() : view_.Doc().MainHierarchy().EditedCells();
  cells.emplace_back(index, period);
}

bool ZeltViewOverrides::EditedOverrideCellsEmpty() const {
  return view_.EditedCells() != nullptr ? view_.EditedCells()->empty()
                                        : view_.Doc().MainHierarchy().EditedCells().empty();
}

int ZeltViewOverrides::ClearAllItemOverrides() const {
  return view_.Doc().MainHierarchy().ClearAllOverrides();
}

void ZeltViewOverrides::ClearItemOverrides(int index) const {
  ClearItemOverridesInMemory(view_.Doc(), index);
}

void ZeltViewOverrides::SetItemOverridesChanged(int index) const {
  if (CItem* item = view_.MutableItem(index)) item->bHasOverrides = true;
}

bool ZeltViewOverrides::EvaluateOverrideFormulas(int index, int period,
                                                 const std::map<int, std::string>& formulas, double& value,
                                                 double& adjustment, std::string& error) const {
  CItem* item = view_.MutableItem(index);
  if (item == nullptr) {
    error = "no item " + std::to_string(index);
    return false;
  }
  if (formulas.empty()) {
    // A row stored as a number: it is the override as it stands.
    if (value == kMissingValue) {
      error = "no override value";
      return false;
    }
    if (!item->SetSeriesValue(kSeriesOverrides, period, value, true)) {
      error = "the period is outside the item's forecast";
      return false;
    }
    item->RecomputeAdjustedForecast(period);
    return true;
  }
  // The base the rows adjust, as the item's own evaluation takes it.
  double base = item->HasSeriesValue(kSeriesBaseline, period)
                    ? item->GetSeriesValue(kSeriesBaseline, period, true)
                    : kMissingValue;
  const bool adjustments = view_.Doc().Options().OverrideMode != 0;
  if (adjustments && item->HasInheritedOverride(period))
    base = item->GetSeriesValue(kSeriesInheritedOverrides, period, true);
  item->formulaOverrides.Set(formulas);
  FormulaValue last;
  bool failed = false;
  const double total = item->EvaluateItemFormula(index, period, last, failed);
  if (failed || total == kMissingValue) {
    error = "the override formulas give no value";
    return false;
  }
  value = total;
  if (adjustments) adjustment = base == kMissingValue ? kMissingValue : total - base;
  // The evaluation sets the override only inside the item's computed forecast.
  if (item->HasOverride(period)) item->RecomputeAdjustedForecast(period);
  return true;
}

void ZeltViewOverrides::AddFormulaErrorMessage(int index, int period, std::string_view formula,
                                               std::string_view rowLabel) const {
  view_.Doc().AddFormulaErrorMessages(index, period, std::string(rowLabel), std::string(formula), true);
}

std::string ZeltViewOverrides::OverrideRowLabel(int row) const {
  return OverrideRowDisplayLabel(view_.Doc(), row);
}

std::vector<std::string> ZeltViewOverrides::OverrideRowNames(int row) const {
  std::vector<std::string> names;
  for (const auto& [label, labelRow] : BuildOverrideRowLabelMap(view_.Doc())) {
    if (labelRow == row) names.push_back(label);
  }
  return names;
}

} // namespace vantrel
