// Item side data over the collection: emptying external-data, explanatory and archived values,
// collecting the values of reserved row types (kept between data reads), storing comments and
// moving items off a status that goes away. Also the archived forecasts: loading exactly the
// origins and lags the previous-forecast and lead-time rows ask for, and reading them back.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {
namespace {

constexpr int kArchiveByOrigin = 0;
constexpr int kArchiveByLag = 1;

int CollectReserved(const std::vector<std::unique_ptr<CItem>>& items, const RowDefinitionTable& rows,
                    OnFirstUse<RowValueMap> CItem::*values, bool withGroups,
                    std::map<ItemPath, InputItemRecord>& out) {
  out.clear();
  int reserved = 0;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (!rows[j].Reserved) continue;
    ++reserved;
    for (const auto& item : items) {
      const bool kindFits = item->line.nKind == kLineItem || (withGroups && item->line.nKind == kLineGroup);
      if (!item->bDefined || !kindFits) continue;
      const RowValueMap& held = ((*item).*values).Read();
      const auto found = held.find(static_cast<int>(j));
      if (found == held.end() || found->second.empty()) continue;
      ItemPath path = item->GetLevelKeys();
      path.push_back(rows[j].name);
      InputItemRecord record;
      record.values = PeriodValueMap(found->second);
      out[path] = std::move(record);
    }
  }
  return reserved;
}

} // namespace

void CItemHierarchy::ClearExternalDataValues() {
  for (auto& item : items_) item->externalRows.Reset();
}

void CItemHierarchy::ClearExplanatoryValues() {
  for (auto& item : items_) item->explanatoryRows.Reset();
}

void CItemHierarchy::ClearArchivedForecasts() {
  for (auto& item : items_) item->archiveRows.Reset();
}

int CItemHierarchy::CollectReservedExternalValues(std::map<ItemPath, InputItemRecord>& out) const {
  if (rowDocument_ == nullptr) {
    out.clear();
    return 0;
  }
  return CollectReservedValues(rowDocument_->GetExternalRows(), false, out);
}

int CItemHierarchy::CollectReservedExplanatoryValues(std::map<ItemPath, InputItemRecord>& out) const {
  if (rowDocument_ == nullptr) {
    out.clear();
    return 0;
  }
  return CollectReservedValues(rowDocument_->GetExplanatoryRows(), true, out);
}

int CItemHierarchy::CollectReservedValues(const RowDefinitionTable& rows, bool explanatory,
                                          std::map<ItemPath, InputItemRecord>& out) const {
  return CollectReserved(items_, rows, explanatory ? &CItem::explanatoryRows : &CItem::externalRows,
                         explanatory, out);
}

void CItemHierarchy::ClearItemComments() {
  for (auto& item : items_) item->comments.clear();
}

int CItemHierarchy::SetItemComments(const std::map<int, std::vector<ItemComment>>& comments, bool keep) {
  if (!keep) ClearItemComments();
  int stored = 0;
  for (const auto& [index, list] : comments) {
    if (!IsValidIndex(index)) continue;
    At(index).comments = list;
    stored += static_cast<int>(list.size());
  }
  return stored;
}

int CItemHierarchy::LoadItemComments() {
  if (database_ == nullptr) return 0;
  const auto comments = database_->ReadItemComments();
  if (!comments) return 0;
  return SetItemComments(*comments, false);
}

int CItemHierarchy::ReplaceItemStatus(int statusId) {
  const int fallback = itemContext_ != nullptr ? itemContext_->GetDefaultStatusId() : 1;
  if (statusId == fallback) return 0;
  int changed = 0;
  for (auto& item : items_) {
    if (item->status.nStatus != statusId) continue;
    item->status.SetStatus(fallback, false);
    ++changed;
  }
  if (database_ != nullptr) database_->MarkStatusesChanged();
  return changed;
}

void CItemHierarchy::LoadArchivedForecasts() {
  ClearArchivedForecasts();
  if (rowDocument_ == nullptr || database_ == nullptr) return;
  const int fitting = LastFittingPeriod();
  const auto store = [this](int set, const std::vector<ArchivedForecastValue>& values) {
    std::map<int, int> byDbId;
    for (int i = 0; i < Count(); ++i) {
      if (At(i).nDbItemId > 0) byDbId.emplace(At(i).nDbItemId, i);
    }
    for (const ArchivedForecastValue& v : values) {
      const auto found = byDbId.find(v.dbItemId);
      if (found == byDbId.end()) continue; // no longer in the collection
      const std::size_t slot = v.code == kSeriesStatistical ? 0 : (v.code == kSeriesBaseline ? 1 : 2);
      At(found->second).archiveRows.Write()[static_cast<std::size_t>(set)][slot][v.key][v.target] = v.value;
    }
  };
  std::map<int, std::set<int>> origins;
  for (const RowDefinition& row : rowDocument_->GetPreviousForecastRows())
    origins[fitting + row.OriginOffset].insert(row.ArrIndex);
  for (const auto& [origin, codes] : origins)
    store(kArchiveByOrigin, database_->ReadArchivedForecastsAtOrigin(origin, codes));
  std::map<int, std::set<int>> lags;
  for (const RowDefinition& row : rowDocument_->GetLeadTimeRows())
    lags[row.OriginOffset].insert(row.ArrIndex);
  for (const auto& [lag, codes] : lags)
    store(kArchiveByLag, database_->ReadArchivedForecastsAtLag(lag, codes));
}

CellValue CItemHierarchy::GetArchivedValueByOrigin(int origin, int code, int index, int period) const {
  return GetArchivedValue(kArchiveByOrigin, origin, code, index, period);
}

CellValue CItemHierarchy::GetArchivedValueByLag(int lag, int code, int index, int period) const {
  return GetArchivedValue(kArchiveByLag, lag, code, index, period);
}

CellValue CItemHierarchy::GetArchivedValue(int set, int key, int code, int index, int period) const {
  const CellValue missing{kMissingValue, true, true, {}};
  if (!IsValidIndex(index)) return missing;
  const CItem& item = At(index);
  if (!item.bDefined || (item.line.nKind != kLineItem && item.line.nKind != kLineGroup))
    return {0.0, false, false, {}};
  const auto endItemValue = [&](const CItem& end) {
    return end.HasArchiveRowValue(set, key, code, period) ? end.GetArchiveRowValue(set, key, code, period)
                                                          : kMissingValue;
  };
  if (item.line.nKind == kLineItem) {
    const double value = endItemValue(item);
    return value == kMissingValue ? missing : CellValue{value, false, false, {}};
  }
  const int deepest = maxDepth_.load();
  if (deepest == -1) return missing;
  std::vector<int> members;
  CollectDescendantsAtLevel(index, deepest, members);
  double sum = 0.0;
  bool any = false;
  for (const int m : members) {
    const CItem& member = At(m);
    if (!member.bDefined || member.line.nKind != kLineItem) continue;
    const double value = endItemValue(member);
    if (value == kMissingValue) continue;
    sum += value;
    any = true;
  }
  return any ? CellValue{sum, false, false, {}} : missing;
}

} // namespace vantrel
