#include "app/core/items/status_records.h"

#include "app/core/utilities/date_helpers.h"
#include "platform/system/user_account.h"

namespace vantrel {

namespace {

void StampChange(ItemStatusStamps& record) {
  record.changedAt = app::GetCurrentUtcOleDateTime();
  record.changedBy = platform::GetCurrentUserName(); // empty when the account is unknown
}

void ClearStamps(ItemStatusStamps& record) {
  record.changedAt = platform::OleDate::Null();
  record.confirmedAt = platform::OleDate::Null();
  record.changedBy.clear();
  record.confirmedBy.clear();
}

} // namespace

void ItemStatusStamps::SetStatus(int id, bool alsoConfirm) {
  nStatus = id;
  if (id <= 1) {
    ClearStamps(*this);
    return;
  }
  StampChange(*this);
  if (alsoConfirm && id >= 3) {
    confirmedAt = changedAt;
    confirmedBy = changedBy;
  }
}

std::string ItemStatusStamps::GetConfirmedBy() const { return nStatus >= 3 ? confirmedBy : std::string(); }

bool ItemStatusStamps::Touch() {
  if (nStatus == 1) {
    nStatus = 2;
    StampChange(*this);
    return true;
  }
  if (nStatus == 0) {
    ClearStamps(*this);
  } else if (nStatus >= 2) {
    StampChange(*this);
  }
  return false;
}

void ItemStatusList::RebuildIndex() {
  index_.clear();
  for (const ItemStatusEntry& entry : entries_) index_[entry.szName] = entry.nId;
}

int ItemStatusList::FindId(const std::string& name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? 0 : found->second;
}

const ItemStatusEntry* ItemStatusList::FindEntry(int id) const {
  for (const ItemStatusEntry& entry : entries_) {
    if (entry.nId == id) return &entry;
  }
  return nullptr;
}

std::string GetStatusName(const ItemStatusList& list, const ItemStatusStamps& status) {
  const ItemStatusEntry* entry = list.FindEntry(status.nStatus);
  return entry ? entry->szName : std::string("NA");
}

int GetStatusExtraValue(const ItemStatusList& list, const ItemStatusStamps& status) {
  const ItemStatusEntry* entry = list.FindEntry(status.nStatus);
  return entry ? entry->nValue2 : 0;
}

} // namespace vantrel
