// Series values by absolute period: the window rules, units conversion on read and write,
// history sums, limits, and the small series operations the other item parts use.

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// String ids of the model labels.
constexpr int kIdsNone = 33642;

// The stored value times the factor; -9999 when the factor is missing.
double TimesFactor(double stored, double factor) {
  return factor == kMissingValue ? kMissingValue : stored * factor;
}

// The series as the free item queries see them: stored values, no conversion.
class ItemSeriesView final : public ItemSeriesAccess {
 public:
  explicit ItemSeriesView(CItem& item) : item_(item) {}
  bool HasSeriesValue(int n, int period) const override { return item_.HasSeriesValue(n, period); }
  double GetSeriesValue(int n, int period) const override { return item_.GetSeriesValue(n, period, false); }
  void SetSeriesValue(int n, int period, double value) override {
    item_.SetSeriesValue(n, period, value, false);
  }

 private:
  CItem& item_;
};

} // namespace

ItemSeriesAccess& CItem::SeriesAccess() {
  if (!seriesAccess_) seriesAccess_ = std::make_unique<ItemSeriesView>(*this);
  return *seriesAccess_;
}

// Every index is also kept below the series' count, so a fit window or horizon that runs
// past the stored values never reads or writes outside them.
int CItem::ValidIndex(int n, int period) const {
  if (n < 0 || n >= kSeriesCount || !HasCompleteCalendar()) return -1;
  const int i = period - GetOrigin();
  const int count = Series(n).m_nCount;
  int index = i;
  bool valid = false;
  switch (n) {
    case kSeriesHistory:
      valid = i >= 0 && i < count;
      break;
    case kSeriesCorrected:
      valid = i >= nFitOffset && i < nFitOffset + nFitLength && i < count;
      break;
    case kSeriesSafetyStock:
      index = i - nFitOffset - nFitLength;
      valid = index >= 0 && index < GetHorizon() && index < count;
      break;
    default:
      // A window-bound item compares with the fit length itself as the end index.
      valid = i >= nFitOffset && i < (IsWindowBound() ? std::min(nFitLength, count) : count);
      break;
  }
  return valid ? index : -1;
}

double CItem::StoredAt(int n, int index) const { return Series(n).At(index); }

bool CItem::HasSeriesValue(int n, int period) const { return ValidIndex(n, period) >= 0; }

double& CItem::GetSeriesValueInUnits(double& out, int n, int period, bool convert, int unitsIndex) const {
  const int index = ValidIndex(n, period);
  if (index < 0) return out = 0.0;
  out = StoredAt(n, index);
  if (convert && unitsIndex > 0 && n != kSeriesOverrides)
    out = TimesFactor(out, GetUnitFactor(unitsIndex, period));
  return out;
}

double CItem::GetSeriesValue(int n, int period, bool inCurrentUnits) const {
  const int index = ValidIndex(n, period);
  if (index < 0) return 0.0;
  const double stored = StoredAt(n, index);
  if (!inCurrentUnits || n == kSeriesOverrides) return stored;
  return TimesFactor(stored, GetCurrentUnitFactor(period));
}

// A value given in units whose factor is missing (or 0 under sparse conversion) has no
// value in base units: nothing is stored rather than a division by -9999 or 0.
bool CItem::SetSeriesValue(int n, int period, double value, bool inCurrentUnits) {
  const int index = ValidIndex(n, period);
  if (index < 0) return false;
  if (n != kSeriesSafetyStock && n != kSeriesOverrides && IsConverted()) {
    const double factor = inCurrentUnits ? GetCurrentUnitFactor(period) : 1.0;
    if (factor == kMissingValue || factor == 0.0) return false;
    value /= factor;
  }
  Series(n).SetAt(index, value);
  return true;
}

double* CItem::GetSeriesAt(int n, int period) { return Series(n).GetData() + (period - GetOrigin()); }

void CItem::CopySeries(int from, int to) { Series(to).ShareFrom(Series(from)); }

