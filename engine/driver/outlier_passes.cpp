/*
 * Finds outliers by refitting: each pass restores the caller's records, runs the driver, compares
 * the corrected history with the fitted points and replaces at most one period. The series points
 * at pfYCorrected during the passes, so each correction feeds the next fit. Logic 2 makes its
 * final run on the corrected history, while logic 1 makes it on the caller's own history after the
 * pointer has been put back.
 */
#include "engine/driver/outlier_passes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace vantrel {
namespace {

// An empty detection window yields period -1 with this residual. It falls below any ordinary band,
// so the loop gets as far as the period test and moves on without a correction.
constexpr double kNoCandidateResidual = -3.4028234663852886e38;
constexpr double kZeroFitted = 1e-8;
constexpr int kNoSeasonalSimplification = 9;

// The caller's records as they were before the passes, put back before every pass so each
// one starts from the caller's values.
class SavedRecords {
 public:
  // The settings are saved for every variant, but the model records only for the general one.
  // Other variants pass null model records, or have to reset their models inside runDriver as the
  // new-product driver does.
  SavedRecords(const OutlierPassRecords& records, OutlierVariant variant)
      : records_(records), general_(variant == OutlierVariant::General), settings_(*records.settings) {
    if (!general_) return;
    if (records.smoothing != nullptr) smoothing_ = *records.smoothing;
    if (records.arima != nullptr) arima_ = *records.arima;
    if (records.average != nullptr) averageTerms_ = records.average->nTerms;
    if (records.smState != nullptr) bucketEvents_ = records.smState->bSSEvents;
  }

  void Restore() const {
    *records_.settings = settings_;
    if (!general_) return;
    if (records_.smoothing != nullptr) *records_.smoothing = smoothing_;
    if (records_.arima != nullptr) *records_.arima = arima_;
    if (records_.average != nullptr) records_.average->nTerms = averageTerms_;
    if (records_.smState != nullptr) records_.smState->bSSEvents = bucketEvents_;
  }

  // Seasonal simplification found its buckets: later passes keep them.
  void KeepSimplification(const settingsex& current) {
    // The change goes into the saved copy, because the next Restore would otherwise overwrite the
    // bucket values the driver has just set.
    settings_.nSeasSimpBucketSize = current.nSeasSimpBucketSize;
    settings_.nSeasSimpPpc = current.nSeasSimpPpc;
  }

 private:
  // This is a reference, so the records passed to the constructor must outlive this object.
  const OutlierPassRecords& records_;
  bool general_;
  settingsex settings_;
  exsm smoothing_;
  boxj arima_;
  int averageTerms_ = 0;
  int bucketEvents_ = 0;
};

// Points the series at the corrected history for as long as it lives.
class CorrectedHistoryScope {
 public:
  explicit CorrectedHistoryScope(tseries& series) : series_(series), callerHistory_(series.pfY) {
    series_.pfY = series_.pfYCorrected;
  }
  // Running in the destructor puts the caller's pointer back on the early return of a stopped pass
  // and when runDriver throws.
  ~CorrectedHistoryScope() { Release(); }
  CorrectedHistoryScope(const CorrectedHistoryScope&) = delete;
  CorrectedHistoryScope& operator=(const CorrectedHistoryScope&) = delete;
  void Release() { series_.pfY = callerHistory_; }

 private:
  tseries& series_;
  double* callerHistory_;
};

// The "set the history to zero" rule: few non-zero values in a long enough history.
bool ZeroRuleApplies(const settingsex& settings, const double* values, int count) {
  // A negative finite threshold or a total threshold of 0 disables the rule. With thresholds 2 and
  // 12, a history of 12 values with 2 non-zero is set to zero, while 11 values, or 3 non-zero
  // ones, are left alone.
  if (settings.eLogic != 2 || settings.nSetHistZeroFiniteThresh < 0 ||
      settings.nSetHistZeroTotalThresh == 0) {
    return false;
  }
  const auto nonZero = std::count_if(values, values + count, [](double v) { return v != 0.0; });
  return nonZero <= settings.nSetHistZeroFiniteThresh && count >= settings.nSetHistZeroTotalThresh;
}

struct ResidualSpread {
  double mean;
  double deviation;
};

// This is the sample deviation, with divisor count - 1: residuals 1, 2, 3 give mean 2 and
// deviation 1. A single residual has deviation 0. Only the first count entries are read, as the
// vector may be longer.
ResidualSpread SpreadOf(const std::vector<double>& residuals, int count) {
  if (count < 1) return {0.0, 0.0};
  double sum = 0.0;
  for (int t = 0; t < count; ++t) sum += residuals[t];
  const double mean = sum / count;
  if (count < 2) return {mean, 0.0};
  double squares = 0.0;
  for (int t = 0; t < count; ++t) squares += (residuals[t] - mean) * (residuals[t] - mean);
  return {mean, std::sqrt(squares / (count - 1))};
}

struct Candidate {
  int period;
  double residual;
};

// The period of the window [first, last) whose residual lies farthest from the mean,
// the earliest on ties.
Candidate LargestResidual(const std::vector<double>& residuals, int first, int last, double mean) {
  Candidate best{-1, kNoCandidateResidual};
  // Starting below zero lets a period at distance 0 become the candidate, so a non-empty window of
  // finite residuals always yields one.
  double bestDistance = -1.0;
  for (int k = first; k < last; ++k) {
    const double distance = std::fabs(residuals[k] - mean);
    if (distance > bestDistance) {
      bestDistance = distance;
      best = {k, residuals[k]};
    }
  }
  return best;
}

} // namespace

