#pragma once

// The project's list of item status definitions with a name index (the per-item record,
// ItemStatusRecord, is in item_records.h).

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"

namespace vantrel {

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
std::string GetStatusName(const ItemStatusList& list, const ItemStatusRecord& status);
// The second further int of that definition; 0 when there is none.
int GetStatusExtraValue(const ItemStatusList& list, const ItemStatusRecord& status);

} // namespace vantrel
