// The item's own routines behind the forecast services, and the forecast seam of working
// copies: a document that gives nothing of its own still gets a complete forecast run
// through the engine library, dynamic regression and machine learning included.

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_component_model.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_dynamic_regression.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_data.h"
#include "app/core/items/safety_stock.h"
#include "app/core/settings/inival.h"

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
  result.succeeded = ForecastComponentModel(item, run, def, stats, smoothing, state, out);
  result.forecast = std::move(out.forecast);
  result.lowerOffset = std::move(out.lower);
  result.upperOffset = std::move(out.upper);
  result.safetyStock = std::move(out.safety);
  return result.succeeded;
}

// The variables of a dynamic-regression definition as one run reads them: the term data
// loaded for the run from the document's helper series, dated dummies and the item's
// explanatory rows. A variable short of the horizon is forecast on in this copy only: the
// helper series themselves, which other items read at the same time, are left alone.
class TermDataSources final : public DynRegrSources {
 public:
  TermDataSources(CItem& item, DynRegrModelDef& data) : item_(item), data_(data) {}

  const std::map<int, double>* FindSeries(const std::string& name) override {
    const auto found = data_.termData.find(name);
    return found == data_.termData.end() ? nullptr : &found->second;
  }

  bool ExtendSeries(const std::string& name, int lastPeriod) override {
    const auto found = data_.termData.find(name);
    if (found == data_.termData.end() || found->second.empty()) return false;
    PeriodMap& values = found->second;
    const int last = values.rbegin()->first;
    if (last < lastPeriod)
      ExtendSeriesByForecast(*item_.pDoc, values, item_.nPpy, item_.nPpc, lastPeriod - last, "");
    return values.rbegin()->first >= lastPeriod;
  }

 private:
  CItem& item_;
  DynRegrModelDef& data_;
};

// The item's dynamic-regression run on the driver's window through the engine library: the
// engine status, 2048 when the model was fitted. A run that cannot fit has reported why.
int RunDynamicRegression(CItem& item, const ItemRunWindow& window, tseries& series, settingsex& settings) {
  constexpr int kFitted = 2048;
  constexpr int kNotFitted = 2051;
  DynRegrModelDef data;
  if (const DynRegrModelDef* definition = item.GetDynRegrModelDef()) data = *definition;
  DynRegrRun run;
  run.itemIndex = window.itemIndex;
  run.fitStart = window.fitStart;
  run.fitEnd = window.fitStart + window.nLen - 1;
  run.lastForecastPeriod = run.fitEnd + item.GetHorizon();
  run.holdout = window.holdout;
  run.series = &series;
  run.stats = &item.stat;
  run.settings = &settings;
  LoadRegressionTermData(item, data, run.fitStart, run.lastForecastPeriod);
  TermDataSources sources(item, data);
  LibraryDynRegrEngine engine;
  if (item.RunDynamicRegression(run, sources, engine)) return kFitted;
  return run.status != 0 && run.status != kFitted ? run.status : kNotFitted;
}

// The machine-learning set of a requested machine-learning model: its tuning and the input
// arrays of the definition's helper and explanatory variables, which the item keeps so
// that they outlive the engine call the set borrows them for.
void PrepareMachLearn(CItem& item, const ItemRunWindow& window, settingsex& /*settings*/) {
  MachLearnRunRequest request;
  request.itemIndex = window.itemIndex;
  request.fitStart = window.fitStart;
  request.nLen = window.nLen;
  request.holdout = window.holdout;
  if (const MachLearnModelDef* definition = item.GetMachLearnDefinition()) {
    for (const std::string& name : definition->explanatoryNames) {
      const int row = item.pDoc->FindExplanatoryRowIndex(name);
      if (row >= 0) request.explanatoryRows[name] = row;
    }
  }
  PrepareMachLearnSet(item, request, item.mlInputs.Write());
}

// Expert selection tries machine learning on the options' tuning unless the search has
// already found the depth and rounds, and without inputs: those belong to a requested
// machine-learning model.
void ApplyMachLearnTuning(CItem& item, MACHLEARNSET& set) {
  const _inivalex& options = item.pDoc->GetOptions();
  if (set.bOptimized == 0) {
    set.nRounds = options.MachLearnIter;
    set.nMaxDepth = options.MachLearnMaxDepth;
  }
  set.nMinDepthTweedie = options.MachLearnEngineParams[0];
  set.nMaxDepthTweedie = options.MachLearnEngineParams[1];
  set.nMinDepthSquared = options.MachLearnEngineParams[2];
  set.nMaxDepthSquared = options.MachLearnEngineParams[3];
  set.ppdEventSchedules = nullptr;
  set.nEventSchedules = 0;
  set.ppdExplVars = nullptr;
  set.nExplVars = 0;
}

// After a machine-learning run: the fixed value after FIXEDAFT, and the trained model
// marked for the project database.
void FinishMachLearn(CItem& item, int itemIndex) {
  const optionsex& options = item.line.options;
  if (options.nFixedAfter != kNoPeriod)
    item.ApplyFixedAfter(itemIndex, options.nFixedAfter, options.dFixedValue);
  item.pDoc->MarkMachLearnModelsChanged();
}

ItemForecastServices MakeDefaultServices() {
  ItemForecastServices services;
  services.prepareAnalogValues = [](CItem& item, const CModelByAnalogy&, tseries& series,
                                    std::vector<double>& values) { item.FillAnalogValues(series, values); };
  services.runDynamicRegression = RunDynamicRegression;
  services.computeComponent = RunComponentModel;
  services.prepareMachLearn = PrepareMachLearn;
  services.applyMachLearnTuning = ApplyMachLearnTuning;
  services.finishMachLearn = FinishMachLearn;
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
    std::vector<double> level(size, 0.0);
    std::vector<double> trend(size, 0.0);
    std::vector<double> seasonal(size, 1.0);
    std::vector<double> event(size, 1.0);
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