OutlierPassResult RunOutlierPasses(RunContext& context, const OutlierPassRecords& records,
                                   OutlierVariant variant,
                                   const std::function<DriverPassOutcome(DriverPass)>& runDriver,
                                   const std::function<void(int)>& onCorrected) {
  tseries& series = *records.series;
  stdstat& stats = *records.stats;
  settingsex& settings = *records.settings;
  const int nLen = series.nLen;
  const int count = nLen + GetRollingCount(context);
  // The copy includes the held-back values, since the driver reads them through the same pointer;
  // pfYCorrected therefore needs room for nLen plus the rolling count.
  std::copy(series.pfY, series.pfY + count, series.pfYCorrected);
  double* corrected = series.pfYCorrected;

  SavedRecords saved(records, variant);
  const int logic = settings.eLogic;
  int status = VNT_OK;
  {
    CorrectedHistoryScope scope(series);
    const bool newProduct = variant == OutlierVariant::NewProduct;
    // The rule requires logic 2, so skipping the passes still leads to the final run below, which
    // then forecasts from an all-zero history.
    if (!newProduct && ZeroRuleApplies(settings, corrected, count)) {
      std::fill(corrected, corrected + count, 0.0);
    } else {
      std::vector<double> residuals(static_cast<std::size_t>(std::max(count, 1)));
      context.bOutlierPass = 1;
      stats.nIterations = 0;
      // Each pass corrects at most one period, so more passes than periods find nothing new.
      const int passes = std::min(settings.nMaxIterations, nLen);
      const double threshold = settings.dSigmaThreshold;
      for (int pass = 0; pass < passes; ++pass) {
        saved.Restore();
        const DriverPassOutcome outcome = runDriver(pass == 0 ? DriverPass::First : DriverPass::Later);
        status = outcome.status;
        if (outcome.stop) {
          context.bOutlierPass = 0;
          return {status, true};
        }
        for (int t = 0; t < nLen; ++t) residuals[t] = corrected[t] - series.pfPoint[t];
        // Given weights, the general and curve-fit variants measure the spread from the residuals
        // just computed. Otherwise the mean and deviation come from the statistics this driver run
        // left in stats.
        const bool ownSpread = series.pfWeight != nullptr && !newProduct;
        const ResidualSpread spread =
            ownSpread ? SpreadOf(residuals, nLen) : ResidualSpread{stats.dErrorMean, stats.dErrorStdDev};
        // With nLen 36, 3 initial and 2 final periods excluded, the window is 3 to 33. Exclusions
        // that meet or overlap leave it empty, and a negative final count excludes nothing at the
        // end.
        const int first = newProduct ? 0 : std::clamp(settings.nDisableCorrForInitial, 0, nLen);
        const int last = newProduct || settings.nDisableCorrForFinal < 0
                             ? nLen
                             : std::max(nLen - settings.nDisableCorrForFinal, 0);
        const Candidate candidate = LargestResidual(residuals, first, last, spread.mean);
        if (variant == OutlierVariant::General && settings.eSeasSimp != kNoSeasonalSimplification &&
            records.smState != nullptr && records.smState->bSSEvents) {
          saved.KeepSimplification(settings);
        }
        // With mean 1, deviation 2 and threshold 3 the band runs from -5 to 7: a residual of 6.5
        // ends the passes and one of 7 is corrected. A deviation of 0 leaves no room inside the
        // band, so the unchanged-value test below has to end an exact fit.
        const double band = spread.deviation * threshold;
        if (spread.mean - band < candidate.residual && candidate.residual < spread.mean + band) break;
        if (candidate.period < 0) continue;
        // A correction that changes nothing leaves the next pass where this one was.
        const double fitted = series.pfPoint[candidate.period];
        const bool keepTiny = variant == OutlierVariant::Regression;
        // A fitted value of 3e-9 becomes 0 here, except for regression. If the period already
        // holds 0, the comparison below then ends the passes.
        const double correction = !keepTiny && std::fabs(fitted) < kZeroFitted ? 0.0 : fitted;
        if (correction == corrected[candidate.period]) break;

        ++stats.nIterations;
        // Entries are indexed by pass, so pOutliers needs room for the smaller of nMaxIterations
        // and nLen. The old value must be recorded before the correction overwrites it.
        if (stats.pOutliers != nullptr) {
          outlierentry& entry = stats.pOutliers[pass];
          entry.nOffset = candidate.period;
          entry.nIteration = pass;
          entry.dErrorMean = spread.mean;
          entry.dErrorStdDev = spread.deviation;
          entry.dValue = corrected[candidate.period];
          entry.dCorrected = series.pfPoint[candidate.period];
        }
        corrected[candidate.period] = correction;
        if (onCorrected) onCorrected(candidate.period);
      }
    }
    context.bOutlierPass = 0;
    if (logic == 2) {
      saved.Restore();
      status = runDriver(DriverPass::Final).status;
    }
  }
  // The scope has closed and pfY is the caller's history again, so this run forecasts from the
  // uncorrected values and the outliers are only reported.
  if (logic == 1) {
    saved.Restore();
    status = runDriver(DriverPass::Final).status;
  }
  return {status, false};
}

} // namespace vantrel
