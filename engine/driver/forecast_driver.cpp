/*
 * Chooses a model family for one series, fits it through the family table and tries other families
 * when a fit fails. RunForecast wraps the caller's records in a ForecastRun, whose Run prepares
 * the history and power, loops over families, and leaves through Finish after a fit or through
 * ReturnNow when it gives up. The fit methods report through the context's status and share mode_,
 * transform_ and history_, so a fallback starts with whatever mode the earlier attempt left.
 * Weights are divided out before fitting and multiplied back into the outputs afterwards.
 */
#include "engine/driver/forecast_driver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ml/ml_training.h"
#include "engine/outputs/forecast_outputs.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Serves both as the failure result of ChooseByExpert and as the value of fittedFamily_ until a
// fit succeeds.
constexpr int kNoFamily = -1;

// Affects only the working copy of the settings: LoadRunSettings stores 0 for a family not listed
// here. Run dispatches on the caller's settings, so the simple method and machine learning are
// still fitted.
bool IsKnownRunFamily(int family) {
  switch (family) {
    case kFamilyExpert:
    case kFamilySmoothing:
    case kFamilyBoxJenkins:
    case kFamilyMovingAverage:
    case kFamilyDiscrete:
    case kFamilyCroston:
    case kFamilySmoothingVariant:
    case kFamilyBoxJenkinsGivenOrders:
      return true;
    default:
      return false;
  }
}

// Private records for the model records a caller left out.
struct DefaultModelRecords {
  exsm smoothing;
  boxj arima;
  _sma average;
  _dscr discrete;
  crostonstats croston;
};

// The last nZeroDemandThreshold history values are all zero (a threshold of 1 to nLen).
bool EndsInZeroDemand(const tseries& series, const settingsex& settings) {
  const int threshold = settings.nZeroDemandThreshold;
  // A threshold below 1 turns the rule off, and one above nLen would read before the start of pfY.
  // With nLen 24 and a threshold of 6, the values at indexes 18 to 23 are tested.
  if (threshold < 1 || threshold > series.nLen) return false;
  return std::all_of(series.pfY + series.nLen - threshold, series.pfY + series.nLen,
                     [](double value) { return value == 0.0; });
}

// One run of the driver: the family dispatch with its fallbacks, then post-processing.
class ForecastRun {
 public:
  ForecastRun(RunContext& context, tseries& series, stdstat& stats, settingsex& settings, exsm& smoothing,
              boxj& arima, _sma& average, _dscr& discrete, crostonstats* crostonModel, MACHLEARNSPACE* space,
              const ForecastFamilies& families)
      : context_(context),
        series_(series),
        stats_(stats),
        settings_(settings),
        smoothing_(smoothing),
        arima_(arima),
        average_(average),
        discrete_(discrete),
        croston_(crostonModel),
        space_(space),
        families_(families) {}

  int Run();

 private:
  // Only a full call takes the mode from the caller and writes it back, passes the Croston record
  // on, and applies fixed values and zero demand.
  bool FullCall() const { return context_.bFullCall == 1; }
  FamilyCall MakeCall(bool forSmoothing);
  // Each fit returns true when a model was fitted; an abort status ends the run (aborted_).
  bool FitSmoothing();
  bool FitArima();
  bool FitMovingAverage();
  bool FitDiscreteOrCroston(int family);
  bool FitMachineLearning();
  int ChooseByExpert();
  void RememberStatusOf(int family) {
    // Keeps the status of the family first asked for, because a fallback fit takes the status
    // afresh. Callers run this after FiniteFit, so a numeric failure is remembered too.
    if (requestedFamily_ == family) remembered_ = GetStatus(context_);
  }
  // A fit whose outputs are not all finite failed numerically (VNT_NUMERIC_FAILURE), whatever it raised:
  // the fallback family runs instead.
  bool FiniteFit(bool fitted) {
    // Checks history and horizon together. A fit that already failed is passed through unchecked,
    // which leaves its own status in place.
    if (!fitted || FiniteOutputs(series_, series_.nLen + series_.nHorizon)) return fitted;
    SetStatus(context_, VNT_NUMERIC_FAILURE);
    return false;
  }
  bool Aborted() {
    // Sticky: once an abort is seen it stays set for the run. Run reads aborted_ after a failed
    // fit to tell an abort, which ends the run, from a failure that allows a fallback.
    aborted_ = aborted_ || IsAbortStatus(context_);
    return aborted_;
  }
  int Finish();
  int ReturnNow() {
    // Soft statuses must be cleared before the status is read for the return value. A full call
    // keeps its records attached because its owner may run the driver again on the same context
    // and detaches them itself.
    ClearSoftStatus(context_);
    if (!FullCall()) DetachRunRecords(context_);
    return GetStatus(context_);
  }
  void PostProcess();

