#pragma once

// What the override-map recalculation and the clean-up after discontinuation ask of the
// project database: the recalculation writes the override rows of the items and reads them
// back, writes the inherited overrides and sets the archive-pending marks; the clean-up moves
// override rows between statuses. The document implements both over the project database;
// tests give an in-memory fake of the one they drive.

#include <map>
#include <optional>
#include <set>

#include "app/core/items/item_records.h"

namespace vantrel {

class CItemHierarchy;

// The override-map recalculation's side.
class OverrideMapStore {
 public:
  virtual ~OverrideMapStore() = default;

  // Writes the override maps of the items; false when the database refused the write.
  [[nodiscard]] virtual bool WriteOverrideRows(const CItemHierarchy& items, const std::set<int>& indexes) = 0;
  // The stored override rows of the items (index -> period -> row), read together; an
  // item whose rows cannot be read is left out.
  virtual std::map<int, std::map<int, OverrideRecord>> ReadItemsOverrideRows(
      const std::set<int>& indexes) = 0;
  // Writes the items' inherited overrides (their maps, as they hold them) over the periods,
  // every period when none are given.
  virtual void WriteInheritedOverrides(const CItemHierarchy& items, const std::set<int>& indexes,
                                       const std::set<int>& periods) = 0;
  // Marks the forecasts and the integer forecasts as waiting to be archived (kept in the
  // project file as "ZELTArchPendForecasts" and "ZELTArchPendIntForecasts").
  virtual void SetArchivePending() = 0;
};

// The clean-up after discontinuation's side.
class OverrideStatusStore {
 public:
  virtual ~OverrideStatusStore() = default;
  // Moves every override row of status `from` to status `to`; false when the update failed.
  [[nodiscard]] virtual bool UpdateOverridesStatus(int from, int to) = 0;
  // Deletes every override row of the status.
  virtual void DeleteOverridesWithStatus(int status) = 0;
};

// Both sides, as the project database keeps them.
class OverrideRowStore : public OverrideMapStore, public OverrideStatusStore {};

} // namespace vantrel
