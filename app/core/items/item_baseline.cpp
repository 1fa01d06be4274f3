// The baseline forecast of an item taken from a display row: the statistical forecast, the
// integer statistical forecast, an archived forecast, an external or a calculated row.

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/row_kinds.h"
#include "app/core/settings/inival.h"

namespace vantrel {

namespace {

// What SetInheritedOverrides(values) sets in the adjusted forecast, the inherited overrides
// left for the caller to replace. Its write of an inherited override fails only where the
// adjusted write would fail too: both series are converted by the same factor.
void SetAdjustedAtInheritedOverrides(CItem& item, const PeriodMap& values) {
  for (const auto& [period, value] : values) {
    if (item.HasSeriesValue(kSeriesInheritedOverrides, period))
      item.SetSeriesValue(kSeriesAdjusted, period, value, true);
  }
}

} // namespace

BaselineRowType& CItem::GetBaselineRowType(BaselineRowType& out) const {
  out = nBaselineRowKind != 0 ? pDoc->GetRowType(nBaselineRowKind, nBaselineRowIndex, *this)
                              : pDoc->GetSelectedRowType(*this);
  return out;
}

int CItem::ApplyBaselineSource(bool inheritedToo) {
  BaselineRowType row;
  GetBaselineRowType(row);
  int taken = 0;
  if (HasForecast()) {
    PeriodMap savedInherited;
    GetInheritedOverrides(savedInherited);

    static const PeriodMap kNone;
    const PeriodMap* source = &kNone;
    if (row.nKind == kRowKindIntegerStatForecast) {
      source = &rowTotals.Read()[1];
    } else if (row.nKind == kRowKindPreviousForecast) {
      const std::size_t slot = row.nRowType == 3 ? 0 : (row.nRowType == 11 ? 1 : 2);
      const RowValueMap& archived = archiveRows.Read()[0][slot];
      const auto found = archived.find(pDoc->GetLastFittingPeriod() + row.nLag);
      if (found != archived.end()) source = &found->second;
    } else if (row.nKind == kRowKindExternal || row.nKind == kRowKindCalculated) {
      const RowValueMap& rows = row.nKind == kRowKindExternal ? externalRows.Read() : calculatedRows.Read();
      const auto found = rows.find(row.nIndex);
      if (found != rows.end()) source = &found->second;
    }

    const bool statisticalBase = row.nKind == kRowKindStatForecast || pDoc->IsBaselineSetAsStatistical();
    const int first = GetFirstForecastPeriod();
    for (int p = first; p < first + GetHorizon(); ++p) {
      double value = statisticalBase && HasSeriesValue(kSeriesStatistical, p)
                         ? GetSeriesValue(kSeriesStatistical, p, false)
                         : 0.0;
      const auto given = source->find(p);
      const bool usable = given != source->end() && given->second != kMissingValue &&
                          (row.nKind != kRowKindCalculated || row.ownValues.contains(p));
      if (usable) {
        value = given->second;
        ++taken;
      }
      SetSeriesValue(kSeriesBaseline, p, value, false);
      if (inheritedToo) SetSeriesValue(kSeriesInheritedOverrides, p, value, false);
    }
    if (Options().OverrideMode83 == 0) {
      if (inheritedToo) {
        SetInheritedOverrides(savedInherited);
      } else {
        SetAdjustedAtInheritedOverrides(*this, savedInherited);
      }
    }
  }
  const bool hadKind = nBaselineRowKind != 0;
  nBaselineRowKind = hadKind ? row.nKind : 0;
  nBaselineRowIndex = hadKind ? row.nIndex : 0;
  pDoc->MarkBaselineChanged();
  bExportPending = true;
  return taken;
}

} // namespace vantrel
