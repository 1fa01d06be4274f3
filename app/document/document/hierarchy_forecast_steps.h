// The forecast pipeline's item-side steps over a real main item hierarchy (CItemHierarchy):
// the items a run takes, the passes that forecast them and what follows over the hierarchy.
// The database-side steps are DatabaseForecastSteps; MakeHierarchyForecastSteps hands both out
// as the pipeline's four seams.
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
#include "app/document/document/database_forecast_steps.h"
#include "app/document/document/seams/forecast_steps.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel {

// The item driver's result for a run that did not succeed.
inline constexpr int kItemForecastFailed = 1;

class HierarchyForecastSteps final : public ForecastItemSteps, public ForecastReconciliation {
 public:
  // Called on the calling thread while the items are forecast (see CItemHierarchy::ForecastItems).
  using Pump = std::function<void(const std::string&)>;
  // `forecaster` empty: each item's own driver. `progress` may be null.
  explicit HierarchyForecastSteps(CItemHierarchy& items, ItemForecaster forecaster = {},
                                  platform::ProgressSink* progress = nullptr, Pump pump = {})
      : items_(items), forecaster_(std::move(forecaster)), progress_(progress), pump_(std::move(pump)) {}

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
  int RestoreBaselinesIntoInherited(const std::set<int>& items, const std::set<int>& periods) override {
    return items_.RebuildBaselinesIntoInherited(items, periods);
  }
  int CountCalcRowBaselineItems() const override;

  // Every forecastable item's adjusted forecast takes its frozen values inside its time fence.
  void ApplyTimeFences() override;
  // Every forecastable item's time-fenced forecast periods without a frozen value get one.
  void FreezeTimeFencePeriods() override;

 private:
  CItemHierarchy& items_;
  ItemForecaster forecaster_;
  platform::ProgressSink* progress_;
  Pump pump_;
  CItemHierarchy::SavedInheritedOverrides savedInherited_;
  std::atomic<int> forecastCount_{0};
  std::atomic<int> failedCount_{0};
};

// The pipeline's four seams over the hierarchy and the project's database (which must outlive
// them; null for items without a project, whose database steps store, delete and count nothing).
ForecastSteps MakeHierarchyForecastSteps(CItemHierarchy& items, ItemForecaster forecaster = {},
                                         platform::ProgressSink* progress = nullptr,
                                         HierarchyForecastSteps::Pump pump = {},
                                         ProjectDatabase* database = nullptr);

} // namespace vantrel
