// Lead-time demand and period totals of an item, in the project's current units. A term
// whose units factor is missing makes the whole total missing (-9999): the marker is never
// added into a sum as if it were a number.

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Adds a term to a running total; a missing term or total stays missing.
void AddTerm(double& total, double term) {
  total = (total == kMissingValue || term == kMissingValue) ? kMissingValue : total + term;
}

// a + fraction x (b - a), missing when either end is.
double Interpolate(double a, double b, double fraction) {
  if (a == kMissingValue || b == kMissingValue) return kMissingValue;
  return a + fraction * (b - a);
}

} // namespace

double CItem::AdjustedInUnits(int period) const {
  if (!HasSeriesValue(kSeriesAdjusted, period)) return 0.0;
  return GetSeriesValue(kSeriesAdjusted, period, true);
}

double CItem::SafetyStockAt(int period) const {
  if (!HasSeriesValue(kSeriesSafetyStock, period)) return 0.0;
  return GetSeriesValue(kSeriesSafetyStock, period, true);
}

double CItem::GetLeadTime() const {
  if (GetDefinitionValueRaw("LEADTIME") != kMissingValue) return GetDefinitionValue("LEADTIME");
  if (line.options.bLeadTime) return line.options.dLeadTime;
  return Options().SafetyStockLeadTime;
}

double CItem::SumAdjustedForecast(int last) const {
  double total = 0.0;
  for (int p = GetFirstForecastPeriod(); p <= last; ++p) AddTerm(total, AdjustedInUnits(p));
  return total;
}

double CItem::GetLeadTimeDemand() const {
  const double lead = GetLeadTime();
  const int whole = static_cast<int>(lead);
  const int first = GetFirstForecastPeriod();
  const double g = lead >= 1.0 ? SumAdjustedForecast(first + whole - 1) : 0.0;
  const double n = HasSeriesValue(kSeriesAdjusted, first + whole) ? SumAdjustedForecast(first + whole) : 0.0;
  return Interpolate(g, n, lead - whole);
}

double CItem::GetSafetyStockAtLeadTime() const {
  const double lead = GetLeadTime();
  const int whole = static_cast<int>(lead);
  const int first = GetFirstForecastPeriod();
  if (HasSeriesValue(kSeriesAdjusted, first + whole)) {
    const double a = lead >= 1.0 ? SafetyStockAt(first + whole - 1) : 0.0;
    return Interpolate(a, SafetyStockAt(first + whole), lead - whole);
  }
  const int horizon = GetHorizon();
  if (lead > horizon - 1e-6) return HasCompleteCalendar() ? SafetyStockAt(first + horizon - 1) : 0.0;
  return 0.0;
}

double CItem::GetSafetyStockInUnits(int period) const {
  if (!HasSeriesValue(kSeriesSafetyStock, period)) return kMissingValue;
  return GetSeriesValue(kSeriesSafetyStock, period, true);
}

double CItem::GetForecastPlusSafetyStock(int last) const {
  double total = SumAdjustedForecast(last);
  if (HasSeriesValue(kSeriesAdjusted, last) && HasSeriesValue(kSeriesSafetyStock, last))
    AddTerm(total, SafetyStockAt(last));
  return total;
}

int CItem::GetHistoryCount(bool clip) const {
  const int count = Series(kSeriesHistory).m_nCount;
  if (!clip) return count;
  const int from = std::max(GetOrigin(), pDoc->GetFirstHistoricPeriod());
  const int to = std::min(GetOrigin() + count - 1, pDoc->GetLastHistoricPeriod());
  return std::max(to - from + 1, 0);
}

bool CItem::HasHistoryOrSeriesValue(int n, int period) const {
  return HasSeriesValue(kSeriesHistory, period) || HasSeriesValue(n, period);
}

double CItem::GetHistoryOrSeriesValue(int n, int period, bool inUnits) const {
  if (HasSeriesValue(kSeriesHistory, period)) return GetSeriesValue(kSeriesHistory, period, inUnits);
  if (HasSeriesValue(n, period)) return GetSeriesValue(n, period, inUnits);
  return kMissingValue;
}

// The total of history-or-series n from `from` through `to`, over periods with a value.
static double SumHistoryOrSeries(const CItem& item, int n, int from, int to) {
  double total = 0.0;
  for (int p = from; p <= to; ++p) {
    if (!item.HasHistoryOrSeriesValue(n, p)) continue;
    AddTerm(total, item.GetHistoryOrSeriesValue(n, p, true));
    if (total == kMissingValue) break;
  }
  return total;
}

double CItem::SumYearOfPeriod(int n, int period) const {
  if (nPpy <= 1) return nPpy == 1 ? SumHistoryOrSeries(*this, n, period, period) : 0.0;
  if (period <= 0) return 0.0;
  const int season = (period - 1) % nPpy;
  return SumHistoryOrSeries(*this, n, period - season, period);
}

// An item with fewer than 4 periods per cycle has no quarter: the total is missing.
double CItem::SumQuarterToPeriod(int n, int period) const {
  if (pDoc->GetPeriodsPerYear() <= 3 || nPpy <= 3 || nPpc / 4 < 1) return kMissingValue;
  const int quarter = nPpc / 4;
  const int season = ((period - 1) % nPpy + nPpy) % nPpy;
  return SumHistoryOrSeries(*this, n, period - season % quarter, period);
}

// The history in units over [from, to): periods outside the history count 0.
static double SumHistoryBefore(const CItem& item, int from, int to) {
  double total = 0.0;
  for (int p = from; p < to; ++p) {
    if (!item.HasSeriesValue(kSeriesHistory, p)) continue;
    AddTerm(total, item.GetSeriesValue(kSeriesHistory, p, true));
  }
  return total;
}

double CItem::SumHistoryYearBeforePeriod(int period) const {
  if (nPpy <= 1) return 0.0;
  const int season = ((period - 1) % nPpy + nPpy) % nPpy;
  return SumHistoryBefore(*this, period - season, period);
}

double CItem::SumHistoryQuarterBeforePeriod(int period) const {
  if (nPpy <= 1) return 0.0;
  const int season = ((period - 1) % nPpy + nPpy) % nPpy;
  const int quarterLength = nPpy / 4;
  if (quarterLength == 0) return SumHistoryBefore(*this, period - season, period);
  // The 53rd week of a 53-week year belongs to the fourth quarter.
  const int quarterIndex = (nPpy == 53 && season == 52) ? 3 : season / quarterLength;
  const int startSeason = quarterLength * quarterIndex;
  if (startSeason >= nPpy) return 0.0;
  return SumHistoryBefore(*this, period - season + startSeason, period);
}

} // namespace vantrel
