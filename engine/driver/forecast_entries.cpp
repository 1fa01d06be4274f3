#include "engine/driver/forecast_entries.h"

#include <algorithm>
#include <vector>

#include "engine/driver/curve_fit_driver.h"
#include "engine/driver/forecast_driver.h"
#include "engine/driver/outlier_passes.h"
#include "engine/ml/ml_search.h"
#include "engine/ml/ml_training.h"
#include "engine/models/smoothing/smoothing_events.h"
#include "engine/outputs/forecast_outputs.h"

namespace vantrel {
namespace {

bool IsAbortCode(int status) { return status == VNT_OUT_OF_MEMORY || status == VNT_TOO_FEW_FOR_METHOD; }

bool WantsOutlierPasses(const ForecastRecords& records) {
  return records.settings->eLogic != 0 && records.series->pfYCorrected != nullptr;
}

OutlierPassRecords PassRecordsOf(const ForecastRecords& records) {
  return {records.series, records.stats,   records.settings, records.smoothing,
          records.arima,  records.average, records.smState};
}

int RunDriver(RunContext& context, const ForecastRecords& records, MACHLEARNSPACE* space,
              const ForecastFamilies& families) {
  return RunForecast(context, records.series, records.stats, records.settings, records.smoothing,
                     records.arima, records.average, records.discrete, records.croston, space, families);
}

// One full call shared by DlkForecast7 (with a space) and DlkForecastEx (with bounds).
class FullForecastCall {
 public:
  FullForecastCall(const ForecastRecords& records, MACHLEARNSPACE* space, ForecastBounds* bounds,
                   const ForecastFamilies& families, const EntryServices& services)
      : records_(records), space_(space), bounds_(bounds), families_(families), services_(services) {
    InitRunContext(context_, records.series, records.stats, records.settings, records.rolling,
                   records.rollCount, records.smState, bounds, records.expert);
    context_.bFullCall = 1;
  }
  ~FullForecastCall() {
    DetachRunRecords(context_);
    context_.pExpert = nullptr;
  }
  FullForecastCall(const FullForecastCall&) = delete;
  FullForecastCall& operator=(const FullForecastCall&) = delete;

  RunContext& Context() { return context_; }
  int CurveFit();
  int Forecast();

 private:
  int RunCurveFitOnce() {
    if (!services_.curveFit) return SetStatus(context_, VNT_EXPERT_NO_FAMILY);
    return services_.curveFit(context_, records_.series, records_.stats, records_.settings, records_.curve);
  }

