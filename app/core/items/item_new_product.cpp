// A new product forecast by analogy: the analog series, its window and the scaled total of
// the analog over the item's forecast window.

#include "app/core/items/item_new_product.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_helpers.h"
#include "app/core/items/model.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"
#include "vantrel/new_product_api.h"

namespace vantrel {

namespace {

// Scales an analog's history to a new item's level. ForecastNewProduct finds the analog, compares
// both windows with the item's clipped history span, and passes the work either to a plain ratio
// or to the engine. The season offset decides where reading of the analog begins, so it also
// shortens the number of analog values left. A result of kMissingValue means that no scaling was
// possible, while 0.0 is an ordinary return for an analog that sums to zero. IsAnalogUsable is a
// separate check that lines the analog up from its origin without the season offset.
constexpr int kFamilyByAnalogy = 16;

// The season (1 .. periodsPerYear) of an absolute period; 1 with one period per year.
int SeasonOf(int period, int periodsPerYear) {
  // This also catches 0 and negative values, for which the remainder below would be undefined or
  // meaningless.
  if (periodsPerYear <= 1) return 1;
  const int season = (period - 1) % periodsPerYear;
  // C++ keeps the sign of the dividend in a remainder. With 12 periods per year, period 0 gives
  // -1, which becomes 11 and then season 12.
  return (season < 0 ? season + periodsPerYear : season) + 1;
}

// Clamping keeps a negative count from wrapping to a huge unsigned size.
std::size_t Size(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

// The ratio form: the item's history total over the analog's share of its own window total
// in the periods the item has history.
double ScaleAnalogByRatio(const CItem& item, const CItem& analog, const PeriodMap& history, int window,
                          int offset) {
  const int first = analog.GetOrigin() + offset;
  double total = 0.0;
  for (int p = first; p < first + window; ++p) {
    if (analog.HasSeriesValue(kSeriesHistory, p)) total += analog.GetSeriesValue(kSeriesHistory, p, false);
  }
  // The total is the divisor of every share below, so zero has to leave here.
  if (total == 0.0) return 0.0;
  const int start = item.GetFirstHistoryPeriod(true);
  const int end = item.GetLastHistoryPeriod(true);
  // Item period p reads analog period p - shift. With item history from 40 and the analog from 5,
  // shift is 35 and period 41 reads analog period 6.
  const int shift = start - first;
  double itemSum = 0.0;
  double analogShare = 0.0;
  for (int p = start; p <= end; ++p) {
    const auto found = history.find(p);
    // A period absent from the map counts as zero, yet the analog's share for it is still added.
    itemSum += found == history.end() ? 0.0 : found->second;
    if (!analog.HasSeriesValue(kSeriesHistory, p - shift)) continue;
    const double value = analog.GetSeriesValue(kSeriesHistory, p - shift, true);
    // A missing units factor leaves the analog without a value in units: no ratio exists.
    if (value == kMissingValue) return kMissingValue;
    analogShare += value / total;
  }
  // If the analog totals 200 and has 30 and 50 in the item's periods, its share is 0.4; an item
  // sum of 60 then scales to 150. A zero share allows no division, so the analog's total is
  // returned unscaled.
  return analogShare == 0.0 ? total : itemSum / analogShare;
}

// The engine's form: the scale total the by-analogy family computes from the same data.
double ScaleAnalogInEngine(const CItem& item, const CModelByAnalogy& model, const CItem& analog,
                           const PeriodMap& history, int count, int offset) {
  const int span = item.GetHistorySpan(true);
  if (span <= 0 || count <= 0) return 0.0;
  const int start = item.GetFirstHistoryPeriod(true);
  const int horizon = item.GetHorizon();
  std::vector<double> y(Size(span), 0.0);
  for (int j = 0; j < span; ++j) {
    const auto found = history.find(start + j);
    if (found != history.end()) y[Size(j)] = found->second;
  }
  std::vector<double> values(Size(count), 0.0);
  double analogSum = 0.0;
  const int first = analog.GetOrigin() + offset;
  for (int j = 0; j < count; ++j) {
    // The caller has already taken the offset off count. With 24 values from origin 1 and offset
    // 3, count is 21 and the loop reads periods 4 to 24.
    values[Size(j)] = analog.GetSeriesValue(kSeriesHistory, first + j, false);
    analogSum += values[Size(j)];
  }
  // Negative sums are refused here too, whereas the ratio form stops only at exactly zero.
  if (analogSum <= 0.0) return 0.0;

  // The series receives raw pointers into these vectors, so they must outlive the engine call and
  // must not be resized once data() has been taken.
  std::vector<double> point(Size(span + horizon));
  std::vector<double> upper(point.size());
  std::vector<double> lower(point.size());
  std::vector<double> stock(Size(horizon));
  tseries series;
  series.nLen = span;
  series.nHorizon = horizon;
  series.nPpc = item.nPpc;
  series.nPpy = item.nPpy;
  // The calendar of the first value handed over, which is the clipped history's start.
  if (item.nPpy > 0) {
    std::tie(series.nY1, series.nP1) = YearAndPeriod(start, item.nPpy);
  }
  series.pfY = y.data();
  series.pfPoint = point.data();
  series.pfUpper = upper.data();
  series.pfLower = lower.data();
  series.pfStock = stock.data();
  series.pfAnalog = values.data();

  stdstat stats;
  settingsex settings;
  settings.iModelFamily = kFamilyByAnalogy;
  settings.bExpTryConstLevel = item.pOptions->ExpTryConstLevel;
  // The engine gets a copy to write its results into, because the item's model is const and must
  // keep its state.
  BYANLG record = static_cast<const BYANLG&>(model);
  ClearByAnalogyWork(record);
  record.bFitted = 0;
  record.dTotal = kMissingValue;
  record.nPeriods = GetAnalogWindowLength(item, model);
  // Values beyond fit plus horizon are not announced to the engine: 24 analog values with span 6
  // and horizon 12 give 18.
  record.nAnalogLen = std::min(count, span + horizon);
  // The span is above 0 at this point, so the launch-date branch cannot apply and the result is
  // -span.
  record.nOffset = GetAnalogStartOffset(item, model, span);
  // The engine's status is not needed: a failed fit leaves the scale total as it was.
  DlkForecastNewProduct(&series, &stats, &settings, &record, nullptr, nullptr, nullptr);
  return record.dScaleTotal;
}

} // namespace

const CItem* FindAnalogItem(const CItem& item, const CModelByAnalogy& model) {
  if (model.szAnalog.empty()) return nullptr;
  return item.pDoc->FindHelperItem(model.szAnalog);
}

int GetAnalogSeasonOffset(const CItem& item, const CModelByAnalogy& model) {
  if (!item.line.pModel || item.line.pModel->GetType() != kModelByAnalogy || model.bAligned == 0) return 0;
  const CItem* analog = FindAnalogItem(item, model);
  if (analog == nullptr) return 0;
  const int launch = model.GetStartPeriodIndex();
  // A launch period of 0 or less means no usable launch date, and the item's own origin sets the
  // season instead.
  const int base = launch > 0 ? launch : item.GetOrigin();
  const int own = SeasonOf(base, item.nPpy);
  const int first = SeasonOf(analog->GetOrigin(), analog->nPpy);
  // With 12 periods per year, an item starting in season 10 and an analog starting in season 3
  // skip 7 analog periods.
  if (first < own) return own - first;
  // The analog's season comes later in the year, so the shift wraps around: item season 3 and
  // analog season 10 give 12 + 3 - 10 = 5.
  if (own < first) return item.nPpy + own - first;
  return 0;
}

int GetAnalogWindowLength(const CItem& item, const CModelByAnalogy& model) {
  if (model.bHorizonGiven != 0) return model.nPeriods;
  return item.GetHistorySpan(true) + item.GetHorizon();
}

int GetNewProductStartPeriod(const CItem& item, const CModelByAnalogy& model) {
  // GetAnalogStartOffset tests the same condition; the two must change together or start and
  // offset would disagree.
  if (model.bStartGiven != 0 && item.GetHistorySpan(true) == 0) return model.GetStartPeriodIndex();
  return item.GetFirstHistoryPeriod(true);
}

int GetAnalogStartOffset(const CItem& item, const CModelByAnalogy& model, int historyLength) {
  if (model.bStartGiven != 0 && item.GetHistorySpan(true) == 0)
    return model.GetStartPeriodIndex() - item.GetFirstForecastPeriod();
  return -historyLength;
}

double ForecastNewProduct(const CItem& item, const CModelByAnalogy& model) {
  const CItem* analog = FindAnalogItem(item, model);
  if (analog == nullptr) return kMissingValue;
  const int start = item.GetFirstHistoryPeriod(true);
  const int end = item.GetLastHistoryPeriod(true);
  const int span = item.GetHistorySpan(true);
  PeriodMap history;
  item.BuildHistoryMap(history, true, start, end);
  const int window = GetAnalogWindowLength(item, model);
  const int offset = GetAnalogSeasonOffset(item, model);
  // An offset longer than the analog's history makes count negative, which the check below turns
  // into a missing result.
  const int count = analog->GetHistoryCount(false) - offset;
  // Either window shorter than the item's own history cannot describe it.
  if (window < span || count < span) return kMissingValue;
  if (model.bExtendAnalog == 0) return ScaleAnalogByRatio(item, *analog, history, window, offset);
  return ScaleAnalogInEngine(item, model, *analog, history, count, offset);
}

double SumSeriesRange(const CItem& item, int first, int count) {
  double sum = 0.0;
  for (int p = first; p < first + count; ++p) {
    if (!item.HasSeriesValue(kSeriesHistory, p)) continue;
    const double value = item.GetSeriesValue(kSeriesHistory, p, true);
    if (value == kMissingValue) return kMissingValue;
    sum += value;
  }
  return sum;
}

bool IsAnalogUsable(const CItem& item, const CItem& analog, int first, int last, int launchPeriods) {
  if (SumSeriesRange(analog, analog.GetOrigin(), launchPeriods) == 0.0) return false;
  const int count = last - first + 1;
  // An empty range or an item without demand sets no further condition on the analog.
  if (count <= 0 || SumSeriesRange(item, first, count) == 0.0) return true;
  return SumSeriesRange(analog, analog.GetOrigin(), count) != 0.0;
}

} // namespace vantrel