  RunContext& context_;
  tseries& series_;
  stdstat& stats_;
  settingsex& settings_;
  exsm& smoothing_;
  boxj& arima_;
  _sma& average_;
  _dscr& discrete_;
  crostonstats* croston_;
  MACHLEARNSPACE* space_;
  const ForecastFamilies& families_;

  // A private copy of the history, including the rolling hold-out, so dividing by the weights
  // leaves the caller's pfY unchanged.
  std::vector<double> history_;
  // Families receive its address, and Finish copies the power it then holds back to the settings.
  TransformSpec transform_;
  int rollingCount_ = 0;
  int mode_ = kModeNormal;
  int requestedFamily_ = kFamilyExpert;
  int requestedMode_ = kModeNormal;
  int remembered_ = VNT_OK;
  bool expertRan_ = false;
  bool aborted_ = false;
  int fittedFamily_ = kNoFamily;
};

// The call borrows pointers into this object, so it must not outlive the run. The rolling hold-out
// is passed apart from nLen: with nLen 24, a horizon of 6 and 3 rolling values, end is 30 and
// history_ holds 27 values.
FamilyCall ForecastRun::MakeCall(bool forSmoothing) {
  FamilyCall call{history_.data(),
                  &series_,
                  &stats_,
                  &settings_,
                  series_.pfEvents,
                  series_.nLen,
                  series_.nLen + series_.nHorizon,
                  series_.nPpc,
                  rollingCount_,
                  &transform_,
                  context_.pRollStats};
  // Seasonal simplification leaves its bucket series in the smoothing state; a full call
  // fits smoothing on it with the simplified cycle.
  if (forSmoothing && FullCall() && context_.pSmState != nullptr && context_.pSmState->bSSEvents) {
    // RunSmoothingFamily recognises the bucket series by comparing this very pointer with the
    // state's, and then takes the event count from the state. Passing a copy would defeat that
    // test.
    call.events = context_.pSmState->fEvents;
    call.periodsPerCycle = settings_.nSeasSimpPpc;
  }
  return call;
}

bool ForecastRun::FitSmoothing() {
  TakeStatus(context_);
  // Starts as a failure, so a family absent from the table is handled like one that could not fit.
  int result = 1;
  if (families_.expSmoothing) {
    result = families_.expSmoothing(context_, MakeCall(true), smoothing_, mode_);
  } else {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
  }
  // The abort test comes before FiniteFit so that a numeric failure cannot be raised over an abort
  // status.
  if (Aborted()) return false;
  const bool fitted = FiniteFit(result == 0);
  RememberStatusOf(kFamilySmoothing);
  return fitted;
}

bool ForecastRun::FitArima() {
  TakeStatus(context_);
  int result = 1;
  if (families_.boxJenkins) {
    result = families_.boxJenkins(context_, MakeCall(false), arima_, mode_);
  } else {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
  }
  if (Aborted()) return false;
  const bool fitted = FiniteFit(result == 0);
  // When given orders fail and the fit is repeated with identified orders, the second status
  // replaces the first.
  RememberStatusOf(kFamilyBoxJenkins);
  return fitted;
}

bool ForecastRun::FitMovingAverage() {
  TakeStatus(context_);
  int result = 1;
  if (families_.movingAverage) {
    result = families_.movingAverage(context_, MakeCall(false), average_, mode_);
  } else {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
  }
  // The result is not needed here: Run ends on any moving average failure, aborted or not. For the
  // same reason no status is remembered.
  Aborted();
  return FiniteFit(result == 0);
}

