#include "engine/driver/forecast_families.h"

#include <algorithm>

#include "engine/ml/ml_training.h"
#include "engine/models/arima/box_jenkins.h"
#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/models/expert/expert_select.h"
#include "engine/models/simple/simple_family.h"
#include "engine/models/smoothing/smoothing_search.h"

namespace vantrel {

namespace {

int RunDiscreteFamily(RunContext& context, const FamilyCall& call, _dscr& model, int mode) {
  return FitDiscrete(context, model, FitOfCall(call, mode));
}

int RunCrostonFamily(RunContext& context, const FamilyCall& call, crostonstats* model, int mode) {
  // Without a caller's record (the shared context) the family writes into a private one.
  crostonstats privateModel;
  return FitCroston(context, model != nullptr ? *model : privateModel, FitOfCall(call, mode));
}

int RunBoxJenkinsFamily(RunContext& context, const FamilyCall& call, boxj& model, int mode) {
  return FitBoxJenkins(context, model, FitOfCall(call, mode));
}

int RunSmoothingFamily(RunContext& context, const FamilyCall& call, exsm& model, int mode) {
  FamilyFit fit = FitOfCall(call, mode);
  // The bucket series of seasonal simplification may cover the rolling hold-out as well, or
  // fewer periods than the fit: the fit reads the values the state holds, and later periods
  // carry no bucket.
  const smstate* state = context.pSmState;
  if (state != nullptr && fit.events != nullptr && fit.events == state->fEvents && state->bSSEvents != 0) {
    fit.eventCount = std::max(state->nEvents, 0);
  }
  return FitExpSmoothing(context, model, fit);
}

int RunMovingAverageFamily(RunContext& context, const FamilyCall& call, _sma& model, int mode) {
  return FitMovingAverage(context, model, FitOfCall(call, mode));
}

void RunSimpleMethodFamily(RunContext& context, const FamilyCall& call) {
  FitSimpleMethod(context, FitOfCall(call, kModeNormal));
}

int RunExpertSelection(RunContext& context, const FamilyCall& call) {
  const bool quick = call.settings != nullptr && call.settings->bQuick != 0;
  return ExpertSelect(context, DefaultExpertFitters(), quick, call.history, call.series, call.nLen, call.end,
                      call.periodsPerCycle);
}

} // namespace

const ForecastFamilies& DefaultForecastFamilies() {
  // Families join this table as they are built into the library.
  static const ForecastFamilies families = [] {
    ForecastFamilies table;
    table.expertSelect = RunExpertSelection;
    table.discrete = RunDiscreteFamily;
    table.croston = RunCrostonFamily;
    table.boxJenkins = RunBoxJenkinsFamily;
    table.expSmoothing = RunSmoothingFamily;
    table.movingAverage = RunMovingAverageFamily;
    table.simpleMethod = RunSimpleMethodFamily;
    table.machineLearning = RunMachineLearning;
    return table;
  }();
  return families;
}

} // namespace vantrel
