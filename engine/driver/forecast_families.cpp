#include "engine/driver/forecast_families.h"

#include "engine/ml/ml_training.h"
#include "engine/models/arima/box_jenkins.h"
#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/models/expert/expert_select.h"
#include "engine/models/simple/simple_driver_entry.h"
#include "engine/models/smoothing/smoothing_driver_entry.h"

namespace vantrel {

namespace {

int RunDiscreteFamily(RunContext& context, const FamilyCall& call, _dscr& model, int mode) {
  tseries& s = *call.series;
  return FitDiscrete(context, model, mode, call.history, s.pfPoint, s.pfUpper, s.pfLower, s.pfStock,
                     call.nLen, call.end, call.periodsPerCycle, call.periodsPerCycle, call.rollingCount,
                     *call.transform, call.rolling);
}

int RunCrostonFamily(RunContext& context, const FamilyCall& call, crostonstats* model, int mode) {
  // Without a caller's record (the shared context) the family writes into a private one.
  crostonstats privateModel;
  crostonstats& record = model != nullptr ? *model : privateModel;
  tseries& s = *call.series;
  return FitCroston(context, record, mode, call.history, s.pfPoint, s.pfUpper, s.pfLower, s.pfStock,
                    call.nLen, call.end, call.periodsPerCycle, call.periodsPerCycle, call.rollingCount,
                    *call.transform, call.rolling);
}

int RunBoxJenkinsFamily(RunContext& context, const FamilyCall& call, boxj& model, int mode) {
  tseries& s = *call.series;
  BoxJenkinsCall fit;
  fit.model = &model;
  fit.mode = mode;
  fit.stats = call.stats;
  fit.y = call.history;
  fit.pfPoint = s.pfPoint;
  fit.pfUpper = s.pfUpper;
  fit.pfLower = s.pfLower;
  fit.pfStock = s.pfStock;
  fit.nLen = call.nLen;
  fit.nTotal = call.end;
  fit.s = call.periodsPerCycle;
  fit.rollingCount = call.rollingCount;
  fit.transform = call.transform;
  fit.rollStats = call.rolling;
  return FitBoxJenkins(context, fit);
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
