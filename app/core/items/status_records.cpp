/*
 * Stamps item statuses with time and user, and looks up status definitions by name or id. Names
 * are found through an index that only RebuildIndex fills, so it must run after entries change;
 * ids are found by scanning the entries themselves.
 */
#include "app/core/items/status_records.h"

#include "app/core/utilities/date_helpers.h"
#include "platform/system/user_account.h"

namespace vantrel {

void ItemStatusRecord::SetStatus(int id, bool alsoConfirm) {
  SetStatus(id, alsoConfirm, app::GetCurrentUtcOleDateTime(), platform::GetCurrentUserName());
}

std::string ItemStatusRecord::GetConfirmedBy() const {
  // Below status 3 the stored name is withheld, even if one is present.
  return nStatus >= 3 ? confirmedBy.str() : std::string();
}

// Only the step from status 1 to 2 returns true. Status 0 is set again as 0, and from 2 upwards
// just the time and user change, leaving the status and its confirmation alone.
bool ItemStatusRecord::Touch(platform::OleDate now, const std::string& user) {
  if (nStatus == 1) {
    SetStatus(2, false, now, user);
    return true;
  }
  if (nStatus == 0) {
    SetStatus(0, false, now, user);
  } else if (nStatus >= 2) {
    changedAt = now;
    changedBy = user;
  }
  return false;
}

bool ItemStatusRecord::Touch() {
  return Touch(app::GetCurrentUtcOleDateTime(), platform::GetCurrentUserName());
}

void ItemStatusList::RebuildIndex() {
  index_.clear();
  for (const ItemStatusEntry& entry : entries_) index_[entry.szName] = entry.nId;
}

int ItemStatusList::FindId(const std::string& name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? 0 : found->second;
}

// The pointer refers into the entry vector, so it holds only until the entries are changed.
const ItemStatusEntry* ItemStatusList::FindEntry(int id) const {
  for (const ItemStatusEntry& entry : entries_) {
    if (entry.nId == id) return &entry;
  }
  return nullptr;
}

std::string GetStatusName(const ItemStatusList& list, const ItemStatusRecord& status) {
  const ItemStatusEntry* entry = list.FindEntry(status.nStatus);
  return entry ? entry->szName : std::string("NA");
}

int GetStatusExtraValue(const ItemStatusList& list, const ItemStatusRecord& status) {
  const ItemStatusEntry* entry = list.FindEntry(status.nStatus);
  return entry ? entry->nValue2 : 0;
}

} // namespace vantrel