  const ForecastRecords& records_;
  MACHLEARNSPACE* space_;
  ForecastBounds* bounds_;
  const ForecastFamilies& families_;
  const EntryServices& services_;
  RunContext context_;
};

int FullForecastCall::CurveFit() {
  int status = VNT_OK;
  if (WantsOutlierPasses(records_)) {
    status = RunOutlierPasses(context_, PassRecordsOf(records_), OutlierVariant::CurveFit, [&](DriverPass) {
               const int result = RunCurveFitOnce();
               return DriverPassOutcome{result, IsAbortCode(result) || result == VNT_CURVE_NEEDS_POSITIVE};
             }).status;
  } else {
    status = RunCurveFitOnce();
  }
  const tseries& series = *records_.series;
  const bool finite = FiniteOutputs(series, series.nLen + series.nHorizon);
  if (!IsAbortCode(status) && status != VNT_CURVE_NEEDS_POSITIVE && finite) return status;

  // The curve cannot be fitted: forecast with expert selection, report why.
  records_.settings->iModelFamily = kFamilyExpert;
  records_.settings->eModelMode = 0;
  RebindRunRecords(context_, records_.series, records_.rolling, records_.rollCount, records_.smState,
                   bounds_);
  RunDriver(context_, records_, space_, families_);
  return status;
}

int FullForecastCall::Forecast() {
  settingsex& settings = *records_.settings;
  tseries& series = *records_.series;
  if (settings.eLogic != 0 && settings.iModelFamily == kFamilyMachineLearning) {
    // Machine learning never runs outlier passes.
    settings.eLogic = 0;
    if (series.pfYCorrected != nullptr) std::copy(series.pfY, series.pfY + series.nLen, series.pfYCorrected);
  }
  if (!WantsOutlierPasses(records_)) return RunDriver(context_, records_, space_, families_);

  return RunOutlierPasses(context_, PassRecordsOf(records_), OutlierVariant::General,
                          [&](DriverPass pass) {
                            const bool withSpace = pass != DriverPass::Later;
                            const int status =
                                RunDriver(context_, records_, withSpace ? space_ : nullptr, families_);
                            if (pass == DriverPass::First && space_ != nullptr) {
                              if (settings.iModelFamily == kFamilyMachineLearning)
                                return DriverPassOutcome{status, true};
                              if (records_.expert != nullptr) records_.expert->nMLOOSTests = 0;
                            }
                            return DriverPassOutcome{status, false};
                          })
      .status;
}

} // namespace

void RunMachineLearningExpertStage(MACHLEARNSPACE& space, RunContext& context,
                                   const ForecastRecords& records) {
  if (records.series == nullptr || records.expert == nullptr) return;
  TryMachineLearningForExpert(space, context, *records.series, *records.expert);
}

const EntryServices& DefaultEntryServices() {
  // Services join this table as they are built into the library.
  static const EntryServices services = [] {
    EntryServices table;
    table.curveFit = RunCurveFit;
    table.machineLearningExpertStage = RunMachineLearningExpertStage;
    return table;
  }();
  return services;
}

namespace {

// What a depth search leaves for the final training of the same call: the warm-start
// booster, and the last candidate's trees when no model is kept. Nothing reads them after
// the call (a kept model's trees are read again from its booster when they are missing, as
// after reopening a project), and over a large project they would hold more memory than the
// items' own data.
struct SearchLeftoversRelease {
  MACHLEARNSPACE* space;
  ~SearchLeftoversRelease() {
    if (space == nullptr || space->pSet == nullptr) return;
    space->pSet->hWarmBooster.reset();
    if (space->pSet->bModelValid == 0) std::vector<MLTREE>().swap(space->vecTrees);
  }
};

} // namespace

int Forecast7(const ForecastRecords& records, MACHLEARNSPACE* space, const ForecastFamilies& families,
              const EntryServices& services) {
  settingsex& settings = *records.settings;
  // Machine learning asked for without the records it needs: refused before anything is
  // written, so the outputs stay as the caller left them.
  if (settings.iModelFamily == kFamilyMachineLearning) {
    if (const int status = CheckMachineLearningRecords(space, *records.series); status != VNT_OK)
      return status;
  }
  const SearchLeftoversRelease release{space};
  ForecastBounds noBounds = UnboundedForecastBounds();
  FullForecastCall call(records, space, &noBounds, families, services);
  if (settings.iModelFamily == kFamilyExpert && settings.bExpTryMachLearn) {
    if (space != nullptr && services.machineLearningExpertStage) {
      services.machineLearningExpertStage(*space, call.Context(), records);
    }
    settings.iModelFamily = kFamilyExpert;
  } else if (settings.iModelFamily == kFamilyCurveFit) {
    return call.CurveFit();
  }
  return call.Forecast();
}

int ForecastEx(const ForecastRecords& records, ForecastBounds* bounds, const ForecastFamilies& families,
               const EntryServices& services) {
  FullForecastCall call(records, nullptr, bounds, families, services);
  settingsex& settings = *records.settings;
  if (settings.iModelFamily == kFamilyMachineLearning) {
    // No machine-learning space here: let expert selection choose another family first.
    settings.iModelFamily = kFamilyExpert;
    settings.eModelMode = 0;
    RunDriver(call.Context(), records, nullptr, families);
  }
  if (settings.iModelFamily == kFamilyCurveFit) return call.CurveFit();
  return call.Forecast();
}

int ForecastShort(const ForecastRecords& records, const ForecastFamilies& families) {
  RunContext& shared = SharedRunContext();
  shared.pSeries = records.series;
  shared.pStdStat = records.stats;
  shared.pSettings = records.settings;
  smstate privateState;
  // Whatever happens, the shared context must not keep pointing at the private state.
  struct PrivateStateRelease {
    RunContext& context;
    const smstate* state;
    ~PrivateStateRelease() {
      if (context.pSmState == state) DetachRunRecords(context);
    }
  } release{shared, &privateState};
  if (shared.pSmState == nullptr) {
    const tseries& series = *records.series;
    const int capacity = series.pfEvents != nullptr ? series.GetArrayLength(0) : 1;
    privateState.Alloc(SeasonalStateCycle(series.nPpc, series.GetArrayLength(0)), capacity);
    shared.pSmState = &privateState;
  }
  // The driver detaches the records, the private state included, before it returns.
  return RunDriver(shared, records, nullptr, families);
}

} // namespace vantrel
