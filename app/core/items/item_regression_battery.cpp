/*
 * Tests regressors and lags on a private copy, since forecasting and the tests change the item
 * they work on. The steps depend on their order: mapped history is applied and the series are
 * resized before the forecast, and the tests run after it.
 */
#include "app/core/items/item_regression_battery.h"

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_regression.h"
#include "app/core/items/quiet_messages.h"

namespace vantrel {

RegressionBatteries RunRegressionBatteries(const CItem& item, int itemIndex, int holdout, bool variables,
                                           bool dynamics) {
  RegressionBatteries batteries;
  if (!variables && !dynamics) return batteries;
  if (item.GetDynRegrModel() == nullptr || item.GetDynRegrModelDef() == nullptr) return batteries;
  const QuietMessages quiet;
  CItem copy(item, true);
  // The empty test must precede rbegin. Mapped history that ends before the project's first
  // historic period is not applied.
  if (copy.HasMappedHistory() && !copy.mappedHistory.Read().empty() &&
      copy.mappedHistory.Read().rbegin()->first >= copy.pDoc->GetFirstHistoricPeriod())
    copy.ApplyMappedHistory(copy.GetBasePeriod());
  copy.ResizeForecastSeries(holdout, true);
  // A failed diagnostic forecast leaves the copy's model as the item's: the tests then run on
  // the records it has.
  (void)copy.Forecast(-1, holdout, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
  // Checked again because the forecast works on the copy's model.
  if (copy.GetDynRegrModel() == nullptr) return batteries;
  if (variables) {
    TestCandidateRegressors(copy, itemIndex, batteries.variables);
    copy.ClearRegressorItems();
  }
  if (dynamics) {
    TestRegressionDynamics(copy, itemIndex, batteries.dynamics);
    copy.ClearRegressorItems();
  }
  return batteries;
}

} // namespace vantrel
