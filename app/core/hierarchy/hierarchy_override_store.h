#pragma once

// What the override-map recalculation and the clean-up after discontinuation ask of the
// project database: the override rows of the items written and read back, the inherited
// overrides written, the archive-pending marks set, and override rows moved between statuses. The document
// implements it over the project database; tests give an in-memory fake.

#include <map>
#include <optional>
#include <set>

#include "app/core/items/item_records.h"

namespace vantrel {

class CItemHierarchy;

class OverrideRowStore {
 public:
  virtual ~OverrideRowStore() = default;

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
  // Moves every override row of status `from` to status `to`; false when the update failed.
  [[nodiscard]] virtual bool UpdateOverridesStatus(int from, int to) = 0;
  // Deletes every override row of the status.
  virtual void DeleteOverridesWithStatus(int status) = 0;
};

} // namespace vantrel
