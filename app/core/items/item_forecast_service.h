#pragma once

// The seam through which item analyses forecast a working copy of an item: the component
// model's base fit, the trend-cycle decomposition and the extension of a regressor by its own
// forecast. The document hands it out (ItemDocumentContext::GetForecastService); the default
// forecasts through the item's own driver (CItem::Forecast) with the document's forecast
// services, and tests give a scripted one.

#include <vector>

namespace vantrel {

class CItem;

// The engine's per-period components of one forecast, from `firstPeriod` on: level, trend,
// seasonal factor and event (extended-seasonality) index. The caller sizes the vectors.
struct DecompositionArrays {
  int firstPeriod = 0;
  std::vector<double> level;
  std::vector<double> trend;
  std::vector<double> seasonal;
  std::vector<double> event;
};

class ItemForecastService {
 public:
  virtual ~ItemForecastService() = default;
  // Forecasts the item (its series already sized for the holdout) without output records;
  // with `applyMappedHistory` the item's mapped history is applied first. 0 on success,
  // else the failure status.
  virtual int Forecast(CItem& item, int itemIndex, int holdout, bool applyMappedHistory) const = 0;
  // The same run with the engine's component arrays filled.
  virtual int ForecastWithComponents(CItem& item, int itemIndex, int holdout, bool flag,
                                     DecompositionArrays& out) const = 0;
};

// Forecasts through CItem::Forecast (CItem::RunForecast with the mapped history applied).
const ItemForecastService& DefaultForecastService();

} // namespace vantrel
