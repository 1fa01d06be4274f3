// The item's side of a component model: the base smoothing fit on a working copy, the
// seasonal and event indices taken from it, and the derivation and projection of the
// definition (the arithmetic is in component_model.cpp).

#include "app/core/items/item_component_model.h"

#include <algorithm>
#include <cmath>

#include "app/core/items/component_model.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/safety_stock.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Fills the engine safety record from the item's safety-stock data for the periods from the
// first forecast period on. The item's own record is read: a working copy does not carry the
// safety-stock data.
void FillSafetyRecord(const CItem& item, int firstForecast, sigmavalues& safety) {
  const PeriodOutputRecord& data = item.SafetyStockData();
  safety.dPow = data.dFactor;
  safety.bDeclined = data.nAux;
  // The two scalar fields are set in either case; the arrays are filled only when all three are
  // there.
  if (safety.pfValue == nullptr || safety.pfCum == nullptr || safety.pfOriginal == nullptr) return;
  // The count is inclusive but bounded by the record's horizon: with nCount 3 and nHorizon 10,
  // entries 0 to 3 are written and 4 to 9 keep what they held.
  for (int k = 0; k <= data.nCount && k < safety.nHorizon; ++k) {
    const auto entry = data.values.find(firstForecast + k);
    const bool has = entry != data.values.end();
    safety.pfValue[k] = has ? entry->second[0] : 0.0;
    safety.pfCum[k] = has ? entry->second[1] : 0.0;
    safety.pfOriginal[k] = has ? entry->second[2] : 0.0;
  }
}

// The extended-index conversion of an additive event fit for a multiplicative use.
void ConvertAdditiveEvents(smstate& state) {
  if (state.xseas == nullptr) return;
  // The additive index becomes a ratio to the one-step level: level 90 and trend 10 give a base of
  // 100, so an index of 20 turns into 1.2 and -15 into 0.85. A zero base is replaced by 1 to keep
  // the division defined.
  double base = state.level + state.trend;
  if (base == 0.0) base = 1.0;
  for (int i = 0; i < state.nXsi; ++i) state.xseas[i] = (base + state.xseas[i]) / base;
}

void SetUpBaseModel(CModelExSm& model, bool reuse, const exsm& smoothing, int eventMode, bool withEvents) {
  if (withEvents) {
    model.bExtraSeasonal = 1;
    model.cExtraSeasonal = eventMode == 1 ? 'A' : 'M';
  }
  // Without reuse no smoothing parameter is set, which leaves the model to the automatic choice;
  // only the event form may have been fixed above.
  if (reuse) {
    model.a = smoothing.a;
    model.b = smoothing.b;
    model.c = smoothing.c;
    model.cx = smoothing.cx;
    model.d = smoothing.d;
    model.iVariance = smoothing.iVariance;
    model.bConstLevel = smoothing.bConstLevel;
    model.xseasonal = smoothing.xseasonal;
    model.SetTrendLetter(smoothing.trend);
    model.SetSeasonalLetter(smoothing.seasonal);
    model.SetSubType(kExSmFullForm);
  }
}

} // namespace

std::map<double, double> GetEventIndexMap(const smstate& state) {
  std::map<double, double> indices;
  if (state.pfEventCodes == nullptr) return indices;
  for (int i = 0; i < state.nXsi; ++i) {
    // A missing index reads as 1.0, the neutral multiplicative factor. If a code occurs twice, the
    // later entry wins.
    const double index = state.xseas == nullptr || state.xseas[i] == kMissingValue ? 1.0 : state.xseas[i];
    indices[state.pfEventCodes[i]] = index;
  }
  return indices;
}

void ApplyEventIndexMap(smstate& state, const std::map<double, double>& indices) {
  if (state.pfEventCodes == nullptr || state.xseas == nullptr) return;
  for (int i = 0; i < state.nXsi; ++i) {
    // Codes without an entry in the map keep the index they have.
    if (const auto found = indices.find(state.pfEventCodes[i]); found != indices.end())
      state.xseas[i] = found->second;
  }
}

