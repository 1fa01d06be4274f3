// The override entry cache's and the override reports' reads over the document's CZeltDb.
// Nothing is read while the database is not connected.
#pragma once

#include "app/document/document/seams/override_report_source.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
class ProjectDatabase;

class ZeltOverrideReportSource final : public OverrideReportSource {
 public:
  // All three must outlive this object.
  ZeltOverrideReportSource(const CScriptDoc& doc, ProjectDatabase& database, data::CZeltDb& db)
      : doc_(doc), database_(database), db_(db) {}

  int EnsureProjectId() override;
  int CurrentHierarchyId() override;
  int CurrentUnitsId() override;
  bool ReadOverrideRows(data::OverrideEntryMap& rows) override;
  std::vector<data::OverrideEntry> ReadItemOverrideRows(int index) override;
  bool ReadOverrideRecords(data::Override83Read& out, int firstPeriod) override;
  std::vector<OverrideTransaction> ListOverridesNewestFirst(
      int firstPeriod, const std::vector<std::string>* itemKeys) override;
  bool ReadInheritedOverrides(std::map<int, data::InheritedOverridesByPeriod>& out) override;
  std::vector<data::RoadmapStep> ListRoadmap() override;
  std::vector<int> ListStepItems(int stepId) override;
  int FindItemIndex(int itemId) override;
  std::vector<std::string> ReadItemKeys(int itemId) override;
  std::vector<data::OverrideEntry> ReadStepItemOverrides(int itemId, int stepId) override;
  std::string HierarchyText(int hierarchyId) override;
  std::string UnitsName(int unitsId) override;
  std::string ProjectTitle(int projectId) override;
  std::string DatabaseFileName() override;
  bool IsOwnArchive() const override { return true; }

 private:
  bool Connected() const;

  const CScriptDoc& doc_;
  ProjectDatabase& database_;
  data::CZeltDb& db_;
};

} // namespace vantrel
