// The item's calendar, history end, fit window and horizon; sizing and emptying of the
// series; the exclusion code; fixed forecasts; and the exchange with the data manager's
// input record.

#include <algorithm>

#include "app/core/items/calendar_limits.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Both 0 and -9999 stand for a calendar field that was not filled in.
bool IsUnsetCalendarValue(int v) { return v == 0 || v == -9999; }

// A value in units turned into base units; -9999 when the factor is missing or 0 (sparse
// conversion), since no base value gives that value in units.
double ToBaseUnits(double value, double factor) {
  return factor == kMissingValue || factor == 0.0 ? kMissingValue : value / factor;
}

} // namespace

int CItem::GetHorizon() const { return bOwnHorizon ? nHorizon : Options().Horizon; }

// The forecast end follows the fit window, the history end the number of values. Origin 1, offset
// 0, fit length 36 and horizon 12 give 48; an empty history gives the period before the origin.
int CItem::GetLastPeriod(bool forecast) const {
  if (forecast) return GetOrigin() + nFitOffset + nFitLength + GetHorizon() - 1;
  return GetOrigin() + Series(kSeriesHistory).m_nCount - 1;
}

// Each rule can only shorten the forecast. Discontinued items and, with the option on, end items
// with trailing zeros stop at the last fitting period; the discontinuation period is looked at
// after both, and a negative one sets no limit.
int CItem::GetLastForecastPeriod(bool capped) const {
  const int last = GetLastPeriod(true);
  if (!capped) return last;
  const int cap = pDoc->GetLastFittingPeriod();
  if (line.options.bDiscont) return last >= cap ? cap : last;
  if (Options().ZeroDemandDiscontinue != 0 && IsDefinedEndItem() && HasTrailingZeroHistory()) {
    return last >= cap ? cap : last;
  }
  const int after = line.options.nDiscontAfter;
  if (after >= 0 && last >= after) return after;
  return last;
}

// The fit end with `clip` is the project's last historic period less the holdout, or the
// item's own last history period when that is earlier: an item whose history stops before
// the project's holdout keeps its whole history in the fit. The forecast driver computes
// the fit end the same way, so the window sized here is the window the engine fits.
void CItem::ResizeForecastSeries(int holdout, bool clip) {
  const int origin = GetOrigin();
  const int itemLast = GetLastPeriod(false);
  const int projectLast = pDoc->GetLastHistoricPeriod();
  const int horizon = GetHorizon();
  const int end = clip ? projectLast : itemLast;
  const int span = end - origin + 1;
  // Leaves room for the holdout and for a forecast that starts before it: 36 periods, holdout 6
  // and horizon 12 need 42, which is the fit end of 30 plus 12. Without a holdout it is 48.
  int n = span + std::max(holdout, horizon - holdout);
  if (n <= horizon) n = horizon;
  for (int s = kSeriesCorrected; s < kSeriesCount; ++s) SetSeriesCount(s, n);

  const int fitStart = std::max(origin, pDoc->GetFirstHistoricPeriod());
  // With a project end of 36, a holdout of 6 and an item end of 28 the clipped fit ends at 28, not
  // 30.
  const int fitEnd = clip ? std::min(projectLast - holdout, itemLast) : itemLast - holdout;
  nFitOffset = fitStart - origin;
  // A window that ends before it starts counts as empty; a negative length would pull back the
  // forecast end that GetLastPeriod derives from it.
  nFitLength = std::max(fitEnd - fitStart + 1, 0);

  // Comes after the loop that sizes the series, the corrected one included. The allocation below
  // relies on the same loop for the count of the original series.
  Series(kSeriesCorrected).ShareFrom(Series(kSeriesHistory));
  // Event slots only for a line with an event schedule: the engine grows the state's arrays
  // itself whenever a fit needs more (seasonal simplification, a fit on other events), so an
  // item without events does not carry a forecast-length array it never fills.
  smState.Alloc(nPpc, line.options.bEvents != 0 ? Series(kSeriesOriginal).m_nCount : 0);
}

// Room for exactly `count` values, the count set; old values are kept, new ones are 0.
void CItem::SetSeriesCount(int n, int count) {
  CVariable& s = Series(n);
  s.EnsureSize(count);
  s.m_nCount = std::max(count, 0);
}

// Only the counts and the fit length go to 0, history is untouched and the arrays are not resized;
// ClearSeries asks for size 0 as well.
void CItem::ClearForecast() {
  nFitLength = 0;
  for (int n = kSeriesCorrected; n < kSeriesCount; ++n) Series(n).m_nCount = 0;
}

void CItem::ClearSeries(bool keepHistory) {
  for (int n = keepHistory ? 1 : 0; n < kSeriesCount; ++n) {
    Series(n).EnsureSize(0);
    Series(n).m_nCount = 0;
  }
  mlSpace.pSet = nullptr;
  mlSet.reset();
}