bool ForecastRun::FitDiscreteOrCroston(int family) {
  TakeStatus(context_);
  int result = 1;
  if (family == kFamilyDiscrete && families_.discrete) {
    result = families_.discrete(context_, MakeCall(false), discrete_, mode_);
  } else if (family == kFamilyCroston && families_.croston) {
    // Outside a full call the family gets null and, in the default table, writes into a private
    // record.
    result = families_.croston(context_, MakeCall(false), FullCall() ? croston_ : nullptr, mode_);
  } else {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
  }
  if (Aborted()) return false;
  const bool fitted = FiniteFit(result == 0);
  RememberStatusOf(family);
  return fitted;
}

bool ForecastRun::FitMachineLearning() {
  TakeStatus(context_);
  // Without a space, or for a series machine learning cannot take, nothing is fitted and the
  // caller learns why.
  if (const int status = CheckMachineLearningRecords(space_, series_); status != VNT_OK) {
    SetStatus(context_, status);
    return false;
  }
  if (!families_.machineLearning) {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
    return false;
  }
  // The space is dereferenced here, so the record check above has to come first.
  const int result = families_.machineLearning(*space_, context_, MakeCall(false));
  // The returned code is raised only when the family left no status of its own, which keeps the
  // more specific one.
  if (result != VNT_OK && GetStatus(context_) == VNT_OK) SetStatus(context_, result);
  Aborted();
  return FiniteFit(result == VNT_OK);
}

// Runs expert selection and returns the family to fit next, or kNoFamily after VNT_EXPERT_NO_FAMILY.
int ForecastRun::ChooseByExpert() {
  // Set before the selection itself, so that a later discrete or Croston failure goes to smoothing
  // instead of selecting again.
  expertRan_ = true;
  TakeStatus(context_);
  const int choice = families_.expertSelect ? families_.expertSelect(context_, MakeCall(false)) : kNoFamily;
  if (Aborted()) return kNoFamily;
  if (choice == kNoFamily) {
    SetStatus(context_, VNT_EXPERT_NO_FAMILY);
    return kNoFamily;
  }
  switch (choice) {
    case kFamilySmoothing:
      if (context_.pExpert != nullptr && context_.pExpert->bConstLevelUsed) mode_ = kModeConstantLevel;
      return kFamilySmoothing;
    case kFamilyBoxJenkins:
    case kFamilyMovingAverage:
    case kFamilyDiscrete:
    case kFamilyCroston:
    case kFamilySimpleMethod:
    case kFamilyMachineLearning:
      return choice;
    default:
      // Any other choice becomes smoothing. This also keeps expert selection from returning itself
      // and looping in Run.
      return kFamilySmoothing;
  }
}

