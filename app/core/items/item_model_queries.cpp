// Model, event and transform queries of an item: its event schedule and event factors, its
// seasonal index at a period, whether its data allow a power transform or seasonal indexes,
// a missing helper, and the removal of an expired by-analogy model.

#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// The season (0-based within the year) of an absolute period; 0 with one period per year.
int SeasonOf(int period, int periodsPerYear) {
  if (periodsPerYear <= 1) return 0;
  // Periods count from 1, so with 12 per year period 13 is season 0. The second remainder is for
  // periods below 1, where C++ gives a negative result: period 0 becomes -1, then 11, the last
  // season.
  return ((period - 1) % periodsPerYear + periodsPerYear) % periodsPerYear;
}

} // namespace

const CItem* CItem::GetEventScheduleItem() const {
  // An events modifier settles the question even if its helper item is not found; the component
  // model's event name is consulted only without that modifier.
  if (line.options.bEvents) return pDoc->FindHelperItem(line.options.szEvents);
  if (line.options.bComponent && !line.options.szComponent.empty()) {
    const std::string eventName = pDoc->GetComponentModelEventName(line.options.szComponent);
    if (!eventName.empty()) return pDoc->FindHelperItem(eventName);
  }
  return nullptr;
}

double CItem::GetEventValue(int period) const {
  const CItem* schedule = GetEventScheduleItem();
  // Zero stands for no event, so a missing schedule and a period outside it read alike.
  // GetEventFactor relies on this.
  if (schedule == nullptr || !schedule->HasSeriesValue(kSeriesHistory, period)) return 0.0;
  return schedule->GetSeriesValue(kSeriesHistory, period, false);
}

double CItem::GetEventFactor(int period) const {
  const double code = GetEventValue(period);
  if (code == 0.0 || smState.pfEventCodes == nullptr || smState.xseas == nullptr) return kMissingValue;
  // Codes and factors are parallel arrays used from index 1. If the codes are 3 and 7, a period
  // with code 7 gets xseas[2]. A code the fit did not see has no factor and gives the missing
  // marker.
  for (int i = 1; i <= smState.nEvents; ++i)
    if (smState.pfEventCodes[i] == code) return smState.xseas[i];
  return kMissingValue;
}

std::string CItem::GetMissingHelperName() const {
  // Events are checked before weights, so when both helpers are missing the events name is
  // reported. An empty result means neither lookup failed.
  if (line.options.bEvents && pDoc->FindHelperItem(line.options.szEvents) == nullptr)
    return line.options.szEvents;
  if (line.options.bWeights && pDoc->FindHelperItem(line.options.szWeights) == nullptr)
    return line.options.szWeights;
  return {};
}

bool CItem::HasSeasonalExSmModel() const {
  return line.pModel != nullptr && line.pModel->GetType() == kModelExSm && line.pModel->HasSeasonality();
}

// Takes the index from one of three places: the extended index table, the stored seasonal-index
// series for periods before the forecast, or the model's cycle of indexes for forecast periods.
// Without a forecast or an exponential smoothing model the result is missing.
double CItem::GetSeasonalIndex(int itemIndex, int period) const {
  if (!HasForecast() || line.pModel == nullptr || line.pModel->GetType() != kModelExSm) return kMissingValue;
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  int fitStart = GetOrigin() + nFitOffset;
  // The hierarchy's fit start replaces the item's own when it has one. It matters for the result
  // because the index cycle below is counted from this period.
  if (itemIndex >= 0 && hierarchy != nullptr && hierarchy->GetFitStartPeriod(itemIndex) >= 0)
    fitStart = hierarchy->GetFitStartPeriod(itemIndex);

  const auto* exsmModel = dynamic_cast<const CModelExSm*>(line.pModel.get());
  if (exsmModel != nullptr && exsmModel->bExtendedIndexes) {
    if (smState.xseas == nullptr || smState.nXsi <= 0) return kMissingValue;
    const int projectFirst = pDoc->GetFirstHistoricPeriod();
    const int h = SeasonOf(GetOrigin(), nPpy) + 1 + (std::max(fitStart, projectFirst) - projectFirst);
    const int g = SeasonOf(period, nPpy) + 1;
    const int d = g < h ? g - h + nPpy : g - h;
    // Slots start at 1 and each covers nIndexPeriodLength periods: with length 4, a distance of 9
    // gives 9 / 4 + 1 = 3. The max avoids a division by zero, and the next line holds the slot at
    // the last one, nXsi - 1.
    const int slot = d / std::max(exsmModel->nIndexPeriodLength, 1) + 1;
    return smState.xseas[slot < smState.nXsi ? slot : smState.nXsi - 1];
  }
  if (period < GetFirstForecastPeriod())
    return HasSeriesValue(kSeriesSeasonalIndexes, period)
               ? GetSeriesValue(kSeriesSeasonalIndexes, period, false)
               : 0.0;
  if (smState.seas == nullptr || smState.ppc <= 0) return kMissingValue;
  // The first index belongs to the fit start. With fit start 5 and a cycle of 12, period 30 is 25
  // periods on and uses seas[1].
  return smState.seas[((period - fitStart) % smState.ppc + smState.ppc) % smState.ppc];
}

