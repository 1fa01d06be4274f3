#pragma once

// The seam between the forecast run of an item and what it calls outside the item: the
// engine library's two forecast entry points and the neighbouring routines of other parts of
// the application (analog values, dynamic regression, the component model, machine-learning
// preparation, safety stock from the forecast distribution).
//
// The document hands the item one ItemForecastServices (ItemDocumentContext::
// GetForecastServices). Its engine is the library unless a test scripts one. The defaults
// (DefaultForecastServices) hold the item's own routines for every slot: analog values, the
// dynamic regression (its variables read through the item's document: helper series, dated
// dummies, explanatory rows), the component model, the machine-learning preparation, tuning,
// retrain check and finish (the inputs the set borrows are kept with the item, so they
// outlive the engine call that follows the slot), and the distribution safety stock. A
// routine that is left empty is not available:
//   prepareAnalogValues   none: no analog values, a by-analogy model falls back to expert
//                         selection (status 2079)
//   runDynamicRegression  none: an item that asks for dynamic regression is not forecast,
//                         with an error naming it (never quietly another method)
//   computeComponent      none: the component model's horizon is set to zero
//   prepareMachLearn      none: an item that asks for machine learning is not forecast,
//                         with an error naming it
//   applyMachLearnTuning  none: expert selection tries machine learning on the set's own
//                         tuning
//   finishMachLearn       none: nothing further
//   needsMachLearnRetrain none: a kept machine-learning set is always retrained
//   needsDistributionSafetyStock, computeSafetyStock   none: no safety stock from the
//                         forecast distribution
//
// Threads: the services are shared by every worker of a forecast run, so the engine and
// every routine must be callable concurrently for different items. Helper series that
// several items share (events, weights, regressors) are extended before the workers start;
// no routine here may extend or otherwise change one while a run is going on.

#include <functional>
#include <map>
#include <vector>

#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

class CItem;
class CModelByAnalogy;
struct CompModelDef;

// The engine's forecast entry points, as the item calls them. The default forwards to the
// library; a test derives a scripted engine.
class ItemForecastEngine {
 public:
  virtual ~ItemForecastEngine() = default;
  // DlkForecast7.
  virtual int Forecast(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
                       MACHLEARNSPACE* space, _sma* average, _dscr* discrete, crostonstats* croston,
                       curvefitting* curve, rollstat* rolling, int* rollCount, smstate* smState,
                       _expert* expert) const;
  // DlkForecastNewProduct.
  virtual int ForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy,
                                 BASSDIFF* bass, rollstat* rolling, int* rollCount) const;
};

// One run of the component routine: the periods held back and whether it is a rolling run.
struct ComponentRunRequest {
  int holdout = 0;
  bool rolling = false;
};

// What one run of the component routine gives, by absolute period, in current units.
// Limits are offsets from the fitted value or forecast. Without a forecast (failed) the
// horizon takes a fixed forecast from the start value and increment.
struct ComponentRunResult {
  bool succeeded = false;
  std::map<int, double> fitted;
  std::map<int, double> forecast;
  std::map<int, double> lowerOffset;
  std::map<int, double> upperOffset;
  std::map<int, double> safetyStock;
  double fixedStart = 0.0;
  double fixedStep = 0.0;
};

// The driver's window of one run, as the family routines see it.
struct ItemRunWindow {
  int itemIndex = -1;
  int fitStart = 0; // absolute period of the first fitted value
  int nLen = 0;     // fitted values
  int holdout = 0;
};

struct ItemForecastServices {
  // Null: the engine library.
  const ItemForecastEngine* engine = nullptr;
  // Fills the analog values of the by-analogy model for the run (empty: no analog data).
  // `series` is the run's engine series (its fitted length and horizon bound the values).
  std::function<void(CItem& item, const CModelByAnalogy& model, tseries& series, std::vector<double>& values)>
      prepareAnalogValues;
  // Fits the dynamic-regression model in place of the engine call: the engine status. The
  // routine may change the series record; the driver restores it on failure.
  std::function<int(CItem& item, const ItemRunWindow& window, tseries& series, settingsex& settings)>
      runDynamicRegression;
  // One run of the component model of the definition.
  std::function<bool(CItem& item, int itemIndex, const CompModelDef& definition,
                     const ComponentRunRequest& request, ComponentRunResult& result)>
      computeComponent;
  // Prepares the machine-learning set of a requested machine-learning model (features,
  // explanatory variables) before the engine call.
  std::function<void(CItem& item, const ItemRunWindow& window, settingsex& settings)> prepareMachLearn;
  // Gives a machine-learning set tried by expert selection its tuning values.
  std::function<void(CItem& item, MACHLEARNSET& set)> applyMachLearnTuning;
  // After a run whose engine family is machine learning: fixed-after values, feature data
  // and descriptions.
  std::function<void(CItem& item, int itemIndex)> finishMachLearn;
  // Whether the kept set must be trained again for the history.
  std::function<bool(CItem& item, const double* history, int count, int family)> needsMachLearnRetrain;
  // The item takes its safety stock from the forecast distribution.
  std::function<bool(const CItem& item)> needsDistributionSafetyStock;
  // Writes limit offsets into series 5 and 6 and safety stocks into series 7.
  std::function<void(CItem& item, int itemIndex, int holdout, bool fromDistribution)> computeSafetyStock;
};

// The library's entry points.
const ItemForecastEngine& LibraryForecastEngine();
// The library with the item's own routines (item_forecast_defaults.cpp).
const ItemForecastServices& DefaultForecastServices();

} // namespace vantrel
