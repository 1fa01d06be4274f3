#include "app/document/database/zelt_override_report_source.h"

#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

bool ZeltOverrideReportSource::Connected() const { return database_.Connection().IsConnected(); }

int ZeltOverrideReportSource::EnsureProjectId() {
  if (!Connected()) return 0;
  int project = db_.ProjectRows().GetProjectId();
  if (project <= 0 && db_.ProjectRows().UpdateProjectInfo(true)) project = db_.ProjectRows().GetProjectId();
  return project > 0 ? project : 0;
}

int ZeltOverrideReportSource::CurrentHierarchyId() {
  return Connected() ? db_.ProjectRows().GetHierarchyId() : 0;
}

int ZeltOverrideReportSource::CurrentUnitsId() {
  return Connected() ? db_.ProjectRows().CurrentUnitsId() : 0;
}

bool ZeltOverrideReportSource::ReadOverrideRows(data::OverrideEntryMap& rows) {
  rows.clear();
  if (!Connected()) return false;
  return db_.OverrideReads().ReadProjectIPOverrides(rows, EnsureProjectId(), CurrentHierarchyId());
}

std::vector<data::OverrideEntry> ZeltOverrideReportSource::ReadItemOverrideRows(int index) {
  std::vector<data::OverrideEntry> entries;
  if (!Connected() || index < 0) return entries;
  db_.InPlaceOverrides().ReadItemIPOverrideRows(index, entries, EnsureProjectId(), CurrentHierarchyId());
  for (data::OverrideEntry& entry : entries) entry.nItem = index;
  return entries;
}

bool ZeltOverrideReportSource::ReadOverrideRecords(data::Override83Read& out, int firstPeriod) {
  out.clear();
  if (!Connected()) return false;
  data::Override83Filter filter;
  filter.firstPeriod = firstPeriod;
  return db_.Overrides83().ReadOverrides83(out, filter, {});
}

std::vector<OverrideTransaction> ZeltOverrideReportSource::ListOverridesNewestFirst(
    int firstPeriod, const std::vector<std::string>* itemKeys) {
  std::vector<OverrideTransaction> transactions;
  if (!Connected()) return transactions;
  data::SqlCondition condition;
  if (itemKeys != nullptr) {
    std::vector<std::string> columnKeys;
    if (!data::CollectItemLevelKeys(doc_.ProjectSettings().AttributeMaps, *itemKeys, GetLevelCount(doc_),
                                    columnKeys))
      return transactions;
    condition = data::ZeltOverrides83::BuildLevelFilter(columnKeys, "i.");
  }
  data::Override83Filter filter;
  filter.firstPeriod = firstPeriod;
  data::Override83Read read;
  std::vector<data::OverrideHistoryEntry> history;
  if (!db_.Overrides83().ReadOverrides83(read, filter, condition) ||
      !db_.Overrides83().ListOverrideHistory(read, history))
    return transactions;
  transactions.reserve(history.size());
  for (data::OverrideHistoryEntry& entry : history)
    transactions.push_back({std::move(entry.keys), std::move(entry.record)});
  return transactions;
}

bool ZeltOverrideReportSource::ReadInheritedOverrides(std::map<int, data::InheritedOverridesByPeriod>& out) {
  out.clear();
  return Connected() && db_.Overrides83().LoadInheritedOverrides(out);
}

std::vector<data::RoadmapStep> ZeltOverrideReportSource::ListRoadmap() {
  std::vector<data::RoadmapStep> steps;
  if (Connected()) db_.Roadmap().ListRoadmap(steps, false, false);
  return steps;
}

std::vector<int> ZeltOverrideReportSource::ListStepItems(int stepId) {
  std::vector<int> items;
  if (Connected()) db_.Roadmap().ListStepItemIds(stepId, items);
  return items;
}

int ZeltOverrideReportSource::FindItemIndex(int itemId) {
  if (!Connected()) return -1;
  db_.ItemRows().EnsureItemIndexMap();
  return db_.ItemRows().FindItemIndex(itemId, true);
}

std::vector<std::string> ZeltOverrideReportSource::ReadItemKeys(int itemId) {
  std::vector<std::string> keys;
  if (Connected() && !db_.ItemRows().ReadItemRow(itemId, keys)) keys.clear();
  return keys;
}

std::vector<data::OverrideEntry> ZeltOverrideReportSource::ReadStepItemOverrides(int itemId, int stepId) {
  std::vector<data::OverrideEntry> entries;
  if (Connected()) db_.OverrideReads().ReadItemStepOverrides(itemId, stepId, entries);
  return entries;
}

std::string ZeltOverrideReportSource::HierarchyText(int hierarchyId) {
  std::string text;
  std::vector<int> columns;
  if (!Connected() || !db_.ProjectRows().ReadHierarchyColumns(hierarchyId, columns)) return text;
  for (const int column : columns) text += (text.empty() ? "" : "-") + std::to_string(column + 1);
  return text;
}

std::string ZeltOverrideReportSource::UnitsName(int unitsId) {
  return Connected() ? db_.ProjectRows().GetUnitsName(unitsId) : std::string();
}

std::string ZeltOverrideReportSource::DatabaseFileName() { return db_.GetDatabaseFileName(); }

std::string ZeltOverrideReportSource::ProjectTitle(int projectId) {
  return Connected() ? db_.ProjectRows().GetProjectTitle(projectId) : std::string();
}

} // namespace vantrel
