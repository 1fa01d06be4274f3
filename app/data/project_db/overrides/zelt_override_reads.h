// ZeltOverrideReads: reads of committed (ZELT_Overrides), in-process (ZELT_IPOverrides)
// and data-source override rows into entries: by item, by step and by level keys. The
// project reads keep to the project of the database's CZeltDb.
#pragma once

#include <string_view>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltOverrideDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltOverrideReads {
 public:
  explicit ZeltOverrideReads(CZeltDb& db);
  ZeltOverrideReads(const ZeltOverrideReads&) = delete;
  ZeltOverrideReads& operator=(const ZeltOverrideReads&) = delete;

  bool ReadOverrideTable(std::string_view tableName, OverrideEntryMap& map);
  bool ReadProjectOverrides(OverrideEntryMap& map);
  bool ReadProjectIPOverrides(OverrideEntryMap& map, int projectId, int hierarchyId);
  bool ReadRoadmapStepOverrides(const RoadmapStep& step, OverrideEntryMap& map);
  bool ReadOriginOverrides(OverrideEntryMap& map, int origin);
  int ReadItemStepOverrides(int itemId, int stepId, std::vector<OverrideEntry>& list);
  int ReadItemIPOverrides(int itemIndex, std::vector<OverrideEntry>& list, int projectId, int hierarchyId);
  int ReadStepOverridesByItem(int stepId, OverrideEntriesByItem& byItem);
  int ReadOverridesForImport(int stepId, OverrideEntriesByItem& lists);
  // Committed override rows of one roadmap step by level keys (any project's step), with
  // the limit to the step's project's override rows; the newest step of the database.
  bool ReadStepOverridesByPath(OverrideEntryMap& map, int stepId, bool limitRows);
  bool ReadLastStepOverridesByPath(OverrideEntryMap& map, bool limitRows);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltOverrideDocument* overrideDoc_;
};

} // namespace vantrel::data