// The first rule that applies decides the code, and nExclusion is written only when one does.
// Groups, the end line and _END are not tested.
bool CItem::UpdateExclusion() {
  if (line.nKind == kLineGroup || line.nKind == kLineEnd || line.szName == "_END") return false;
  const int count = Series(kSeriesHistory).m_nCount;
  int code = 0;
  // Comes before the name test, so an entirely blank row is reported as empty and not as nameless.
  if (count == 0 && nY1 == 0 && nP1 == 0 && nPpy == 0 && nPpc == 0) {
    code = kExclusionEmpty;
  } else if (line.szName.empty()) {
    code = kExclusionNoName;
  } else if (count > 0) {
    if (IsUnsetCalendarValue(nY1) || IsUnsetCalendarValue(nP1) || IsUnsetCalendarValue(nPpy) ||
        IsUnsetCalendarValue(nPpc)) {
      code = kExclusionIncompleteCalendar;
    } else if (nY1 > 0 && nY1 <= kLargestYear && nPpy <= kLargestPeriodCount) {
      // A start period of 13 in a year of 12 periods lands here.
      if (nPpy < nP1) {
        code = kExclusionPeriodBeyondYear;
      } else if (nPpc > kLargestPeriodCount) {
        code = kExclusionPeriodsPerCycleTooLarge;
      }
    } else if (nY1 > kLargestYear) {
      code = kExclusionYearTooLarge;
    } else if (nY1 <= 0) {
      code = kExclusionYearNotPositive;
    } else {
      code = kExclusionPeriodsPerYearTooLarge;
    }
  } else if (Options().NewProductsForecasting == 0) {
    code = kExclusionNoHistory;
  }
  if (code == 0) return false;
  nExclusion = code;
  return true;
}

// An inactive or discontinued item counts as active just where its own history and the project's
// overlap. For others the discontinuation period itself is still active and the next one is not.
bool CItem::IsActiveAt(int period) const {
  if (nExclusion != 0) return false;
  if (bInactive || line.options.bDiscont) {
    const int from = std::max(pDoc->GetFirstHistoricPeriod(), GetOrigin());
    const int to = std::min(GetLastPeriod(false), pDoc->GetLastHistoricPeriod());
    return period >= from && period <= to;
  }
  const int after = line.options.nDiscontAfter;
  if (after >= 0 && after < period) return false;
  if (Options().ZeroDemandDiscontinue != 0 && HasTrailingZeroHistory()) return false;
  return true;
}

int CItem::GetCollectionIndex() const {
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  if (hierarchy == nullptr) return -1;
  // A navigator handle identifies the item directly; the search by level keys is for items without
  // one.
  if (hNavigatorItem != 0) return hierarchy->FindIndexOfNavigatorNode(hNavigatorItem);
  if (pDoc->GetDocumentState() < 2 || hierarchy->GetItemCount() == 0) return -1;
  std::vector<std::string> keys = levelKeys;
  // Short paths are filled up with NULL to the depth plus one: depth 3 and two keys give four. The
  // lower bound of 0 keeps a negative depth from turning into a huge unsigned size.
  const auto wanted = static_cast<std::size_t>(std::max(hierarchy->GetDepth() + 1, 0));
  while (keys.size() < wanted) keys.emplace_back("NULL");
  return hierarchy->FindIndexOfPath(keys);
}

// The option works in opposite directions: an inactive item is bound when dead SKUs are skipped, a
// group with inactive descendants when they are not. WriteForecastArea drops writes to a bound
// item.
bool CItem::IsWindowBound() const {
  if (!bDefined) return false;
  const bool skipDead = Options().SkipDeadSKUs != 0;
  if (line.nKind == kLineItem) return bInactive && skipDead;
  if (line.nKind == kLineGroup) return bHasInactiveDescendant && !skipDead;
  return false;
}

void CItem::WriteForecastArea(int n, int period, double value) {
  if (IsWindowBound() || !HasCompleteCalendar()) return;
  const int index = period - GetOrigin();
  // Periods before the fit window are refused as well as those past the end, so earlier slots keep
  // their contents.
  if (index < nFitOffset || index >= Series(n).m_nCount) return;
  Series(n).SetAt(index, value);
}

void CItem::SetSafetyStockAt(int period, double value) {
  // Safety stock is indexed from the first forecast period, not from the origin: with 37 as the
  // first, period 39 is slot 2.
  const int index = period - GetFirstForecastPeriod();
  if (index < 0 || index >= Series(kSeriesSafetyStock).m_nCount) return;
  Series(kSeriesSafetyStock).SetAt(index, value);
}