bool CItem::CanUseSeasonalSimplification(int holdout, bool clip) const {
  return CanUseSeasSimp(GetHistoryCount(clip), nPpy, nPpc, holdout) != 0;
}

// Each history value of the project's historic window, in units, passes the test. A
// missing factor fails unless it is to be skipped.
bool CItem::AllHistoryValues(bool (*test)(double), bool skipMissingFactor) const {
  for (int p = pDoc->GetFirstHistoricPeriod(); p <= pDoc->GetLastHistoricPeriod(); ++p) {
    // Periods without history are skipped, so an item with no history in the window passes any
    // test.
    if (!HasSeriesValue(kSeriesHistory, p)) continue;
    const double factor = GetCurrentUnitFactor(p);
    if (factor == kMissingValue) {
      if (skipMissingFactor) continue;
      return false;
    }
    if (!test(factor * GetSeriesValue(kSeriesHistory, p, false))) return false;
  }
  return true;
}

bool CItem::IsHistoryPositive() const {
  // A missing unit factor counts as a failure here, since the sign of the converted value cannot
  // be confirmed.
  return AllHistoryValues([](double v) { return v > 0.0; }, false);
}

// Tells whether the history lies in the domain of the transform: power 0 is the logarithm and
// needs values above zero, 0.5 the square root and allows zero, -1 the reciprocal and rules out
// zero. Power 1 changes nothing and passes at once; other powers are refused. ValidateModifiers
// resets a refused power to 1.
bool CItem::IsPowerTransformValid(double power) const {
  if (power == 1.0) return true;
  if (power == 0.0) return IsHistoryPositive();
  if (power == 0.5) return AllHistoryValues([](double v) { return v >= 0.0; }, false);
  // The reciprocal test skips periods without a unit factor, where the logarithm and square root
  // tests fail on them.
  if (power == -1.0) return AllHistoryValues([](double v) { return v != 0.0; }, true);
  return false;
}

bool CItem::CanUseIndexes() const {
  if (!bDefined || line.nKind != kLineGroup || GetOutlierMode() != 0 || !IsHistoryPositive()) return false;
  // Without a model the decision rests on the amount of history, at least five values; with one it
  // rests on the model's kind.
  if (line.pModel == nullptr) return Series(kSeriesHistory).m_nCount >= 5;
  return line.pModel->bImpliedByIndexes != 0 || line.pModel->GetType() == kModelExSm;
}

// Each value from the project's first historic period to the end of its horizon - the
// history where the item has one, else the adjusted forecast - passes the test.
bool CItem::AllWindowValues(bool (*test)(double)) const {
  // The horizon is counted from the end of the fitted data, so the holdout is taken off: last
  // period 48, horizon 12 and holdout 6 end the window at 54.
  const int last = pDoc->GetLastHistoricPeriod() + Options().Horizon - pDoc->GetHoldout();
  for (int p = pDoc->GetFirstHistoricPeriod(); p <= last; ++p) {
    int n = kSeriesHistory;
    if (!HasSeriesValue(n, p)) n = kSeriesAdjusted;
    // A period with neither history nor adjusted forecast is ignored, so an empty window passes.
    if (!HasSeriesValue(n, p)) continue;
    if (!test(GetSeriesValue(n, p, true))) return false;
  }
  return true;
}

bool CItem::AreValuesPositive() const {
  return AllWindowValues([](double v) { return v > 0.0; });
}
bool CItem::AreValuesNonNegative() const {
  return AllWindowValues([](double v) { return v >= 0.0; });
}
bool CItem::AreValuesNonZero() const {
  return AllWindowValues([](double v) { return v != 0.0; });
}

bool CItem::RemoveExpiredModifiers(int itemIndex) {
  const auto* analogy = dynamic_cast<const CModelByAnalogy*>(line.pModel.get());
  if (analogy == nullptr || !analogy->bExpires) return false;
  // Year and period become one absolute period number: with 12 per year, year 2024 and period 3
  // give 24291. The model is kept while this lies after the last fitting period and goes once
  // fitting reaches it.
  const int expiry = nPpy * analogy->nExpiryYear + analogy->nExpiryPeriod;
  if (expiry > pDoc->GetLastFittingPeriod()) return false;
  // The text is taken before ValidateModifiers, which replaces the line's modifiers and with them
  // possibly the model that analogy points to.
  const std::string text = analogy->GetModifierText();
  ValidateModifiers(itemIndex, "", false);
  if (pDoc->IsDebugMode())
    pDoc->AddMessage(itemIndex, 0, "Advisory - expired modifier (" + text + ") was removed");
  return true;
}

} // namespace vantrel