PeriodMap GetSeasonalFactors(const CItem& item, int itemIndex, const exsm& smoothing, const smstate& state) {
  PeriodMap factors;
  const int first = item.GetFirstForecastPeriod();
  const auto additive = [&](int period) {
    // Additive indexes are turned into factors of the level projected to that period: level 100,
    // trend 2 and the third period give 104, so an index of 26 becomes 130 / 104 = 1.25. A zero
    // level gives the neutral 1.0, and the floor of 1e-6 keeps the factor positive.
    const double level = state.level + (period - first) * state.trend;
    if (level == 0.0) return 1.0;
    return std::max((level + item.GetSeasonalIndex(itemIndex, period)) / level, 1e-6);
  };
  // The map holds one full cycle, or stays empty when the model has neither a seasonal part nor
  // events in the state.
  for (int period = first; period < first + item.nPpc; ++period) {
    if (smoothing.seasonal == 2) {
      factors[period] = item.GetSeasonalIndex(itemIndex, period);
    } else if (smoothing.seasonal == 1) {
      factors[period] = additive(period);
    } else if (smoothing.seasonal == 0 && state.bSSEvents != 0) {
      factors[period] =
          smoothing.xseasonal == 2 ? item.GetSeasonalIndex(itemIndex, period) : additive(period);
    }
  }
  return factors;
}

bool FitComponentBaseModel(const CItem& item, const ComponentRun& run, ComponentModelOutputs& out,
                           stdstat& stats, exsm& smoothing, smstate& state, const std::string& eventHelper,
                           int eventMode, std::map<double, double>& eventIndices) {
  const ItemForecastService* service = item.pDoc->GetForecastService();
  // Leaves before any output is touched, so the caller's records keep their contents.
  if (service == nullptr) return false;
  CItem copy(item, true);
  copy.ClearSeries(true);

  const bool withEvents = !eventHelper.empty();
  CModelExSm model;
  SetUpBaseModel(model, run.reuse, smoothing, eventMode, withEvents);
  std::string text = model.FormatModifier(item.pOptions->UseSeasSimp != 0);
  // A model left to the automatic choice writes no text of its own.
  if (text.empty()) text = "\\EXSM";
  if (withEvents) text += " \\EVENT=" + eventHelper;
  copy.SetModelModifier(text, true);

  copy.bOwnHorizon = true;
  // The horizon is stretched to at least one cycle, because a factor is needed for each position:
  // 12 periods per cycle and a horizon of 6 give 12. The forecast series are resized afterwards to
  // match, before the run fills them.
  copy.nHorizon = std::max(item.nPpc, item.GetHorizon());
  copy.ResizeForecastSeries(run.holdout, true);
  const int result = service->Forecast(copy, run.itemIndex, run.holdout, run.applyMappedHistory);

  stats = copy.stat;
  // Null when the run left no exponential-smoothing model on the copy. The state and event indexes
  // are then not taken over, and the function returns false.
  const auto* fitted = dynamic_cast<const CModelExSm*>(copy.line.pModel.get());
  if (fitted != nullptr) {
    // With reuse the caller's record was the input of the fit and stays as given.
    if (!run.reuse) fitted->StoreToRecord(smoothing);
    state = copy.smState;
    const bool hasSchedule = copy.GetEventScheduleItem() != nullptr;
    // Conversion is needed only when multiplicative indexes were asked for and the fit has
    // additive ones. It has to come before the event map is taken, so that the map holds ratios.
    if (eventMode == 2 && hasSchedule && fitted->xseasonal == 1) ConvertAdditiveEvents(state);
    if (hasSchedule) eventIndices = GetEventIndexMap(state);
  }
  // Reads the copy, which carries the fitted seasonal indexes, and needs the smoothing record and
  // state filled above.
  out.seasonalFactors = GetSeasonalFactors(copy, run.itemIndex, smoothing, state);

  const int firstForecast = copy.GetFirstForecastPeriod();
  // Counted from the last fitting period: last historic period 120, holdout 6 and a horizon of 12
  // end at 126.
  const int last = item.pDoc->GetLastHistoricPeriod() - run.holdout + std::max(copy.nHorizon, item.nPpc);
  for (int period = std::min(item.GetOrigin(), item.GetBasePeriod()); period <= last; ++period) {
    if (!copy.HasSeriesValue(kSeriesOriginal, period)) continue;
    out.forecast[period] = copy.GetSeriesValue(kSeriesOriginal, period, true);
    out.lower[period] = copy.GetSeriesValue(kSeriesLowerOffset, period, true);
    out.upper[period] = copy.GetSeriesValue(kSeriesUpperOffset, period, true);
    if (period >= firstForecast && copy.HasSeriesValue(kSeriesSafetyStock, period))
      out.safety[period] = copy.GetSeriesValue(kSeriesSafetyStock, period, true);
  }

  const bool collaborating =
      item.pDoc->GetCollaborationType() != 0 || item.pDoc->HasProjectCollaborationSets();
  // Filled from the item itself, whether or not the fit succeeded, and only in a project that
  // collaborates.
  if (run.safety != nullptr && run.safety->nHorizon >= 1 && collaborating)
    FillSafetyRecord(item, item.pDoc->GetLastHistoricPeriod() - run.holdout + 1, *run.safety);
  // The outputs above are filled as far as they go even on failure, so callers must check this
  // result before using them.
  return result == 0 && fitted != nullptr;
}

