// The forecast pipeline's steps over a real main item hierarchy (CItemHierarchy) and the
// project's database (ProjectDatabase; none for a bare hierarchy). Steps the hierarchy or the
// project database of this build does not offer are written out below as doing nothing, each
// block saying why.
//
// Threads: ForecastItems runs the items on the hierarchy's worker threads; the forecaster it
// passes records each item's outcome under a mutex, so the counts are safe to read after
// the run has returned.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_forecast_run.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/document_services.h"
#include "app/document/document/forecast_steps.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel {

// The item driver's result for a run that did not succeed.
inline constexpr int kItemForecastFailed = 1;

class HierarchyForecastSteps : public ForecastSteps {
 public:
  // Called on the calling thread while the items are forecast (see CItemHierarchy::ForecastItems).
  using Pump = std::function<void(const std::string&)>;
  // `forecaster` empty: each item's own driver. `progress` may be null. `database`: the
  // project's database, which must outlive the steps; null for items without a project,
  // whose database steps then store, delete and count nothing.
  HierarchyForecastSteps(CItemHierarchy& items, ItemForecaster forecaster = {},
                         platform::ProgressSink* progress = nullptr, Pump pump = {},
                         ProjectDatabase* database = nullptr)
      : items_(items),
        forecaster_(std::move(forecaster)),
        progress_(progress),
        pump_(std::move(pump)),
        database_(database) {}

  std::vector<int> CollectPendingItems() const override;
  void AddAffectedItems(int index, std::set<int>& set) const override;
  void MarkItemsForForecast(const std::vector<int>& items) override;
  std::set<int> CollectItemsInScope(int scope) const override;
  std::set<int> CollectForecastableItems() const override;
  std::set<int> CollectForecastChangedItems() const override;
  int CountItemsToForecast(bool bulk, bool skipDeadSkus) const override;
  bool AnyEndItemCorrectsOutliers() const override;
  void PrepareForecastSeries(int mode) override { items_.PrepareForecastSeries(mode); }
  void SaveInheritedOverrides() override { savedInherited_ = items_.SaveInheritedOverrides(); }
  bool ForecastItems(int mode, bool groups, bool endItems) override;
  void RebuildGroupHistories(int lastHistoryPeriod) override;
  void MarkAllForecastable() override;
  int CountForecastItems() const override { return forecastCount_.load(); }
  int CountFailedItems() const override { return failedCount_.load(); }
  void ReconcileStatForecasts(const std::set<int>& items) override { items_.ReconcileStatForecasts(items); }
  void CopySeries(const std::set<int>& items, const std::set<int>& periods, int from, int to) override;
  void ComputeIntegerForecasts(bool statistical) override { items_.BuildAllRoundedForecasts(statistical); }
  void ComputeAllIntegerForecasts() override;
  void RestoreInheritedOverrides(const std::set<int>& items) override;
  void ReconcileOverrides(const std::set<int>& items, const std::set<int>& periods) override;
  void ReconcileAllOverrides() override { items_.ReconcileAllOverrides(); }
  void ResetReconcileSnapshot() override { items_.ResetReconcileSnapshot(); }
  void LoadArchivedForecasts() override { items_.LoadArchivedForecasts(); }
  void ClearArchivedForecasts() override { items_.ClearArchivedForecasts(); }
  void AuditLevelTotals(const std::string& label, int series) override {
    items_.AuditLevelTotals(label, series);
  }
  // Baseline sources applied to the active end items again; the number applied.
  int RestoreBaselineAssignments() override { return items_.RebuildAllBaselines(); }
  int CountCalcRowBaselineItems() const override;

  // Every forecastable item's adjusted forecast takes its frozen values inside its time fence.
  void ApplyTimeFences() override;
  // Every forecastable item's time-fenced forecast periods without a frozen value get one.
  void FreezeTimeFencePeriods() override;

  // The hierarchy keeps no per-item recalculation mark and no in-place override map: its
  // override rows are recalculated from the items whenever asked, so there is nothing to
  // mark, keep or clear.
  void SetNeedsRecalculation(const std::vector<int>&) override {}
  bool HasPendingRecalculation() const override { return false; }
  bool HasInPlaceOverrideMap() const override { return false; }
  void ClearInPlaceOverrideMap() override {}

  // Project database steps over the project's database.
  int CountIPOverrides() override;
  int CountArchivedOverrides() override;
  int CountOriginOverrides(int origin) override;
  [[nodiscard]] bool CommitIPOverrides() override;
  bool HasIPOverrides() override;
  [[nodiscard]] int DeleteProjectIPOverrides(int period) override;
  [[nodiscard]] bool DeleteItemIPOverrides() override;
  [[nodiscard]] bool DeleteOriginOverrides(int origin, bool deleteRows) override;
  void SyncIPOverrideValues() override;
  [[nodiscard]] int PurgeExpiredOrigins(int cutoffOrigin) override;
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
  bool ReloadedOverridesMarked() const override;
  void MarkReloadedOverrides() override;

  // The item-specific entries of calculated rows the project stored at its latest origin
  // with entries, copied into the items.
  void LoadArchivedCalcRowValues() override;
  // The project database's weekly, two-weekly or three-weekly date map of the day count.
  [[nodiscard]] bool CreateMonthlyMappingTable(int days) override;

 private:
  CItemHierarchy& items_;
  ItemForecaster forecaster_;
  platform::ProgressSink* progress_;
  Pump pump_;
  ProjectDatabase* database_;
  bool Connected() const { return database_ != nullptr && database_->Connection().IsConnected(); }
  CItemHierarchy::SavedInheritedOverrides savedInherited_;
  std::atomic<int> forecastCount_{0};
  std::atomic<int> failedCount_{0};
};

} // namespace vantrel
