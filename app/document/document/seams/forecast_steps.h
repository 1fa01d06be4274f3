// The steps the forecast pipeline (RunForecast) asks of the main item hierarchy and of the
// project database, one seam per kind of work: the items a run takes and the passes that
// forecast them, what follows over the hierarchy (reconciling, series copies, baselines,
// integer forecasts, time fences, archived forecasts), the override rows the database keeps,
// and the export record and upkeep a forecast leaves in the database.
//
// The pipeline itself only decides: which items, which mode, which order, what happens on
// failure. Every call it makes on the items or the database goes through these seams, so
// the order of the reconcile and copy calls can be checked with a recording fake, and the
// real implementations (HierarchyForecastSteps over CItemHierarchy, DatabaseForecastSteps over
// the project database) stay thin adapters. `ForecastSteps` hands the four out together; a
// run or a test installs them as one (document_pipeline.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item_queries.h"

namespace vantrel {

// Item scope "all items".
inline constexpr int kScopeAllItems = 2;

// The items a forecast run takes, and the passes that forecast them.
class ForecastItemSteps {
 public:
  virtual ~ForecastItemSteps() = default;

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
};

// What follows a forecast over the hierarchy: the statistical forecasts and overrides
// reconciled, the series copied down the chain baseline -> inherited -> adjusted, baselines
// restored, integer forecasts, time fences and the archived forecasts shown.
//
// The hierarchy keeps no per-item recalculation mark and no in-place override map apart
// from the items' own override rows, which it recalculates whenever asked: there is nothing
// here to mark, keep or clear of either.
class ForecastReconciliation {
 public:
  virtual ~ForecastReconciliation() = default;

  // --- Reconciliation and series copies --------------------------------------------------
  virtual void ReconcileStatForecasts(const std::set<int>& items) = 0;
  // Copies series `from` into `to` for the items that have a forecast, at the periods where
  // `from` has a value; empty items: every item and period.
  virtual void CopySeries(const std::set<int>& items, const std::set<int>& periods, int from, int to) = 0;
  // The number of baseline assignments restored.
  virtual int RestoreBaselineAssignments() = 0;
  // RestoreBaselineAssignments, then CopySeries(items, periods, baseline, inherited
  // overrides), in one step so that the restore need not write what the copy replaces.
  virtual int RestoreBaselinesIntoInherited(const std::set<int>& items, const std::set<int>& periods) = 0;
  virtual void RestoreInheritedOverrides(const std::set<int>& items) = 0;
  virtual void ReconcileOverrides(const std::set<int>& items, const std::set<int>& periods) = 0;
  virtual void ReconcileAllOverrides() = 0;
  virtual void ResetReconcileSnapshot() = 0;
  virtual int CountCalcRowBaselineItems() const = 0;
  // The main items' level totals of the series written to the log (debug mode).
  virtual void AuditLevelTotals(const std::string& label, int series) = 0;

  // --- Integer forecasts -----------------------------------------------------------------
  virtual void ComputeIntegerForecasts(bool statistical) = 0;
  virtual void ComputeAllIntegerForecasts() = 0;

  // --- Time fences -----------------------------------------------------------------------
  // Every forecastable item's adjusted forecast takes its frozen values inside its time fence.
  virtual void ApplyTimeFences() = 0;
  // Every forecastable item's time-fenced forecast periods without a frozen value get one.
  virtual void FreezeTimeFencePeriods() = 0;

  // --- Archived forecasts ----------------------------------------------------------------
  virtual void LoadArchivedForecasts() = 0;
  virtual void ClearArchivedForecasts() = 0;
};

// The override rows the project database keeps for the forecast: the in-place rows, the
// committed (archived) ones of each origin, and the records of record mode.
class ForecastOverrideRows {
 public:
  virtual ~ForecastOverrideRows() = default;

  virtual int CountIPOverrides() = 0;
  // Rows of the project database's override table (the archived overrides).
  virtual int CountArchivedOverrides() = 0;
  virtual int CountOriginOverrides(int origin) = 0;
  // False when the move failed: the rows stay in place.
  [[nodiscard]] virtual bool CommitIPOverrides() = 0;
  virtual bool HasIPOverrides() = 0;
  // The project's in-process rows before the period (every one with -1): the number deleted,
  // -1 when the database refused (nothing is deleted).
  [[nodiscard]] virtual int DeleteProjectIPOverrides(int period) = 0;
  // Every in-place override row of the project's items; false when the database refused (the
  // rows stay).
  [[nodiscard]] virtual bool DeleteItemIPOverrides() = 0;
  // deleteRows false: the origin's archived override rows get status 3 instead. False when
  // the connected database did not do it (true without a database).
  [[nodiscard]] virtual bool DeleteOriginOverrides(int origin, bool deleteRows) = 0;
  virtual void SyncIPOverrideValues() = 0;
  virtual bool ReloadedOverridesMarked() const = 0;
  virtual void MarkReloadedOverrides() = 0;
  // Record mode: the override records read into the items; the number set.
  virtual int LoadOverrideRecords() = 0;
};

// The export record and roadmap step a forecast leaves in the project database, and the
// database's upkeep after it. The writes are false when the connected database did not do
// them (true without a database).
class ForecastExportRecord {
 public:
  virtual ~ForecastExportRecord() = default;

  virtual bool IsExportStepOpen() const = 0;
  [[nodiscard]] virtual bool AddExport(int origin, const std::string& text) = 0;
  [[nodiscard]] virtual bool AddRoadmapStep(int kind) = 0;
  virtual bool IsLastStepCurrent() = 0;
  [[nodiscard]] virtual bool ExportExternalTypes() = 0;
  [[nodiscard]] virtual bool ExportProjectOverrides() = 0;
  // The item-specific entries of calculated rows the project stored at its latest origin
  // with entries, copied into the items.
  virtual void LoadArchivedCalcRowValues() = 0;
  // The project database's weekly, two-weekly or three-weekly date map of the day count.
  [[nodiscard]] virtual bool CreateMonthlyMappingTable(int days) = 0;
  // The archived forecasts, statistics and overrides of the origins before the cutoff go:
  // the rows deleted, -1 when the database refused.
  [[nodiscard]] virtual int PurgeExpiredOrigins(int cutoffOrigin) = 0;
};

// The four seams of the forecast pipeline, handed out together. Each is required: the
// constructor refuses a missing one with std::invalid_argument naming it.
class ForecastSteps {
 public:
  ForecastSteps(std::shared_ptr<ForecastItemSteps> items,
                std::shared_ptr<ForecastReconciliation> reconciliation,
                std::shared_ptr<ForecastOverrideRows> overrideRows,
                std::shared_ptr<ForecastExportRecord> exportRecord);

  ForecastItemSteps& Items() const { return *items_; }
  ForecastReconciliation& Reconciliation() const { return *reconciliation_; }
  ForecastOverrideRows& OverrideRows() const { return *overrideRows_; }
  ForecastExportRecord& ExportRecord() const { return *exportRecord_; }

 private:
  std::shared_ptr<ForecastItemSteps> items_;
  std::shared_ptr<ForecastReconciliation> reconciliation_;
  std::shared_ptr<ForecastOverrideRows> overrideRows_;
  std::shared_ptr<ForecastExportRecord> exportRecord_;
};

} // namespace vantrel
