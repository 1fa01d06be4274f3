#include "app/core/items/item_regression_battery.h"

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_regression.h"

namespace vantrel {

std::vector<CDynRegrTerm> RunRegressionBattery(const CItem& item, int itemIndex, int holdout,
                                               RegressionBattery battery) {
  std::vector<CDynRegrTerm> candidates;
  if (item.GetDynRegrModel() == nullptr || item.GetDynRegrModelDef() == nullptr) return candidates;
  CItem copy(item, true);
  if (copy.HasMappedHistory() && !copy.mappedHistory.empty() &&
      copy.mappedHistory.rbegin()->first >= copy.pDoc->GetFirstHistoricPeriod())
    copy.ApplyMappedHistory(copy.GetBasePeriod());
  copy.ResizeForecastSeries(holdout, true);
  // A failed diagnostic forecast leaves the copy's model as the item's: the tests then run on
  // the records it has.
  (void)copy.Forecast(-1, holdout, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
  if (copy.GetDynRegrModel() == nullptr) return candidates;
  if (battery == RegressionBattery::Variables) {
    TestCandidateRegressors(copy, itemIndex, candidates);
  } else {
    TestRegressionDynamics(copy, itemIndex, candidates);
  }
  copy.ClearRegressorItems();
  return candidates;
}

} // namespace vantrel
