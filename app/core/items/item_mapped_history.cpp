// Mapped history of an item: history moved here from a discontinued item (or moved away
// from this one), and the accessors that see own and mapped history as one series.

#include <algorithm>
#include <limits>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Combines an item's own history with history mapped onto it, without ever writing the mapped
// values into the history series. SetMappedHistory and AddMappedHistoryFrom fill a separate period
// map, and the accessors add the two at read time. The period functions give the joint range,
// BuildHistoryMap produces the combined series in current units, and the sum and the trailing-zero
// test are built on it. For an item whose history was moved away, the mapped history is its own
// history negated.
constexpr const char* kSetFhToZero = "SET_FH_TO_ZERO";

std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    if (!text.empty()) text += " > ";
    text += key.empty() ? "NULL" : key;
  }
  return text;
}

} // namespace

void CItem::SetMappedHistory(const PeriodMap& values) {
  mappedHistory.Reset();
  const int projectFirst = pDoc->GetFirstHistoricPeriod();
  // Returning before Write leaves the mapped history reset when the values all lie before the
  // project's first period.
  if (values.lower_bound(projectFirst) == values.end()) return; // nothing within the project
  PeriodMap& kept = mappedHistory.Write();
  kept.insert(values.lower_bound(projectFirst), values.end());

  // The gap filling covers the joint range up to the last historic period. With own history in 10
  // to 12, mapped values in 5, 6 and 15, and 16 as the last historic period, periods 7 to 9, 13,
  // 14 and 16 become zero.
  const int from = std::min(GetOrigin(), kept.begin()->first);
  for (int p = from; p <= pDoc->GetLastHistoricPeriod(); ++p) {
    if (HasSeriesValue(kSeriesHistory, p)) continue;
    const auto mapped = kept.find(p);
    if (mapped != kept.end() && mapped->second != kMissingValue) continue;
    kept[p] = 0.0;
    if (!pDoc->IsDebugMode()) continue;
    const std::vector<std::string> keys = GetLevelKeys();
    pDoc->AddMessageForKeys(
        keys, "Warning - setting missing mapped history value to zero for " + pDoc->GetPeriodLabel(p));
    pDoc->AddMessageForKeys(keys, "   " + JoinKeys(levelKeys));
  }
  if (IsDefinedEndItem() && GetOutlierMode() != 0) CollectOutliers();
}

bool CItem::HasMappedHistory() const {
  if (IsMappedAway()) return true;
  const PeriodMap& mapped = mappedHistory.Read();
  // The map is ordered, so its last key alone tells whether something reaches into the project.
  return !mapped.empty() && mapped.rbegin()->first >= pDoc->GetFirstHistoricPeriod();
}

PeriodMap CItem::GetMappedHistory(bool bare) const {
  if (!IsMappedAway()) return mappedHistory.Read();
  PeriodMap moved;
  if (bare) return moved;
  CopyHistoryToMap(moved, 1.0);
  // The negative values offset the own history, so that adding the two gives zero. Missing markers
  // keep their sign, or they would turn into an ordinary large number.
  for (auto& entry : moved)
    if (entry.second != kMissingValue) entry.second = -entry.second;
  return moved;
}

void CItem::CopyMappedHistory(PeriodMap& out, bool bare) const { out = GetMappedHistory(bare); }

const PeriodMap& CItem::AddMappedHistoryFrom(const CItem& other) {
  // The loop runs over a returned copy, so writing to this item's map does not disturb it. If the
  // other item is mapped away, its values arrive negated and are subtracted here.
  for (const auto& [period, value] : other.GetMappedHistory(false)) {
    if (value == kMissingValue) continue;
    const auto [slot, inserted] = mappedHistory.Write().try_emplace(period, value);
    // A missing marker in the slot counts as zero, so that -9999 does not enter the sum.
    if (!inserted) slot->second = (slot->second == kMissingValue ? 0.0 : slot->second) + value;
  }
  return mappedHistory.Read();
}

int CItem::GetBasePeriod() const {
  const PeriodMap& mapped = mappedHistory.Read();
  return mapped.empty() ? GetOrigin() : std::min(GetOrigin(), mapped.begin()->first);
}

int CItem::GetFirstHistoryPeriod(bool clip) const {
  const int first = GetBasePeriod();
  return clip ? std::max(first, pDoc->GetFirstHistoricPeriod()) : first;
}

int CItem::GetLastHistoryPeriod(bool clip) const {
  // With no own history this is the period before the origin, which lets GetHistorySpan report 0
  // when nothing is mapped either.
  int last = GetOrigin() + Series(kSeriesHistory).m_nCount - 1;
  const PeriodMap& mapped = mappedHistory.Read();
  if (!mapped.empty() && mapped.rbegin()->first >= last) last = mapped.rbegin()->first;
  return clip ? std::min(last, pDoc->GetLastHistoricPeriod()) : last;
}

int CItem::GetHistorySpan(bool clip) const {
  const int first = GetFirstHistoryPeriod(clip);
  const int last = GetLastHistoryPeriod(clip);
  return last < first ? 0 : last - first + 1;
}

