// ZeltProjectRows: the project's own rows of a project database and the ids every area
// writes under: the project row with its title and script lines, the export records, the
// hierarchies and attribute labels, and the units and filters; and the statement parts
// that keep a statement to the project's export records.
//
// Every id is one more than the greatest in its table. The project row and the current
// export record are kept by the CZeltDb the gateway belongs to, so every gateway sees them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/rows/project_update_record.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;
class ZeltDbDocument;
class ZeltProjectDocument;

class ZeltProjectRows {
 public:
  explicit ZeltProjectRows(CZeltDb& db);
  ZeltProjectRows(const ZeltProjectRows&) = delete;
  ZeltProjectRows& operator=(const ZeltProjectRows&) = delete;

  // ---- export records and the project row ----
  [[nodiscard]] bool AddExport(int absPeriodOrig, std::string_view comment, bool commit);
  [[nodiscard]] bool UpdateProjectInfo(bool force);
  [[nodiscard]] bool WriteProjectInfo();
  int GetProjectId();
  // 0 when there is no such project row, -1 when ZELT_Projects cannot be created or verified.
  static int FindProjectId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                           int projectDocId);
  static int FindDocumentProjectId(const ZeltDbDocument* document, platform::OdbcConnection& connection);
  int CreateProjectRow();
  bool ProjectDocIdExists(int projectDocId);
  std::string GetProjectTitle(int projectId);
  // The time stamp of the project's first export record (when the project came into the
  // database); invalid without one.
  platform::OleDate GetProjectLastUpdated();
  // The project's export records (author and time stamp) in the order they were written;
  // empty without any.
  std::vector<ProjectUpdateRecord> ReadUpdateRecords();

  // ---- hierarchies, attribute labels, units and filters ----
  std::vector<int> GetProjectBaseColumns() const;
  int GetHierarchyId();
  int GetDefaultHierarchyId();
  // Whether the project's latest export record (the highest ExportId of its project row) was
  // made in the hierarchy the project shows now; false without an export record.
  bool IsLastExportInCurrentHierarchy();
  int FindHierarchyId(const std::vector<int>& columns);
  int CreateHierarchy(const std::vector<int>& columns);
  bool ReadHierarchyColumns(int hierarchyId, std::vector<int>& columns);
  bool ReadHierarchyLabels(int hierarchyId, std::vector<std::string>& labels);
  [[nodiscard]] bool WriteAttributeLabels();
  std::string GetUnitsName(int unitsId);
  static int FindOrCreateUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                 std::string_view description, bool create);
  static int GetUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection, int unitsIndex);
  int FindOrCreateFilterId(std::string_view description);
  int GetArchivePeriodsPerYear();

  // ---- the document's origin and units ----
  // The document's forecast origin, and the units id and name of its units in force.
  int CurrentOrigin() const;
  int CurrentUnitsId();
  std::string CurrentUnitsName() const;

  // ---- statement parts over the project's export records ----
  // "ExportId IN (<the project's export records>)".
  std::string ProjectExportList();
  // "WHERE ExportId IN (<the project's export records>) ".
  std::string ProjectExportCondition();
  // The same for the records of one origin.
  std::string OriginCondition(int origin);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
};

} // namespace vantrel::data
