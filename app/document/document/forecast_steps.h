// The steps the forecast pipeline (RunForecast) asks of the main item
// hierarchy and of the project database, behind one seam.
//
// The pipeline itself only decides: which items, which mode, which order, what happens on
// failure. Every call it makes on the items or the database goes through ForecastSteps, so
// the order of the reconcile and copy calls can be checked with a recording fake, and the
// real implementation (HierarchyForecastSteps) stays a thin adapter over CItemHierarchy.
// A document without an item hierarchy (a new, empty project) runs the pipeline over
// EmptyProjectForecastSteps, to its end with empty sets.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/core/items/item_queries.h"

namespace vantrel {

// Item scope "all items".
inline constexpr int kScopeAllItems = 2;

class ForecastSteps {
 public:
  virtual ~ForecastSteps() = default;

  // --- Item sets -------------------------------------------------------------------------
  // The forecastable items whose needs-forecast flag is set, in item order.
  virtual std::vector<int> CollectPendingItems() const = 0;
  // Adds the item, its ancestors and, below the nearest of them that holds overrides, every
  // item of that group.
  virtual void AddAffectedItems(int index, std::set<int>& set) const = 0;
  // Needs-forecast and forecast-changed set, forecast series emptied.
  virtual void MarkItemsForForecast(const std::vector<int>& items) = 0;
  virtual std::set<int> CollectItemsInScope(int scope) const = 0;
  virtual std::set<int> CollectForecastableItems() const = 0;
  virtual std::set<int> CollectForecastChangedItems() const = 0;
  // Bulk: every forecastable item; otherwise the pending ones (an item with the second
  // dead-item flag only counting with SkipDeadSKUs on).
  virtual int CountItemsToForecast(bool bulk, bool skipDeadSkus) const = 0;

  // --- Forecasting -----------------------------------------------------------------------
  virtual bool AnyEndItemCorrectsOutliers() const = 0;
  virtual void PrepareForecastSeries(int mode) = 0;
  virtual void SaveInheritedOverrides() = 0;
  // One pass over the items; true when every item ran (not cancelled, not failed).
  virtual bool ForecastItems(int mode, bool groups, bool endItems) = 0;
  // Between the two passes: group histories rebuilt from the end items up to the period.
  virtual void RebuildGroupHistories(int lastHistoryPeriod) = 0;
  // After a failed run: every forecastable item needs a forecast again (series emptied,
  // fit start 0).
  virtual void MarkAllForecastable() = 0;
  // Items the last run forecast, and those whose driver reported a failure.
  virtual int CountForecastItems() const = 0;
  virtual int CountFailedItems() const = 0;

  // --- Reconciliation and series copies --------------------------------------------------
  virtual void ReconcileStatForecasts(const std::set<int>& items) = 0;
  // Copies series `from` into `to` for the items that have a forecast, at the periods where
  // `from` has a value; empty items: every item and period.
  virtual void CopySeries(const std::set<int>& items, const std::set<int>& periods, int from, int to) = 0;
  virtual void ComputeIntegerForecasts(bool statistical) = 0;
  virtual void ComputeAllIntegerForecasts() = 0;
  // The number of baseline assignments restored.
  virtual int RestoreBaselineAssignments() = 0;
  virtual void RestoreInheritedOverrides(const std::set<int>& items) = 0;
  virtual void ReconcileOverrides(const std::set<int>& items, const std::set<int>& periods) = 0;
  virtual void ReconcileAllOverrides() = 0;
  virtual void ResetReconcileSnapshot() = 0;
  virtual int CountCalcRowBaselineItems() const = 0;
  virtual void ApplyTimeFences() = 0;
  virtual void FreezeTimeFencePeriods() = 0;
  virtual void LoadArchivedForecasts() = 0;
  virtual void ClearArchivedForecasts() = 0;
  virtual void AuditLevelTotals(const std::string& label, int series) = 0;
  virtual void SetNeedsRecalculation(const std::vector<int>& items) = 0;
  // Some main item still carries its pending-recalculation mark.
  virtual bool HasPendingRecalculation() const = 0;
  // The main hierarchy's in-place override map.
  virtual bool HasInPlaceOverrideMap() const = 0;
  virtual void ClearInPlaceOverrideMap() = 0;