double CItem::GetHistoryValueWithMapped(int period) const {
  if (period < GetFirstHistoryPeriod(false)) return kMissingValue;
  const bool own = HasSeriesValue(kSeriesHistory, period);
  const double history = own ? GetSeriesValue(kSeriesHistory, period, true) : 0.0;
  const auto mapped = mappedHistory.Read().find(period);
  // Without a mapped value, the own value is returned as it is; a period with neither is missing,
  // not zero.
  if (mapped == mappedHistory.Read().end()) return own ? history : kMissingValue;
  // A missing factor leaves the own value missing; it is not added to the mapped value.
  if (history == kMissingValue || mapped->second == kMissingValue) return kMissingValue;
  return history + mapped->second;
}

// A period whose units factor is missing gets -9999 in the map rather than a value
// multiplied by the marker.
void CItem::BuildHistoryMap(PeriodMap& out, bool zeroMappedAway, int from, int to) const {
  out.clear();
  // A negative from or to means no limit on that side. Limits can narrow the window but not widen
  // it beyond the project's first historic and last data period.
  int start = std::max(GetBasePeriod(), pDoc->GetFirstHistoricPeriod());
  if (from >= 0) start = std::max(start, from);
  int end = pDoc->GetLastDataPeriod();
  if (to >= 0 && to <= end) end = to;
  const bool convert = IsDefinedEndItem() && pDoc->GetCurrentUnitsIndex() != 0;
  for (int p = start; p <= end; ++p) {
    // A mapped-away item yields zero in every period of the window, including those where it has
    // no history.
    if (IsMappedAway() && zeroMappedAway) {
      out[p] = 0.0;
      continue;
    }
    const bool own = HasSeriesValue(kSeriesHistory, p);
    const auto mapped = mappedHistory.Read().find(p);
    if (!own && mapped == mappedHistory.Read().end()) continue;
    // The own value is read unconverted, because the factor below has to apply once to the sum of
    // own and mapped history.
    double value = (own ? GetSeriesValue(kSeriesHistory, p, false) : 0.0);
    if (mapped != mappedHistory.Read().end()) value += mapped->second;
    if (convert) {
      const double factor = GetCurrentUnitFactor(p);
      value = factor == kMissingValue ? kMissingValue : value * factor;
    }
    out[p] = value;
  }
}

double CItem::SumHistoryWithMapped() const {
  PeriodMap values;
  const int first = GetFirstHistoryPeriod(true);
  const int last = GetLastHistoryPeriod(true);
  if (last < first) return 0.0;
  BuildHistoryMap(values, true, first, last);
  double total = 0.0;
  for (const auto& entry : values) {
    // One missing period makes the total missing, since a partial sum would look like a real one.
    if (entry.second == kMissingValue) return kMissingValue;
    total += entry.second;
  }
  return total;
}

void CItem::CopyHistoryToMap(PeriodMap& out, double scale) const {
  const bool convert = pDoc->GetCurrentUnitsIndex() > 0;
  const int last = GetOrigin() + Series(kSeriesHistory).m_nCount - 1;
  for (int p = GetOrigin(); p <= last; ++p) {
    if (!HasSeriesValue(kSeriesHistory, p)) continue;
    double h = GetSeriesValue(kSeriesHistory, p, false);
    if (convert) {
      const double factor = GetCurrentUnitFactor(p);
      // Periods without a factor are left out of the map, unlike in BuildHistoryMap, which stores
      // the marker. Entries already in out stay, as it is not cleared here.
      if (factor == kMissingValue) continue;
      h *= factor;
    }
    if (h == kMissingValue) continue;
    out[p] = h * scale;
  }
}

bool CItem::RemoveSetFhToZero(int itemIndex) {
  std::string text = GetModifierText(pDoc->GetCollaborationType() != 0);
  const std::string modifier = std::string("\\") + kSetFhToZero;
  bool removed = false;
  // The search resumes where the text was erased, because the remainder has moved up to that
  // position.
  for (std::size_t at = text.find(modifier); at != std::string::npos; at = text.find(modifier, at)) {
    text.erase(at, modifier.size());
    removed = true;
  }
  if (removed) ValidateModifiers(itemIndex, text, true);
  return false;
}

bool CItem::HasTrailingZeroHistory() const {
  const int threshold = Options().ZeroDemandThreshold;
  // A negative threshold switches the test off, and zero asks for no zero periods, so it passes
  // without looking at history.
  if (threshold < 0) return false;
  const int last = std::min(GetOrigin() + Series(kSeriesHistory).m_nCount - 1, pDoc->GetLastHistoricPeriod());
  if (threshold == 0) return true;
  PeriodMap values;
  BuildHistoryMap(values, true, last - threshold + 1, last);
  for (int p = last - threshold + 1; p <= last; ++p) {
    // With last period 24 and threshold 6, periods 19 to 24 must each be present and exactly zero.
    // A gap or a missing marker fails the test.
    const auto found = values.find(p);
    if (found == values.end() || found->second != 0.0) return false;
  }
  return true;
}

bool CItem::IsZeroDemandDiscontinued() const {
  return Options().ZeroDemandDiscontinue != 0 && HasTrailingZeroHistory();
}

} // namespace vantrel
