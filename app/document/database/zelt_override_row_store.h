// The main hierarchy's override rows over the project database: at the end of each
// override recalculation the unsaved rows of the changed items are written as override
// rows, each item's current overrides are read back, and the items' inherited overrides are
// written. Without an open database the rows stay as the items hold them.
#pragma once

#include <map>
#include <optional>
#include <set>

#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
class ProjectDatabase;

// The status an item's override record is written with: the status it carries (2 not
// saved, 3 delete pending, 4 soft delete pending); a pending row of the recalculation (kind
// 2 or 4) is not saved, a reset row (kind 3) is delete pending; other rows are stored
// already (0: nothing to write).
int OverrideRowStatusToWrite(const OverrideRecord& record);

class ZeltOverrideRowStore final : public OverrideRowStore {
 public:
  // All three must outlive this object.
  ZeltOverrideRowStore(CScriptDoc& doc, ProjectDatabase& database, data::CZeltDb& db)
      : doc_(doc), database_(database), db_(db) {}

  [[nodiscard]] bool WriteOverrideRows(const CItemHierarchy& items, const std::set<int>& indexes) override;
  // Up to a few dozen items read their rows one query each; more read the project's rows
  // in one query.
  std::map<int, std::map<int, OverrideRecord>> ReadItemsOverrideRows(const std::set<int>& indexes) override;
  void WriteInheritedOverrides(const CItemHierarchy& items, const std::set<int>& indexes,
                               const std::set<int>& periods) override;
  void SetArchivePending() override;
  [[nodiscard]] bool UpdateOverridesStatus(int from, int to) override;
  void DeleteOverridesWithStatus(int status) override;

 private:
  // The item's archive id, found in the project's rows when the item has none cached.
  int FindArchiveId(int index);

  CScriptDoc& doc_;
  ProjectDatabase& database_;
  data::CZeltDb& db_;
  // The items of the last write the database refused: read back as memory holds them, so
  // that their rows stay pending instead of giving way to what the database lacks.
  std::set<int> unwritten_;
};

} // namespace vantrel
