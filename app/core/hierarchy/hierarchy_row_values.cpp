// Display row values: the value of one row definition for one item, for one period (a cell)
// or for every period (a period map). A row defined at another level of the hierarchy is
// summed up from the descendants at its level or spread down from the ancestor at its level
// in proportion to the adjusted forecasts. Also the parent shares of the history.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// The item's history at the period in the units in force; 0 where it has none.
double HistoryOrZero(const CItem& item, int period) {
  return item.HasSeriesValue(kSeriesHistory, period) ? item.GetSeriesValue(kSeriesHistory, period, true)
                                                     : 0.0;
}

CellValue NumberCell(double value) {
  const bool missing = value == kMissingValue;
  return {value, missing, missing, {}};
}

CellValue Flagged(double value, bool error, bool notAvailable) { return {value, error, notAvailable, {}}; }

bool HasFlag(const CellValue& cell) { return cell.bError || cell.bNotAvailable; }

const RowDefinition* RowAt(const RowDefinitionTable& rows, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

} // namespace

int CItemHierarchy::RowEndPeriod(int index) const {
  const int horizon = itemContext_ != nullptr ? itemContext_->GetOptions().Horizon : 0;
  int end = LastFittingPeriod() + horizon;
  if (IsDiscontinued(index, false)) end = std::min(end, GetDiscontinuePeriod(index, false));
  return end;
}

int CItemHierarchy::GetRowSeriesIndex(const RowDefinition& row) const {
  const int overrideRows = itemContext_ != nullptr ? itemContext_->GetOptions().OverrideRows : 0;
  switch (row.kind) {
    case kRowKindOverride:
      if (row.index == 0) return kSeriesBaseline;
      if (row.index == 1) return kSeriesInheritedOverrides;
      return row.index == overrideRows + 3 ? kSeriesAdjusted : -1;
    case kRowKindStatForecast:
      return kSeriesStatistical;
    case kRowKindHistory:
      return kSeriesHistory;
    default:
      return -1;
  }
}

CellValue CItemHierarchy::GetRowValue(int index, const RowDefinition& row, int period) const {
  if (!IsValidIndex(index) || itemContext_ == nullptr) return NumberCell(kMissingValue);
  const CItem& item = At(index);
  const int fitting = LastFittingPeriod();
  switch (row.kind) {
    case kRowKindStatForecast:
      return NumberCell(item.HasSeriesValue(kSeriesStatistical, period)
                            ? item.GetSeriesValue(kSeriesStatistical, period, true)
                            : kMissingValue);
    case kRowKindConverted:
      return NumberCell(GetAggregateValue(index, kSeriesAdjusted, period, row.index));
    case kRowKindExternal:
      return GetExternalRowValue(index, row.index, period);
    case kRowKindCalculated:
      return GetCalculatedRowValue(index, row.index, period);
    case kRowKindIntegerForecast:
    case kRowKindIntegerStatForecast:
      return NumberCell(GetRoundedForecastValue(index, period, row.kind == kRowKindIntegerStatForecast));
    case kRowKindPreviousForecast:
      return GetArchivedValueByOrigin(fitting + row.OriginOffset, row.ArrIndex, index, period);
    case kRowKindLeadTimeForecast:
      return GetArchivedValueByLag(row.OriginOffset, row.ArrIndex, index, period);
    case kRowKindExplanatory:
      return GetExplanatoryRowValue(index, row.index, period);
    case kRowKindForecastHistory:
      return NumberCell(item.GetHistoryValueWithMapped(period));
    case kRowKindOverride: {
      if (row.OverrideRow > 0) {
        const auto& rowValues = item.overrideRowValues.Read();
        const auto value = rowValues.find({row.OverrideRow, period});
        if (!item.HasOverride(period) || value == rowValues.end()) return NumberCell(kMissingValue);
        return Flagged(value->second.value, value->second.error, value->second.null);
      }
      const int series = GetRowSeriesIndex(row);
      const bool has = series >= 0 && item.HasSeriesValue(series, period) &&
                       (series != kSeriesInheritedOverrides || item.HasInheritedOverride(period));
      return NumberCell(has ? item.GetSeriesValue(series, period, true) : kMissingValue);
    }
    default:
      return NumberCell(kMissingValue);
  }
}

