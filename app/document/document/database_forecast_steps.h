// The forecast pipeline's database-side steps over the project's database (ProjectDatabase):
// the override rows it keeps for the forecast, and the export record, roadmap step and upkeep
// a forecast leaves in it. Items without a project (a bare hierarchy in a test) have no
// database: the steps then store, delete and count nothing, and every write stands.
#pragma once

#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/seams/forecast_steps.h"

namespace vantrel {

class DatabaseForecastSteps final : public ForecastOverrideRows, public ForecastExportRecord {
 public:
  // `items`: the main hierarchy the record-mode overrides are read into. `database` must
  // outlive the steps; null for items without a project.
  DatabaseForecastSteps(CItemHierarchy& items, ProjectDatabase* database)
      : items_(items), database_(database) {}

  int CountIPOverrides() override;
  int CountArchivedOverrides() override;
  int CountOriginOverrides(int origin) override;
  [[nodiscard]] bool CommitIPOverrides() override;
  bool HasIPOverrides() override;
  [[nodiscard]] int DeleteProjectIPOverrides(int period) override;
  [[nodiscard]] bool DeleteItemIPOverrides() override;
  [[nodiscard]] bool DeleteOriginOverrides(int origin, bool deleteRows) override;
  void SyncIPOverrideValues() override;
  bool ReloadedOverridesMarked() const override;
  void MarkReloadedOverrides() override;
  // Record mode: the project's stored override records set into the items, each replacing the
  // item's record of its period; the number set.
  int LoadOverrideRecords() override;

  // An export record is open once the database has written one for this connection.
  bool IsExportStepOpen() const override;
  // The database reports a record, step or table it could not write itself (a message
  // naming the table); the pipeline goes on with the forecast it has in memory.
  [[nodiscard]] bool AddExport(int origin, const std::string& text) override;
  [[nodiscard]] bool AddRoadmapStep(int kind) override;
  bool IsLastStepCurrent() override;
  [[nodiscard]] bool ExportExternalTypes() override;
  [[nodiscard]] bool ExportProjectOverrides() override;
  void LoadArchivedCalcRowValues() override;
  [[nodiscard]] bool CreateMonthlyMappingTable(int days) override;
  [[nodiscard]] int PurgeExpiredOrigins(int cutoffOrigin) override;

 private:
  bool Connected() const { return database_ != nullptr && database_->Connection().IsConnected(); }

  CItemHierarchy& items_;
  ProjectDatabase* database_;
};

} // namespace vantrel