bool ProjectComponentForecast(const CItem& item, int holdout, CompModelDef& def,
                              const PeriodMap& eventByPeriod, PeriodMap& forecast,
                              const PeriodMap& seasonalByPosition, PeriodMap* levelPath) {
  ComponentProjectionInput input;
  // The holdout moves the start back: last historic period 120 and holdout 6 give 115, and a
  // horizon of 12 then ends at 126.
  input.firstForecast = item.pDoc->GetLastHistoricPeriod() - holdout + 1;
  input.lastPeriod = input.firstForecast + item.GetHorizon() - 1;
  input.periodsPerCycle = item.nPpc;
  input.negativeAllowed = item.pOptions->NegativeForecasts != 0;
  input.seasonal = seasonalByPosition;
  input.eventByPeriod = eventByPeriod;
  ProjectComponent(def, input, forecast, levelPath);
  return true;
}

bool ForecastComponentModel(const CItem& item, const ComponentRun& run, CompModelDef& def, stdstat& stats,
                            exsm& smoothing, smstate& state, ComponentModelOutputs& out) {
  std::map<double, double> baseEvents;
  // Only the value 3 asks for additive event indexes; any other value gives multiplicative ones.
  const int eventMode = def.EventIndices == 3 ? 1 : 2;
  // The fit comes first because the derivation below starts from its level, trend, seasonal
  // factors and event indexes.
  if (!FitComponentBaseModel(item, run, out, stats, smoothing, state, def.EventName, eventMode, baseEvents))
    return false;

  ComponentModelInputs inputs;
  inputs.lastHistoric = item.pDoc->GetLastHistoricPeriod();
  inputs.holdout = run.holdout;
  inputs.periodsPerYear = item.nPpy;
  inputs.horizon = item.GetHorizon();
  inputs.baseLevel = state.level;
  inputs.baseTrend = state.trend;
  for (int period = item.GetOrigin(); period <= item.GetLastPeriod(false); ++period) {
    // Periods without history are left out of the map instead of entering as zero.
    if (item.HasSeriesValue(kSeriesHistory, period))
      inputs.history[period] = item.GetSeriesValue(kSeriesHistory, period, true);
  }
  inputs.seasonalByPeriod = out.seasonalFactors;
  inputs.baseEventIndices = baseEvents;
  if (!def.EventName.empty()) {
    // A name that finds no helper item leaves the inputs without event codes, and the derivation
    // still runs.
    if (const CItem* schedule = item.pDoc->FindHelperItem(def.EventName)) {
      inputs.hasEventSchedule = true;
      for (int period = schedule->GetOrigin(); period <= schedule->GetLastPeriod(false); ++period) {
        if (schedule->HasSeriesValue(kSeriesHistory, period))
          inputs.eventCodes[period] = schedule->GetSeriesValue(kSeriesHistory, period, false);
      }
    }
  }
  inputs.projection.firstForecast = inputs.lastHistoric - run.holdout + 1;
  inputs.projection.lastPeriod = inputs.projection.firstForecast + inputs.horizon - 1;
  inputs.projection.periodsPerCycle = item.nPpc;
  inputs.projection.negativeAllowed = item.pOptions->NegativeForecasts != 0;

  std::map<double, double> applied;
  const bool reached = DeriveComponentForecast(def, inputs, out.forecast, out.levelPath, &applied);
  // The event indexes the derivation applied are written back into the state, so the caller's
  // state agrees with the forecast. This happens even when a target was not reached.
  if (!applied.empty()) ApplyEventIndexMap(state, applied);
  return reached;
}

} // namespace vantrel