double& CItem::GetValueInUnits(double& out, int n, int period, int unitsIndex) const {
  if (!HasSeriesValue(n, period)) return out;
  if (HasSeriesValue(kSeriesHistory, period)) n = kSeriesHistory;
  const bool convert = unitsIndex >= 0 && conversionRows.Read().contains(unitsIndex) && IsDefinedEndItem();
  if (!convert && unitsIndex > 0) return out = 0.0;
  return GetSeriesValueInUnits(out, n, period, convert, unitsIndex);
}

double CItem::SumHistory(int start, int count, bool convert) const {
  const int units = pDoc->GetCurrentUnitsIndex();
  double sum = 0.0;
  for (int p = start; p < start + count; ++p) {
    if (!HasSeriesValue(kSeriesHistory, p)) continue;
    double value = 0.0;
    sum += GetSeriesValueInUnits(value, kSeriesHistory, p, convert, units);
  }
  return sum;
}

double CItem::GetHistoryTotal(int first, int last) const {
  if (first == 0) first = GetOrigin();
  if (last == 0) last = GetLastPeriod(false);
  return SumHistory(first, last - first + 1, false);
}

bool CItem::HasForecast() const {
  if (nFitLength > 0) return true;
  return Options().NewProductsForecasting != 0 && Series(kSeriesAdjusted).m_nCount > 0;
}

double CItem::CurrentUnitsValue(int n, int period) const {
  const int index = ValidIndex(n, period);
  if (index < 0) return 0.0;
  return TimesFactor(StoredAt(n, index), GetCurrentUnitFactor(period));
}

namespace {

double LimitOf(const CItem& item, int offsetSeries, int period, bool inCurrentUnits) {
  const bool inside = item.HasSeriesValue(kSeriesAdjusted, period);
  const double a = item.GetSeriesValue(kSeriesAdjusted, period, inCurrentUnits);
  const double b = item.GetSeriesValue(offsetSeries, period, inCurrentUnits);
  if (inside && a == kMissingValue) return kMissingValue;
  const double limit = a + b;
  if (limit <= 0.0 && item.pOptions->NegativeForecasts == 0) return 0.0;
  return limit;
}

} // namespace

double CItem::GetLowerLimit(int period, bool inCurrentUnits) const {
  return LimitOf(*this, kSeriesLowerOffset, period, inCurrentUnits);
}

double CItem::GetUpperLimit(int period, bool inCurrentUnits) const {
  return LimitOf(*this, kSeriesUpperOffset, period, inCurrentUnits);
}

double CItem::GetPower() const { return line.pModel ? line.pModel->dPow : line.options.dPow; }

// The k-th period (from 1) is the absolute period origin + k - 1; its year and position in
// the year follow the usual conversion back from an absolute number.
platform::OleDate CItem::GetPeriodDate(int k) const {
  if (nPpy <= 0) return platform::OleDate::Invalid();
  const int absolute = GetOrigin() + k - 1;
  const int year = YearIndexOfPeriod(nPpy, absolute);
  const int position = PeriodOfYear(nPpy, absolute);
  switch (nPpy) {
    case 1:
      return platform::OleDate(year, 1, 1);
    case 4:
      return platform::OleDate(year, 3 * (position - 1) + 1, 1);
    case 12:
      return platform::OleDate(year, position, 1);
    default: {
      const platform::OleDate january(year, 1, 1);
      if (!january.IsValid()) return january;
      const int step = std::max(365 / nPpy, 1);
      return platform::OleDate(january.Value() + static_cast<double>(step * (position - 1)));
    }
  }
}

void CItem::FillSeries(int n, double value) {
  CVariable& s = Series(n);
  const int count = n == kSeriesSafetyStock ? std::min(GetHorizon(), s.m_nCount) : s.m_nCount;
  s.Fill(count, value);
}

std::string CItem::GetClassLetter() const {
  if (nParetoClass < 0) return {};
  return std::string(1, static_cast<char>('A' + nParetoClass));
}

std::string CItem::GetModelDescription() const {
  const CModel* model = line.pModel.get();
  if (model == nullptr) return platform::GetResourceString(kIdsNone);
  if (model->GetType() == kModelComponent) {
    const auto& component = static_cast<const CModelComponent&>(*model);
    return pDoc->GetComponentModelSpecText(component.szDefinition)
        .value_or(platform::GetResourceString(kIdsNone));
  }
  return model->GetSpecText();
}

} // namespace vantrel