int ForecastRun::Run() {
  rollingCount_ = GetRollingCount(context_);
  const int historyCount = series_.nLen + rollingCount_;
  // A Box-Cox style power needs positive data, so one failing value in the history or hold-out
  // resets it to 1 in the caller's settings. This must precede the next two steps, which both copy
  // dPow.
  if (!positive_series(series_.pfY, 0, historyCount)) settings_.dPow = 1.0;
  transform_ = TransformSpec{settings_.dPow, 0, 0};
  LoadRunSettings(series_, context_);

  if (FullCall()) {
    // The flag and the mode are brought into agreement: a set flag overrides eModelMode, and a
    // constant-level mode sets the flag.
    if (smoothing_.bConstLevel) {
      mode_ = kModeConstantLevel;
    } else {
      mode_ = settings_.eModelMode;
      if (mode_ == kModeConstantLevel) smoothing_.bConstLevel = 1;
    }
  }
  requestedFamily_ = settings_.iModelFamily;
  // Taken after the constant-level adjustment but before the loop changes mode_, so Finish can see
  // whether a fallback altered it.
  requestedMode_ = mode_;

  history_.assign(series_.pfY, series_.pfY + historyCount);
  if (series_.pfWeight != nullptr &&
      DivideByWeights(historyCount, series_.pfWeight, history_.data()) != VNT_OK) {
    SetStatus(context_, VNT_INVALID_WEIGHT);
    return ReturnNow();
  }

  int family = settings_.iModelFamily;
  // Inside the switch, continue tries the new family and break ends the loop with a fitted model.
  // The loop is finite: Box-Jenkins falls to smoothing, smoothing to moving average, and moving
  // average stops, while expert selection is entered at most once.
  for (;;) {
    switch (family) {
      case kFamilyExpert:
        family = ChooseByExpert();
        if (family == kNoFamily) return ReturnNow();
        continue;
      case kFamilySmoothingVariant:
        mode_ = kModeSmoothingVariant;
        [[fallthrough]];
      case kFamilySmoothing:
        if (FitSmoothing()) {
          fittedFamily_ = kFamilySmoothing;
        } else if (aborted_ || mode_ == kModeSmoothingVariant) {
          // The smoothing variant has no fallback, unlike plain smoothing, which goes on to a
          // moving average.
          return ReturnNow();
        } else {
          family = kFamilyMovingAverage;
          continue;
        }
        break;
      case kFamilyBoxJenkinsGivenOrders:
        mode_ = kModeArimaGivenOrdersOnly;
        [[fallthrough]];
      case kFamilyBoxJenkins:
        // A mode meant for another family, such as constant level, is reset for plain Box-Jenkins.
        // The given-orders case enters with a different family value and keeps the mode it has
        // just set.
        if (family == kFamilyBoxJenkins && mode_ != kModeNormal && mode_ != kModeArimaGivenOrders &&
            mode_ != kModeArimaGivenOrdersOnly) {
          mode_ = kModeNormal;
        }
        family = kFamilyBoxJenkins;
        if (FitArima()) {
          fittedFamily_ = kFamilyBoxJenkins;
        } else if (aborted_) {
          return ReturnNow();
        } else if (mode_ == kModeArimaGivenOrders) {
          mode_ = kModeNormal;
          continue; // once more with the orders identified
        } else {
          family = kFamilySmoothing;
          continue;
        }
        break;
      case kFamilyMovingAverage:
        if (!FitMovingAverage()) return ReturnNow();
        fittedFamily_ = kFamilyMovingAverage;
        break;
      case kFamilyDiscrete:
      case kFamilyCroston:
        if (FitDiscreteOrCroston(family)) {
          fittedFamily_ = family;
        } else if (aborted_) {
          return ReturnNow();
        } else {
          // If a requested Croston fit fails, expert selection runs. Should it choose Croston
          // again and that fail too, smoothing comes next.
          family = expertRan_ ? kFamilySmoothing : kFamilyExpert;
          continue;
        }
        break;
      case kFamilySimpleMethod:
        TakeStatus(context_);
        if (families_.simpleMethod) {
          families_.simpleMethod(context_, MakeCall(false));
        } else {
          SetStatus(context_, VNT_EXPERT_NO_FAMILY);
        }
        // The simple method's result is not used, so only an abort status or outputs that are not
        // finite count as failure.
        if (Aborted() || !FiniteFit(true)) return ReturnNow();
        fittedFamily_ = kFamilySimpleMethod;
        break;
      case kFamilyMachineLearning:
        if (!FitMachineLearning()) return ReturnNow();
        fittedFamily_ = kFamilyMachineLearning;
        break;
      default:
        // A family the driver does not fit: no model, so no forecast to report as a success.
        SetStatus(context_, VNT_EXPERT_NO_FAMILY);
        return ReturnNow();
    }
    break;
  }
  return Finish();
}

int ForecastRun::Finish() {
  if (fittedFamily_ != kNoFamily) settings_.iModelFamily = fittedFamily_;
  settings_.dPow = transform_.dPower;
  const int usedFamily = fittedFamily_ != kNoFamily ? fittedFamily_ : requestedFamily_;
  // When another family or mode replaced the requested one, the status that explains why is raised
  // again. For example, a Box-Jenkins request that ends in smoothing still reports the Box-Jenkins
  // status.
  if ((usedFamily != requestedFamily_ || mode_ != requestedMode_) && remembered_ != VNT_OK) {
    SetStatus(context_, remembered_);
  }
  if (FullCall()) settings_.eModelMode = mode_;
  PostProcess();
  // Weights and held values can still overflow what the fit left finite.
  if (GetStatus(context_) == VNT_OK && !FiniteOutputs(series_, series_.nLen + series_.nHorizon)) {
    SetStatus(context_, VNT_NUMERIC_FAILURE);
  }
  return ReturnNow();
}

