// The item's own routines behind the forecast services, and the forecast seam of working
// copies, for a document that supplies none of its own: a document that gives nothing still
// gets a complete forecast run through the engine library.

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/safety_stock.h"

namespace vantrel {
namespace {

// One run of the component model on the item's own routine; limits come back as offsets.
bool RunComponentModel(CItem& item, int itemIndex, const CompModelDef& definition,
                       const ComponentRunRequest& request, ComponentRunResult& result) {
  CompModelDef def = definition; // the routine derives its numbers into the definition
  ComponentRun run;
  run.itemIndex = itemIndex;
  run.holdout = request.holdout;
  stdstat stats;
  exsm smoothing;
  smstate state;
  ComponentModelOutputs out;
  result.succeeded = item.ForecastComponentModel(run, def, stats, smoothing, state, out);
  result.forecast = std::move(out.forecast);
  result.lowerOffset = std::move(out.lower);
  result.upperOffset = std::move(out.upper);
  result.safetyStock = std::move(out.safety);
  return result.succeeded;
}

ItemForecastServices MakeDefaultServices() {
  ItemForecastServices services;
  services.prepareAnalogValues = [](CItem& item, const CModelByAnalogy&, tseries& series,
                                    std::vector<double>& values) { item.FillAnalogValues(series, values); };
  services.computeComponent = RunComponentModel;
  services.needsMachLearnRetrain = [](CItem& item, const double* history, int count, int family) {
    return item.MachLearnNeedsReset(history, count, family);
  };
  // Only an end item on the child baseline of a collaboration parent takes its safety stock
  // from the forecast distribution.
  services.needsDistributionSafetyStock = [](const CItem& item) { return item.UsesChildBaseline(); };
  services.computeSafetyStock = [](CItem& item, int itemIndex, int holdout, bool fromDistribution) {
    ComputeSafetyStock(item, itemIndex, holdout, fromDistribution ? 1 : 0);
  };
  return services;
}

// The run's first fitted period, as the driver computes it.
int FitStart(const CItem& item, int itemIndex) {
  return std::max(item.GetAnalysisStartPeriod(itemIndex), item.GetOrigin());
}

class DriverForecastService final : public ItemForecastService {
 public:
  int Forecast(CItem& item, int itemIndex, int holdout, bool applyMappedHistory) const override {
    return Run(item, itemIndex, holdout, applyMappedHistory, nullptr);
  }

  // The engine writes its component arrays from the fit start; they are copied into the
  // caller's arrays by period.
  int ForecastWithComponents(CItem& item, int itemIndex, int holdout, bool flag,
                             DecompositionArrays& out) const override {
    const int start = FitStart(item, itemIndex);
    const int room = std::max(0, item.GetLastPeriod(true) - start + 1) + 2 * std::max(holdout, 0) +
                     std::max(item.GetHorizon(), 0);
    const auto size = static_cast<std::size_t>(room);
    std::vector<double> level(size, 0.0), trend(size, 0.0), seasonal(size, 1.0), event(size, 1.0);
    std::vector<double>* arrays[] = {&level, &trend, &seasonal, &event};
    const int result = Run(item, itemIndex, holdout, flag, arrays);
    std::vector<double>* targets[] = {&out.level, &out.trend, &out.seasonal, &out.event};
    for (std::size_t a = 0; a < 4; ++a) {
      std::vector<double>& target = *targets[a];
      for (std::size_t k = 0; k < target.size(); ++k) {
        const int j = out.firstPeriod + static_cast<int>(k) - start;
        if (j >= 0 && j < room) target[k] = (*arrays[a])[static_cast<std::size_t>(j)];
      }
    }
    return result;
  }

 private:
  static int Run(CItem& item, int itemIndex, int holdout, bool applyMappedHistory,
                 std::vector<double>* const* arrays) {
    double* level = arrays != nullptr ? arrays[0]->data() : nullptr;
    double* trend = arrays != nullptr ? arrays[1]->data() : nullptr;
    double* seasonal = arrays != nullptr ? arrays[2]->data() : nullptr;
    double* event = arrays != nullptr ? arrays[3]->data() : nullptr;
    if (applyMappedHistory && item.HasMappedHistory())
      return item.RunForecast(itemIndex, FitStart(item, itemIndex), holdout, true, nullptr, level, trend,
                              seasonal, event);
    return item.Forecast(itemIndex, holdout, true, nullptr, level, trend, seasonal, event, false);
  }
};

} // namespace

const ItemForecastServices& DefaultForecastServices() {
  static const ItemForecastServices services = MakeDefaultServices();
  return services;
}

const ItemForecastService& DefaultForecastService() {
  static const DriverForecastService service;
  return service;
}

} // namespace vantrel