  // --- Project database ------------------------------------------------------------------
  virtual int CountIPOverrides() = 0;
  // Rows of the project database's override table (the archived overrides).
  virtual int CountArchivedOverrides() = 0;
  virtual int CountOriginOverrides(int origin) = 0;
  // False when the move failed: the rows stay in place.
  [[nodiscard]] virtual bool CommitIPOverrides() = 0;
  virtual bool HasIPOverrides() = 0;
  // The project's in-place overrides of the periods before `period` (-1: every one of them).
  // The project's in-process rows before the period (every one with -1): the number deleted,
  // -1 when the database refused (nothing is deleted).
  [[nodiscard]] virtual int DeleteProjectIPOverrides(int period) = 0;
  // Every in-place override row of the project's items; false when the database refused (the
  // rows stay).
  [[nodiscard]] virtual bool DeleteItemIPOverrides() = 0;
  // deleteRows false: the origin's archived override rows get status 3 instead. The writes
  // below are false when the connected database did not do them (true without a database).
  [[nodiscard]] virtual bool DeleteOriginOverrides(int origin, bool deleteRows) = 0;
  virtual bool IsExportStepOpen() const = 0;
  [[nodiscard]] virtual bool AddExport(int origin, const std::string& text) = 0;
  [[nodiscard]] virtual bool AddRoadmapStep(int kind) = 0;
  virtual bool IsLastStepCurrent() = 0;
  [[nodiscard]] virtual bool ExportExternalTypes() = 0;
  [[nodiscard]] virtual bool ExportProjectOverrides() = 0;
  virtual void LoadArchivedCalcRowValues() = 0;
  virtual void SyncIPOverrideValues() = 0;
  virtual bool ReloadedOverridesMarked() const = 0;
  virtual void MarkReloadedOverrides() = 0;
  [[nodiscard]] virtual bool CreateMonthlyMappingTable(int days) = 0;
  // The archived forecasts, statistics and overrides of the origins before the cutoff.
  // The archived origins before the cut go: the rows deleted, -1 when the database refused.
  [[nodiscard]] virtual int PurgeExpiredOrigins(int cutoffOrigin) = 0;
  // Record mode: the override records read into the items; the number set.
  virtual int LoadOverrideRecords() = 0;
};

// The steps of a document without an item hierarchy.
class EmptyProjectForecastSteps final : public ForecastSteps {
 public:
  // No items and no database: nothing to collect, forecast, reconcile or store; every run succeeds.
  std::vector<int> CollectPendingItems() const override { return {}; }
  void AddAffectedItems(int, std::set<int>&) const override {}
  void MarkItemsForForecast(const std::vector<int>&) override {}
  std::set<int> CollectItemsInScope(int) const override { return {}; }
  std::set<int> CollectForecastableItems() const override { return {}; }
  std::set<int> CollectForecastChangedItems() const override { return {}; }
  int CountItemsToForecast(bool, bool) const override { return 0; }
  bool AnyEndItemCorrectsOutliers() const override { return false; }
  void PrepareForecastSeries(int) override {}
  void SaveInheritedOverrides() override {}
  bool ForecastItems(int, bool, bool) override { return true; }
  void RebuildGroupHistories(int) override {}
  void MarkAllForecastable() override {}
  int CountForecastItems() const override { return 0; }
  int CountFailedItems() const override { return 0; }
  void ReconcileStatForecasts(const std::set<int>&) override {}
  void CopySeries(const std::set<int>&, const std::set<int>&, int, int) override {}
  void ComputeIntegerForecasts(bool) override {}
  void ComputeAllIntegerForecasts() override {}
  int RestoreBaselineAssignments() override { return 0; }
  void RestoreInheritedOverrides(const std::set<int>&) override {}
  void ReconcileOverrides(const std::set<int>&, const std::set<int>&) override {}
  void ReconcileAllOverrides() override {}
  void ResetReconcileSnapshot() override {}
  int CountCalcRowBaselineItems() const override { return 0; }
  void ApplyTimeFences() override {}
  void FreezeTimeFencePeriods() override {}
  void LoadArchivedForecasts() override {}
  void ClearArchivedForecasts() override {}
  void AuditLevelTotals(const std::string&, int) override {}
  void SetNeedsRecalculation(const std::vector<int>&) override {}
  bool HasPendingRecalculation() const override { return false; }
  bool HasInPlaceOverrideMap() const override { return false; }
  void ClearInPlaceOverrideMap() override {}
  int CountIPOverrides() override { return 0; }
  int CountArchivedOverrides() override { return 0; }
  int CountOriginOverrides(int) override { return 0; }
  bool CommitIPOverrides() override { return true; }
  bool HasIPOverrides() override { return false; }
  [[nodiscard]] int DeleteProjectIPOverrides(int) override { return 0; }
  [[nodiscard]] bool DeleteItemIPOverrides() override { return true; }
  [[nodiscard]] bool DeleteOriginOverrides(int, bool) override { return true; }
  bool IsExportStepOpen() const override { return false; }
  [[nodiscard]] bool AddExport(int, const std::string&) override { return true; }
  [[nodiscard]] bool AddRoadmapStep(int) override { return true; }
  bool IsLastStepCurrent() override { return false; }
  [[nodiscard]] bool ExportExternalTypes() override { return true; }
  [[nodiscard]] bool ExportProjectOverrides() override { return true; }
  void LoadArchivedCalcRowValues() override {}
  void SyncIPOverrideValues() override {}
  bool ReloadedOverridesMarked() const override { return false; }
  void MarkReloadedOverrides() override {}
  [[nodiscard]] bool CreateMonthlyMappingTable(int) override { return false; }
  [[nodiscard]] int PurgeExpiredOrigins(int) override { return 0; }
  int LoadOverrideRecords() override { return 0; }
};

} // namespace vantrel
