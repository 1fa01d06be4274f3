// ZeltRoadmap: the roadmap steps of a project database and the committed override trail.
//
// Each step is an export record of overrides; the committed rows (ZELT_Overrides) hang on
// the steps. Commit moves the in-process rows into the project's latest step of the
// origin; save, open and close move the rows through their statuses (not saved yet,
// saved, marked for deletion). Only the project's own steps are changed.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

class CZeltDb;
class ZeltCommitDocument;
class ZeltItemsDocument;
class ZeltOverrideDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltRoadmap {
 public:
  explicit ZeltRoadmap(CZeltDb& db);
  ZeltRoadmap(const ZeltRoadmap&) = delete;
  ZeltRoadmap& operator=(const ZeltRoadmap&) = delete;

  // ---- roadmap steps ----
  // The greatest step id, of the project and/or at the current origin; 0 when none or when
  // ZELT_Roadmap does not verify.
  int GetLastRoadmapStep(bool projectOnly, bool atOrigin);
  // A new step under the current export record; its id follows every project's steps.
  [[nodiscard]] bool AddRoadmapStep(int stepType);
  [[nodiscard]] bool InsertRoadmapRow(int stepType);
  int GetLastOverrideStep(bool sameHierarchyAndUnits);
  // Whether the latest step has the current hierarchy, units, origin and project.
  bool IsLastStepCurrent(bool projectOnly);
  bool LastExportUsesDefaultHierarchy();
  // The step a key would write into.
  RoadmapStep GetCurrentRoadmapStep(const RoadmapStep& wanted);
  // Appends one record per step (ordered by id), counting its override rows.
  bool ListRoadmap(std::vector<RoadmapStep>& steps, bool projectOnly, bool excludeDeletePending);
  bool ListStepItemIds(int stepId, std::vector<int>& itemIds);
  bool ListOverriddenItemIds(std::vector<int>& itemIds, bool horizonOnly, int stepId);
  // The items with overrides of the project's latest step at the current origin, in the
  // forecast horizon.
  bool CollectOverriddenItemIndexes(std::vector<int>& itemIndexes);

  // ---- returning to a step (zelt_roadmap_restore.cpp) ----
  // The committed override rows of the item at the origin (period below 0: every period),
  // in period order, up to the project's override rows.
  bool ReadItemOverrideHistory(int origin, int itemIndex, std::vector<OverrideEntry>& entries, int period);
  // The newest step of the project at the current origin made under the current hierarchy
  // and units, passing over newer steps of others without overrides; 0 when a newer step of
  // another hierarchy or units holds overrides, or there is none. A step's overrides are its
  // rows of ZELT_Overrides and the one-row mode's rows written while it was the newest step.
  int FindRestoreStep();
  // The newest step of the project at the current origin that holds overrides, else its
  // oldest step; INT_MAX when it has none.
  int FindLastOverrideStep();
  // Deletes the project's steps at the current origin after the step, with their rows.
  bool RestoreRoadmapStep(int step);
  // Override rows of the project at the origin (of both tables) made under a hierarchy or
  // units other than the project's defaults.
  int CountForeignOverrides(int origin);

  // ---- deleting committed overrides (the project's steps only) ----
  // The overrides of the origin's steps, of one item (index >= 0) and at the periods (none
  // or empty: all); soft: marked delete pending. True when nothing was to be done.
  [[nodiscard]] bool DeleteOverrides(int origin, bool softDelete, int itemIndex,
                                     const std::set<int>* periods);
  [[nodiscard]] bool DeleteOverridesBeforeOrigin(int origin);

  // ---- the committed trail: commit of the items' overrides and the status changes of
  // commit, save, open and close ----
  [[nodiscard]] bool ExportAllOverrides();
  [[nodiscard]] bool ExportItemOverrides(int itemIndex, int projectId, int hierarchyId);
  bool ListItemsWithOriginOverrides(std::vector<int>& itemIds);
  [[nodiscard]] bool UpdateOverridesStatus(int oldStatus, int newStatus);
  [[nodiscard]] bool DeleteOverridesWithStatus(int status);
  [[nodiscard]] bool FinishOverrideCommit();
  // Moves the project's in-process rows into the project's latest step of the origin (a new
  // step when it has none there), as rows not saved yet, replacing the step's rows of the same
  // item, period and row; copy and delete are one transaction. The number of rows moved, 0
  // when there were none, -1 when the move failed (the rows stay in-process).
  [[nodiscard]] int CommitIPOverrides();
  // Committed override rows of the project's steps, every origin.
  int CountProjectOverrideRows();
  bool DiscardUnsavedOverrides(bool keepInProcess);
  [[nodiscard]] bool DeleteUncommittedRoadmapSteps();
  // Committed override rows of the project (index -1: every item) under the override step.
  [[nodiscard]] bool ExportOverrides(int projectId, int hierarchyId, int index);
  [[nodiscard]] bool ExportProjectOverrides(int index);

 private:
  struct ListedStep {
    int stepId = 0;
    int hierarchyId = 0;
    int unitsId = 0;
    int overrides = 0; // the step's rows of both override tables
    int exportId = 0;
  };
  // The project's steps at the current origin, newest first, with their override counts.
  bool ListOriginSteps(std::vector<ListedStep>& steps);
  bool CountOneRowOverrides(std::vector<ListedStep>& steps, const std::vector<platform::OdbcParam>& params);
  [[nodiscard]] bool RunOverrideDelete(std::string_view stepText, const std::string& statement,
                                       const std::string& where,
                                       const std::vector<platform::OdbcParam>& params);
  // Override rows: the current origin's statement on one item's rows, and one status
  // statement per item of the origin, all in one transaction.
  [[nodiscard]] bool RunStatusStatement(std::string_view stepText, const std::string& statement,
                                        const std::string& condition,
                                        const std::vector<platform::OdbcParam>& params);
  [[nodiscard]] bool WriteItemOverrides(int itemIndex, int projectId, int hierarchyId);
  [[nodiscard]] bool RemoveStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& stored);
  [[nodiscard]] bool InsertStoredOverride(int itemIndex, int itemId, int stepId, const OverrideEntry& entry);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltOverrideDocument* overrideDoc_;
  const ZeltCommitDocument* commitDoc_;
};

} // namespace vantrel::data