void ForecastRun::PostProcess() {
  const int nLen = series_.nLen;
  const int end = nLen + series_.nHorizon;
  // Comes first because the fit saw weight-divided history, while the held values and the copied
  // history below are already in the caller's units.
  if (series_.pfWeight != nullptr) {
    MultiplyOutputsByWeights(series_.pfPoint, series_.pfUpper, series_.pfLower, series_.pfStock,
                             series_.pfWeight, nLen, end);
  }
  if (!FullCall()) return;
  const FamilyFit outputs = FitOfSeries(series_, rollingCount_);
  // A negative nFixedAfter turns the rule off; 0 is a valid start.
  if (settings_.nFixedAfter >= 0) {
    HoldForecasts(context_, outputs,
                  {.start = settings_.nFixedAfter, .value = settings_.dFixedValue, .shift = true});
  }
  // The expert's flag counts only if selection ran in this run, so a flag left in the record by an
  // earlier one is ignored.
  const bool expertSaysZero = expertRan_ && context_.pExpert != nullptr && context_.pExpert->bZeroDemand;
  if (expertSaysZero || EndsInZeroDemand(series_, settings_)) {
    for (int t = 0; t < nLen; ++t) {
      // The fit becomes the history itself with bounds of no width. With history 0, 5, 0, 0, 0 and
      // a threshold of 3, the fitted values are the same five numbers and the forecasts are then
      // held at 0.
      series_.pfPoint[t] = series_.pfUpper[t] = series_.pfLower[t] = series_.pfY[t];
    }
    HoldForecasts(context_, outputs, {.start = 0, .value = 0.0, .shift = false});
    // The statistics described the model whose outputs have just been replaced.
    ClearFitStatistics(stats_);
  }
}

} // namespace

void LoadRunSettings(const tseries& series, RunContext& context) {
  // Read through the context, so pSettings must be set before this is called.
  const settingsex& settings = *context.pSettings;
  RunSettings& working = context.settings;
  working.dPow = settings.dPow;
  working.dUpperPercentile = settings.dUpperPercentile;
  working.dLowerPercentile = settings.dLowerPercentile;
  working.iModelFamily = IsKnownRunFamily(settings.iModelFamily) ? settings.iModelFamily : 0;
  working.nHorizon = series.nHorizon;
  working.bNegative = settings.bNegative;
  working.bConst = settings.bConst;
  working.nSma = settings.nSma;
  std::copy_n(settings.szExsm, 3, working.szExsm);
  // The copy takes exactly three characters, so the terminator is written here and does not depend
  // on the source.
  working.szExsm[3] = '\0';
  working.bHasEvents = series.pfEvents != nullptr ? 1 : 0;
  working.dParamTolerance = 0.001;
  working.dRelSsTolerance = 0.001;
  context.work = RunWorkingFields{};
}

void ClearFitStatistics(stdstat& stats) {
  for (double* statistic : {&stats.sigma, &stats.rmserr, &stats.tss, &stats.ess, &stats.rsq, &stats.adjrsq,
                            &stats.fstat, &stats.dw, &stats.lbox, &stats.complexity, &stats.aic, &stats.bic,
                            &stats.mape, &stats.smape, &stats.rawerr, &stats.mad, &stats.madmeanrat}) {
    *statistic = 0.0;
  }
  // Bounds the clearing to the array and must be read before neacf is reset below. A neacf of 12
  // clears entries 0 to 12, one of 100 clears 0 to 48, and a negative one clears entry 0 only.
  const int validLags = std::clamp(stats.neacf, 0, 48);
  std::fill(stats.eacf, stats.eacf + validLags + 1, 0.0);
  stats.lbdf = 0;
  stats.neacf = 0;
  stats.maxape = 0.0;
  stats.maxabserr = 0.0;
  stats.dErrorMean = 0.0;
  stats.dErrorStdDev = 0.0;
}

int RunForecast(RunContext& context, tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing,
                boxj* arima, _sma* average, _dscr* discrete, crostonstats* crostonModel,
                MACHLEARNSPACE* space, const ForecastFamilies& families) {
  DefaultModelRecords defaults;
  ForecastRun run(context, *series, *stats, *settings, smoothing != nullptr ? *smoothing : defaults.smoothing,
                  arima != nullptr ? *arima : defaults.arima,
                  average != nullptr ? *average : defaults.average,
                  discrete != nullptr ? *discrete : defaults.discrete,
                  crostonModel != nullptr ? crostonModel : &defaults.croston, space, families);
  return run.Run();
}

} // namespace vantrel