PeriodMap& CItemHierarchy::GetRowValues(int index, const RowDefinition& row, PeriodMap& out) const {
  if (!IsValidIndex(index) || itemContext_ == nullptr) return out;
  const CItem& item = At(index);
  const _inivalex& options = itemContext_->GetOptions();
  const int h = LastFittingPeriod();
  const int first = itemContext_->GetFirstHistoricPeriod();
  const int end = RowEndPeriod(index);
  const auto storeCells = [&](int from, int to) {
    for (int p = from; p <= to; ++p) {
      const CellValue cell = GetRowValue(index, row, p);
      if (!HasFlag(cell) && cell.value != kMissingValue) out[p] = cell.value;
    }
  };
  switch (row.kind) {
    case kRowKindConverted:
      for (int p = GetStartPeriod(index); p <= end; ++p) {
        const int series = p <= LastHistoricPeriod() ? kSeriesHistory : kSeriesAdjusted;
        const double value = GetAggregateValue(index, series, p, row.index);
        if (value != kMissingValue) out[p] = value;
      }
      return out;
    case kRowKindCalculated: {
      int earliest = h + 1;
      if (rowDocument_ != nullptr) {
        for (const RowDefinition& calc : rowDocument_->GetCalculatedRows()) {
          if (!calc.formulas.empty()) earliest = std::min(earliest, calc.formulas.begin()->first);
        }
      }
      const int from = std::max(h + 1 - options.OverrideHistPeriods, earliest);
      const auto& computed = item.calculatedRows.Read();
      const auto values = computed.find(row.index);
      if (values == computed.end()) return out;
      for (const auto& [p, value] : values->second) {
        if (p >= from && p <= h + options.Horizon && value != kMissingValue) out[p] = value;
      }
      return out;
    }
    case kRowKindIntegerForecast:
    case kRowKindIntegerStatForecast:
    case kRowKindPreviousForecast:
    case kRowKindLeadTimeForecast:
      storeCells(first, end);
      return out;
    case kRowKindOverride:
      if (row.OverrideRow <= 0) break;
      storeCells(h + 1, h + options.Horizon);
      return out;
    case kRowKindForecastHistory:
      item.BuildHistoryMap(out, false, -1, -1);
      break;
    case kRowKindNamedMap: {
      const auto& compared = item.comparisonRows.Read();
      const auto named = compared.find(row.name);
      if (named != compared.end()) out = named->second;
      break;
    }
    case kRowKindMappedHistory:
      out = item.GetMappedHistory(false);
      break;
    default:
      break;
  }
  CommonRowStep(index, row, out);
  return out;
}

void CItemHierarchy::CommonRowStep(int index, const RowDefinition& row, PeriodMap& out) const {
  const CItem& item = At(index);
  const int level = GetPathLevel(index);
  const int g = row.HierLevel;
  const int end = RowEndPeriod(index);
  const RowReference reference{row.kind, row.index};
  if ((g == level || g == -1) && item.HasRowData(reference)) {
    out = item.GetRowDataMap(reference);
    if (!row.Converts) return;
    for (auto& [p, value] : out) {
      if (p > end) {
        value = kMissingValue;
      } else if (row.kind == kRowKindExternal) {
        const CellValue factor = GetEffectiveUnitFactor(index, p, -1);
        value = HasFlag(factor) || factor.value == kMissingValue ? kMissingValue : value * factor.value;
      }
    }
    return;
  }
  if (g < level) {
    if (!row.Disaggregate) return;
    const int ancestor = GetAncestorAtLevel(index, g);
    if (!IsValidIndex(ancestor) || ancestor == index) return;
    PeriodMap total;
    GetRowValues(ancestor, row, total);
    const CItem& above = At(ancestor);
    for (const auto& [p, t] : total) {
      if (!above.HasSeriesValue(kSeriesAdjusted, p) || !item.HasSeriesValue(kSeriesAdjusted, p)) continue;
      const double a = above.GetSeriesValue(kSeriesAdjusted, p, true);
      const double b = item.GetSeriesValue(kSeriesAdjusted, p, true);
      out[p] = t == kMissingValue ? kMissingValue : (a == 0.0 ? 0.0 : t * b / a);
    }
    return;
  }
  std::vector<int> members;
  CollectDescendantsAtLevel(index, g, members);
  std::set<int> invalid;
  std::set<int> counted;
  if (row.kind == kRowKindExternal) {
    for (const int d : members) {
      const CItem& member = At(d);
      if (member.bInactive) continue;
      const int stop = IsInactiveOrDiscontinued(d) ? GetDiscontinuePeriod(d, false) : -1;
      const RowValueMap& rows = member.externalRows.Read();
      const auto values = rows.find(row.index);
      if (values == rows.end()) continue;
      for (const auto& [p, v] : values->second) {
        double factor = 1.0;
        if (row.Converts) {
          const CellValue cell = GetEffectiveUnitFactor(d, p, -1);
          if (HasFlag(cell) || cell.value == kMissingValue) {
            invalid.insert(p);
            continue;
          }
          factor = cell.value;
        }
        if ((stop >= 1 && p > stop) || v == kMissingValue) {
          out[p] += 0.0;
          continue;
        }
        counted.insert(p);
        out[p] += factor * v;
      }
    }
  }
  for (const int p : invalid) out.erase(p);
  const int first = itemContext_ != nullptr ? itemContext_->GetFirstHistoricPeriod() : 0;
  std::erase_if(out, [&](const auto& entry) {
    return entry.first >= first && entry.first <= end && !counted.contains(entry.first);
  });
}

