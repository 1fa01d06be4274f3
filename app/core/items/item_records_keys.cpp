// Item records and level keys: the plain exchange form of one series and the item's
// hierarchy keys padded to the project's depth.

#include <algorithm>
#include <tuple>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"

namespace vantrel {

int ItemRecord::RemoveValues(const std::set<double>& codes) {
  return static_cast<int>(
      std::erase_if(values, [&](const auto& entry) { return codes.contains(entry.second); }));
}

ItemRecord& CItem::GetItemRecord(ItemRecord& out, bool keepZeros) const {
  out.name = line.szName;
  out.description = strDescription;
  out.kind = line.nKind;
  out.periodsPerCycle = nPpc;
  out.values.clear();
  const int last = GetOrigin() + Series(kSeriesHistory).m_nCount - 1;
  for (int p = GetOrigin(); p <= last; ++p) {
    const double x = HasSeriesValue(kSeriesHistory, p) ? GetSeriesValue(kSeriesHistory, p, true) : 0.0;
    if (keepZeros || x != 0.0) out.values[p] = x;
  }
  return out;
}

// The history is laid out from the earlier of the record's first period and the item's own
// start, so a record that starts later than the item never overwrites the item's earlier
// history with zeros: those periods keep their values.
void CItem::SetFromItemRecord(const ItemRecord& record) {
  nPpc = record.periodsPerCycle;
  const bool calendar = HasCompleteCalendar();
  const int oldOrigin = GetOrigin();
  const int oldCount = Series(kSeriesHistory).m_nCount;
  PeriodMap kept;
  if (calendar)
    for (int p = oldOrigin; p < oldOrigin + oldCount; ++p) kept[p] = GetSeriesValue(kSeriesHistory, p, false);

  int start = pDoc->GetFirstHistoricPeriod();
  int end = 0;
  // Periods before this keep the item's own values.
  const int recordFirst = record.values.empty() ? start : record.values.begin()->first;
  if (!record.values.empty()) {
    start = record.values.begin()->first;
    if (calendar && oldOrigin < start) start = oldOrigin;
    end = record.values.rbegin()->first;
  } else {
    const int last = pDoc->GetLastHistoricPeriod();
    end = std::max(last + GetHorizon(), last + Options().Horizon - pDoc->GetHoldout());
  }
  if (nPpy > 0) std::tie(nY1, nP1) = YearAndPeriod(start, nPpy);

  const int count = std::max(end - start + 1, 0);
  SetSeriesCount(kSeriesHistory, count);
  double* data = Series(kSeriesHistory).GetData();
  for (int i = 0; i < count; ++i) {
    const int p = start + i;
    const auto given = record.values.find(p);
    double value = 0.0;
    if (given != record.values.end()) {
      value = given->second;
      if (IsConverted() && pDoc->GetCurrentUnitsIndex() > 0) {
        const double factor = GetCurrentUnitFactor(p);
        value = (factor == kMissingValue || factor == 0.0) ? kMissingValue : value / factor;
      }
    } else if (const auto old = kept.find(p); old != kept.end() && p < recordFirst) {
      value = old->second;
    }
    data[i] = value;
  }
}

void CItem::SetFromRecordPrepared(const ItemRecord& record) {
  SetLineText(record.name, true);
  strDescription = record.description;
  line.nKind = record.kind;
  nPpy = pDoc->GetPeriodsPerYear();
  nPpc = record.periodsPerCycle;
  if (record.values.empty()) return;
  ItemRecord prepared = record;
  pDoc->PrepareRecordValues(prepared.values);
  SetFromItemRecord(prepared);
}

std::vector<std::string> CItem::GetLevelKeys() const {
  std::vector<std::string> keys = levelKeys;
  std::size_t levels = 0;
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  if (hierarchy != nullptr && hierarchy->GetItemCount() > 0)
    levels = static_cast<std::size_t>(std::max(hierarchy->GetDepth() + 1, 0));
  else if (const std::optional<int> columns = pDoc->GetDatabaseLevelCount())
    levels = static_cast<std::size_t>(std::max(*columns, 0));
  while (keys.size() < levels) keys.emplace_back("NULL");
  return keys;
}

} // namespace vantrel