// Fills the horizon with a line in current units. A fixed model's value replaces `start`, and the
// step is added before the first write, so 100 with step 5 gives 105, 110 and so on.
void CItem::SetFixedForecast(int itemIndex, double start, double step) {
  const auto* fixed = dynamic_cast<const CModelVerySimple*>(line.pModel.get());
  if (fixed != nullptr && fixed->bFixed) start = fixed->dValue;
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  const bool discontinued = itemIndex >= 0 && hierarchy != nullptr && hierarchy->IsDiscontinued(itemIndex);
  const int first = GetFirstForecastPeriod();
  const int fixedAfter = line.options.nFixedAfter;
  double v = start;
  for (int k = 0; k < GetHorizon(); ++k) {
    const int p = first + k;
    if (discontinued) {
      v = 0.0;
    } else if (fixedAfter != kNoPeriod && p > fixedAfter) {
      // Replaces the running value, so the line stays flat from the period after nFixedAfter on.
      v = line.options.dFixedValue;
    } else {
      v += step;
    }
    // For a discontinued item, periods for which the hierarchy answers false keep what they hold;
    // the others get 0.
    if (discontinued && !hierarchy->IsDiscontinuedBefore(itemIndex, p)) continue;
    // The series hold base units, so 100 at a factor of 4 is stored as 25.
    const double stored = IsConverted() ? ToBaseUnits(v, GetUnitFactor(pDoc->GetCurrentUnitsIndex(), p)) : v;
    WriteForecastArea(kSeriesOriginal, p, stored);
    WriteForecastArea(kSeriesLowerOffset, p, 0.0);
    WriteForecastArea(kSeriesUpperOffset, p, 0.0);
  }
  // Copied after the loop, so the statistical, baseline and adjusted series all take over the
  // finished line.
  CopySeries(kSeriesOriginal, kSeriesStatistical);
  CopySeries(kSeriesOriginal, kSeriesBaseline);
  CopySeries(kSeriesOriginal, kSeriesAdjusted);
  bForecastPending = false;
}

// Overwrites the periods after `period` within the horizon. The value is written as given, with no
// unit conversion, and both limit offsets and the safety stock become 0 there.
void CItem::ApplyFixedAfter(int /*itemIndex*/, int period, double value) {
  const int first = GetFirstForecastPeriod();
  for (int k = 0; k < GetHorizon(); ++k) {
    const int p = first + k;
    if (p <= period) continue;
    WriteForecastArea(kSeriesOriginal, p, value);
    WriteForecastArea(kSeriesLowerOffset, p, 0.0);
    WriteForecastArea(kSeriesUpperOffset, p, 0.0);
    SetSafetyStockAt(p, 0.0);
  }
}

void CItem::GetSeriesData(InputItemRecord& record, bool withHistory, bool withSideData) const {
  // Starts from a blank record, so nothing from an earlier use remains.
  record = InputItemRecord{};
  record.strDescription = strDescription;
  record.nYear = nY1;
  record.nPeriod = nP1;
  record.nPpy = nPpy;
  record.nPpc = nPpc;
  record.nKind = line.nKind;
  if (withHistory) {
    const CVariable& history = Series(kSeriesHistory);
    for (int i = 0; i < history.m_nCount; ++i) record.values[GetOrigin() + i] = history.Values()[i];
  }
  if (nDbItemId != 0) record.nId = nDbItemId;
  if (!withSideData) return;
  for (const auto& [units, entry] : conversionRows.Read()) {
    const auto name = pDoc->GetUnitName(units);
    // Only constants are handed over, under the unit's name; units without a name or a constant
    // are left out, and factors by period are not part of the record.
    if (name && entry.dFactor != kMissingValue) record.unitFactors[*name] = entry.dFactor;
  }
  const auto definitions = pDoc->GetDefinitionNames();
  // Values and names are paired by position, and the loop stops at the shorter list.
  for (std::size_t i = 0; i < definitionValues.size() && i < definitions.size(); ++i) {
    if (definitionValues[i] != kMissingValue) record.definitions[definitions[i]] = definitionValues[i];
  }
  const auto attributes = pDoc->GetAttributeNames();
  for (std::size_t i = 0; i < attributeValues.size() && i < attributes.size(); ++i) {
    const AttributeValue& value = attributeValues[i];
    // An attribute is left out only if its integer, number and text are all unset.
    const bool absent = value.nValue == -9999 && value.dValue == kMissingValue && value.strValue.empty();
    if (!absent) record.attributes[attributes[i]] = value;
  }
}

void CItem::SetFromSeriesData(const InputItemRecord& record) {
  strDescription = record.strDescription;
  nY1 = record.nYear;
  nP1 = record.nPeriod;
  nPpy = record.nPpy;
  nPpc = record.nPpc;
  CVariable& history = Series(kSeriesHistory);
  if (record.values.empty()) {
    history.m_nCount = 0;
    return;
  }
  const int first = record.values.begin()->first;
  const int last = record.values.rbegin()->first;
  // The count spans the first to the last period of the record, gaps included: 13 to 36 gives 24
  // values.
  SetSeriesCount(kSeriesHistory, last - first + 1);
  // Without a complete calendar the periods cannot be placed, so the count is set but no values
  // are written.
  if (!HasCompleteCalendar()) return;
  const int units = pDoc->GetCurrentUnitsIndex();
  for (int p = first; p <= last; ++p) {
    const int index = p - GetOrigin();
    if (index < 0 || index >= history.m_nCount) continue;
    const auto found = record.values.find(p);
    // A period missing from the record becomes 0, which stays 0 in base units unless the factor is
    // missing or 0; then the missing marker is stored.
    double value = found == record.values.end() ? 0.0 : found->second;
    if (IsConverted()) value = ToBaseUnits(value, GetUnitFactor(units, p));
    history.GetData()[index] = value;
  }
}

} // namespace vantrel
