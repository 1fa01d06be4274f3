// What the override entry cache and the override reports read of the project database: the
// project's in-process override rows, the override records and inherited overrides of the
// per-period mode, and the roadmap steps with their committed rows. Every read keeps to the
// document's own project unless it says otherwise; a read that fails gives nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel {

// One override record of the transactions list: the level keys it was stored under (the
// database's key-column order) and the record, its item index set (-1 when the document holds
// no such item).
struct OverrideTransaction {
  std::vector<std::string> keys;
  data::OverrideEntry record;
};

class OverrideReportSource {
 public:
  virtual ~OverrideReportSource() = default;

  // Makes sure the database holds the project's row; the project id, 0 when there is none.
  virtual int EnsureProjectId() = 0;
  virtual int CurrentHierarchyId() = 0;
  virtual int CurrentUnitsId() = 0;

  // ---- the in-process rows ----
  // The project's rows by the items' level keys, rows up to the project's override row count,
  // ordered by item, period and row.
  virtual bool ReadOverrideRows(data::OverrideEntryMap& rows) = 0;
  // One main item's rows as stored.
  virtual std::vector<data::OverrideEntry> ReadItemOverrideRows(int index) = 0;

  // ---- the per-period mode ----
  // Every override record of the project (periods from `firstPeriod` on when above 0):
  // key-column-order keys -> period -> records in creation order. The record's row holds
  // its item row id.
  virtual bool ReadOverrideRecords(data::Override83Read& out, int firstPeriod) = 0;
  // The records of the periods from `firstPeriod` on, newest first. With `itemKeys` (the
  // document's level keys of an item) only the item's records and those of its ancestors;
  // the keys are bound, never written into the statement.
  virtual std::vector<OverrideTransaction> ListOverridesNewestFirst(
      int firstPeriod, const std::vector<std::string>* itemKeys) = 0;
  // The inherited overrides by main item index.
  virtual bool ReadInheritedOverrides(std::map<int, data::InheritedOverridesByPeriod>& out) = 0;

  // ---- the roadmap ----
  // Every project's steps, ordered by id.
  virtual std::vector<data::RoadmapStep> ListRoadmap() = 0;
  virtual std::vector<int> ListStepItems(int stepId) = 0;
  // The main item index of an item row id; -1 when the document holds no such item.
  virtual int FindItemIndex(int itemId) = 0;
  // The item row's keys in key-column order; empty when there is no such row.
  virtual std::vector<std::string> ReadItemKeys(int itemId) = 0;
  virtual std::vector<data::OverrideEntry> ReadStepItemOverrides(int itemId, int stepId) = 0;
  // The hierarchy's level columns as 1-based numbers joined by "-"; empty when unknown.
  virtual std::string HierarchyText(int hierarchyId) = 0;
  virtual std::string UnitsName(int unitsId) = 0;
  virtual std::string ProjectTitle(int projectId) = 0;
  // The database's file name (the path as its connection names it).
  virtual std::string DatabaseFileName() = 0;
  // Whether this is the project's own archive; another project's is only read.
  virtual bool IsOwnArchive() const = 0;
};

} // namespace vantrel
