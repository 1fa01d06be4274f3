// Another project's archive opened to browse its override sets and load some into the open
// project. It is only read: the current project, hierarchy and units are looked up there and
// never added, and no table is made in it. It holds none of this project's in-process rows
// or records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/document/document/seams/override_report_source.h"

namespace vantrel::platform {
class OdbcConnection;
}
namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CScriptDoc;
class ProjectDatabase;
class ZeltOverrideReportSource;

class ForeignOverrideSets final : public OverrideReportSource {
 public:
  // Null when the database does not open or holds no roadmap (the export, roadmap and
  // override tables). The project's database is borrowed for its document.
  static std::unique_ptr<ForeignOverrideSets> Open(const CScriptDoc& doc, ProjectDatabase& database,
                                                   data::CZeltDb& project, const std::string& connectString);
  ~ForeignOverrideSets() override;

  // The ids that name the project, its level order and its units in the browsed archive; 0
  // where the archive has none.
  int EnsureProjectId() override;
  int CurrentHierarchyId() override;
  int CurrentUnitsId() override;
  // Another archive holds none of this project's own rows: nothing is read.
  bool ReadOverrideRows(data::OverrideEntryMap& rows) override;
  std::vector<data::OverrideEntry> ReadItemOverrideRows(int index) override;
  bool ReadOverrideRecords(data::Override83Read& out, int firstPeriod) override;
  std::vector<OverrideTransaction> ListOverridesNewestFirst(
      int firstPeriod, const std::vector<std::string>* itemKeys) override;
  bool ReadInheritedOverrides(std::map<int, data::InheritedOverridesByPeriod>& out) override;
  std::vector<data::RoadmapStep> ListRoadmap() override;
  std::vector<int> ListStepItems(int stepId) override;
  // Its item rows name no item of this project by id: -1.
  int FindItemIndex(int itemId) override;
  std::vector<std::string> ReadItemKeys(int itemId) override;
  std::vector<data::OverrideEntry> ReadStepItemOverrides(int itemId, int stepId) override;
  std::string HierarchyText(int hierarchyId) override;
  std::string UnitsName(int unitsId) override;
  std::string ProjectTitle(int projectId) override;
  std::string DatabaseFileName() override;
  bool IsOwnArchive() const override { return false; }

 private:
  ForeignOverrideSets(const CScriptDoc& doc, ProjectDatabase& database, data::CZeltDb& project,
                      std::unique_ptr<platform::OdbcConnection> connection);
  bool Has(int tableId);

  std::unique_ptr<platform::OdbcConnection> connection_;
  std::unique_ptr<data::CZeltDb> archive_;
  std::unique_ptr<ZeltOverrideReportSource> reads_;
};

} // namespace vantrel