CellValue CItemHierarchy::GetExternalRowValue(int index, int rowIndex, int period) const {
  if (rowDocument_ == nullptr || !IsValidIndex(index)) return NumberCell(kMissingValue);
  const RowDefinition* row = RowAt(rowDocument_->GetExternalRows(), rowIndex);
  if (row == nullptr || (!IsDefaultOrder() && !row->anyOrder)) return NumberCell(kMissingValue);
  if (IsDiscontinued(index, false) && GetDiscontinuePeriod(index, false) < period)
    return Flagged(0.0, false, false);
  const int level = GetPathLevel(index);
  const int g = row->HierLevel;
  if (g < level && g != -1) {
    if (!row->Disaggregate) return Flagged(0.0, true, false);
    const int ancestor = GetAncestorAtLevel(index, g);
    if (!IsValidIndex(ancestor) || ancestor == index) return Flagged(0.0, false, false);
    const CellValue c = GetExternalRowValue(ancestor, rowIndex, period);
    const CItem& above = At(ancestor);
    const CItem& item = At(index);
    if (!above.HasSeriesValue(kSeriesAdjusted, period) || !item.HasSeriesValue(kSeriesAdjusted, period))
      return Flagged(0.0, false, false);
    const double a = above.GetSeriesValue(kSeriesAdjusted, period, true);
    const double b = item.GetSeriesValue(kSeriesAdjusted, period, true);
    if (a != 0.0 && !HasFlag(c) && c.value != kMissingValue) return NumberCell(c.value * b / a);
    return c.bNotAvailable && !c.bError ? Flagged(0.0, false, true) : Flagged(0.0, true, false);
  }
  std::vector<int> members;
  if (g == level || g == -1)
    members.push_back(index);
  else
    CollectDescendantsAtLevel(index, g, members);
  if (members.empty()) return Flagged(0.0, false, true);
  double sum = 0.0;
  int count = 0;
  for (const int m : members) {
    const CItem& member = At(m);
    if (member.bInactive || IsDiscontinuedBefore(m, period, false)) continue;
    CellValue factor{1.0, false, false, {}};
    if (row->Converts) factor = GetEffectiveUnitFactor(m, period, -1);
    if (HasFlag(factor) || factor.value == kMissingValue) return factor;
    const RowValueMap& rows = member.externalRows.Read();
    const auto values = rows.find(rowIndex);
    if (values == rows.end()) continue;
    const auto value = values->second.find(period);
    if (value == values->second.end() || value->second == kMissingValue) continue;
    sum += factor.value * value->second;
    ++count;
  }
  return count == 0 ? Flagged(0.0, false, true) : Flagged(sum, false, false);
}

CellValue CItemHierarchy::GetExplanatoryRowValue(int index, int rowIndex, int period) const {
  if (rowDocument_ == nullptr || !IsValidIndex(index)) return NumberCell(kMissingValue);
  const RowDefinition* row = RowAt(rowDocument_->GetExplanatoryRows(), rowIndex);
  if (row == nullptr || (!IsDefaultOrder() && !row->anyOrder)) return NumberCell(kMissingValue);
  if (IsDiscontinued(index, false) && GetDiscontinuePeriod(index, false) < period)
    return Flagged(0.0, false, false);
  const RowValueMap& rows = At(index).explanatoryRows.Read();
  const auto values = rows.find(rowIndex);
  if (values != rows.end()) {
    const auto value = values->second.find(period);
    if (value != values->second.end() && value->second != kMissingValue)
      return Flagged(value->second, false, false);
  }
  return Flagged(kMissingValue, false, true);
}

double CItemHierarchy::GetParentTotal(int index, int period) const {
  if (!IsValidIndex(index)) return 0.0;
  const int parent = At(index).nParent;
  if (IsValidIndex(parent)) return HistoryOrZero(At(parent), period);
  return GetTopLevelTotal(period);
}

double CItemHierarchy::GetTopLevelTotal(int period) const {
  double total = 0.0;
  for (int i = 0; i < Count(); ++i) {
    if (IsValidIndex(At(i).nParent) || !IsForecastableAt(i)) continue;
    total += HistoryOrZero(At(i), period);
  }
  return total;
}

double CItemHierarchy::GetParentShare(int index, int period) const {
  return IsValidIndex(index) ? GetShareOfTotal(index, period, GetParentTotal(index, period)) : 0.0;
}

bool CItemHierarchy::HasParentShare(int index, int period) const {
  return IsValidIndex(index) && HasShareOfTotal(index, period, GetParentTotal(index, period));
}

double CItemHierarchy::GetShareOfTotal(int index, int period, double total) const {
  if (!IsValidIndex(index) || total == 0.0) return 0.0;
  return HistoryOrZero(At(index), period) / total;
}

bool CItemHierarchy::HasShareOfTotal(int index, int period, double total) const {
  return IsValidIndex(index) && At(index).HasSeriesValue(kSeriesHistory, period) && total != 0.0;
}

} // namespace vantrel
