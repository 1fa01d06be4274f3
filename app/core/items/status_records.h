#pragma once

// Workflow statuses of items: the per-item status record with who set it and when, and the
// project's list of status definitions with a name index.
//
// Ids 0 and 1 mean "no explicit status" (1: not yet looked at); 2 and above are statuses a
// planner set, 3 and above may also be confirmed.

#include <map>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

// The status of an item as the status list sees it (id, change and confirmation stamps).
// Named apart from CItem's own ItemStatusRecord: two classes of one name in one program
// would share their implicit member functions.
struct ItemStatusStamps {
  int nStatus = 0;
  platform::OleDate changedAt = platform::OleDate::Null(); // UTC
  std::string changedBy;
  platform::OleDate confirmedAt = platform::OleDate::Null(); // UTC
  std::string confirmedBy;

  // Sets the id: 0 and 1 clear both stamps; 2 and above stamp the change with the current
  // UTC time and user, and with `alsoConfirm` from 3 on copy that stamp into the second.
  void SetStatus(int id, bool alsoConfirm);
  // confirmedBy for ids 3 and above, else empty.
  std::string GetConfirmedBy() const;
  // Called when the item is navigated to. Id 1 becomes 2 and is stamped (true: the caller
  // marks the project database's statuses as changed); id 0 clears the stamps; 2 and above
  // stamp the change again. False except for the first case.
  bool Touch();
};

struct ItemStatusEntry {
  int nId = 0;
  std::string szName;
  int nOrder = 0;             // display position
  unsigned char bDefault = 0; // the first entry with it set is the project's default
  unsigned char bFlag1 = 0;   // owned by the options page and the database layer
  unsigned char bFlag2 = 0;
  int nValue1 = 0;
  int nValue2 = 0; // the "extra value" of a status
};

class ItemStatusList {
 public:
  // Index[name] = id for every entry in order; a later entry with the same name wins.
  void RebuildIndex();
  // The id under the name (compared case-sensitively); 0 when absent.
  int FindId(const std::string& name) const;
  void ClearEntries() { entries_.clear(); }
  void AppendEntry(const ItemStatusEntry& entry) { entries_.push_back(entry); }
  void FreeEntries() { std::vector<ItemStatusEntry>().swap(entries_); }
  // Rewrites the entries in their current order (the list is the same afterwards).
  void CompactEntries() { entries_.shrink_to_fit(); }
  // The entry with the id; null when none.
  const ItemStatusEntry* FindEntry(int id) const;
  const std::vector<ItemStatusEntry>& Entries() const { return entries_; }

 private:
  std::vector<ItemStatusEntry> entries_;
  std::map<std::string, int> index_;
};

// The name of the definition with the item's status id; "NA" when there is none.
std::string GetStatusName(const ItemStatusList& list, const ItemStatusStamps& status);
// The second further int of that definition; 0 when there is none.
int GetStatusExtraValue(const ItemStatusList& list, const ItemStatusStamps& status);

} // namespace vantrel
