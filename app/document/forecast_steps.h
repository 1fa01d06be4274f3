// The steps the forecast pipeline (CScriptDoc::RunForecast) asks of the main item
// hierarchy and of the project database, behind one seam.
//
// The pipeline itself only decides: which items, which mode, which order, what happens on
// failure. Every call it makes on the items or the database goes through ForecastSteps, so
// the order of the reconcile and copy calls can be checked with a recording fake, and the
// real implementation (HierarchyForecastSteps) stays a thin adapter over CItemHierarchy.
// Every operation does nothing by default: a document without items or database (a new,
// empty project) runs the pipeline to its end with empty sets.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"

namespace vantrel {

// Item scope "all items".
inline constexpr int kScopeAllItems = 2;

class ForecastSteps {
 public:
  virtual ~ForecastSteps() = default;

  // --- Item sets -------------------------------------------------------------------------
  // The forecastable items whose needs-forecast flag is set, in item order.
  virtual std::vector<int> CollectPendingItems() const { return {}; }
  // Adds the item, its ancestors and, below the nearest of them that holds overrides, every
  // item of that group.
  virtual void AddAffectedItems(int /*index*/, std::set<int>& /*set*/) const {}
  // Needs-forecast and forecast-changed set, forecast series emptied.
  virtual void MarkItemsForForecast(const std::vector<int>& /*items*/) {}
  virtual std::set<int> CollectItemsInScope(int /*scope*/) const { return {}; }
  virtual std::set<int> CollectForecastableItems() const { return {}; }
  virtual std::set<int> CollectForecastChangedItems() const { return {}; }
  // Bulk: every forecastable item; otherwise the pending ones (an item with the second
  // dead-item flag only counting with SkipDeadSKUs on).
  virtual int CountItemsToForecast(bool /*bulk*/, bool /*skipDeadSkus*/) const { return 0; }

  // --- Forecasting -----------------------------------------------------------------------
  virtual bool AnyEndItemCorrectsOutliers() const { return false; }
  virtual void PrepareForecastSeries(int /*mode*/) {}
  virtual void SaveInheritedOverrides() {}
  // One pass over the items; true when every item ran (not cancelled, not failed).
  virtual bool ForecastItems(int /*mode*/, bool /*groups*/, bool /*endItems*/) { return true; }
  // Between the two passes: group histories rebuilt from the end items up to the period.
  virtual void RebuildGroupHistories(int /*lastHistoryPeriod*/) {}
  // After a failed run: every forecastable item needs a forecast again (series emptied,
  // fit start 0).
  virtual void MarkAllForecastable() {}
  // Items the last run forecast, and those whose driver reported a failure.
  virtual int CountForecastItems() const { return 0; }
  virtual int CountFailedItems() const { return 0; }

  // --- Reconciliation and series copies --------------------------------------------------
  virtual void ReconcileStatForecasts(const std::set<int>& /*items*/) {}
  // Copies series `from` into `to` for the items that have a forecast, at the periods where
  // `from` has a value; empty items: every item and period.
  virtual void CopySeries(const std::set<int>& /*items*/, const std::set<int>& /*periods*/, int /*from*/,
                          int /*to*/) {}
  virtual void ComputeIntegerForecasts(bool /*statistical*/) {}
  virtual void ComputeAllIntegerForecasts() {}
  // The number of baseline assignments restored.
  virtual int RestoreBaselineAssignments() { return 0; }
  virtual void RestoreInheritedOverrides(const std::set<int>& /*items*/) {}
  virtual void ReconcileOverrides(const std::set<int>& /*items*/, const std::set<int>& /*periods*/) {}
  virtual void ReconcileAllOverrides() {}
  virtual void ResetReconcileSnapshot() {}
  virtual int CountCalcRowBaselineItems() const { return 0; }
  virtual void ApplyTimeFences() {}
  virtual void FreezeTimeFencePeriods() {}
  virtual void LoadArchivedForecasts() {}
  virtual void ClearArchivedForecasts() {}
  virtual void AuditLevelTotals(const std::string& /*label*/, int /*series*/) {}
  virtual void SetNeedsRecalculation(const std::vector<int>& /*items*/) {}
  // Some main item still carries its pending-recalculation mark.
  virtual bool HasPendingRecalculation() const { return false; }
  // The main hierarchy's in-place override map.
  virtual bool HasInPlaceOverrideMap() const { return false; }
  virtual void ClearInPlaceOverrideMap() {}

  // --- Project database ------------------------------------------------------------------
  virtual int CountIPOverrides() { return 0; }
  // Rows of the project database's override table (the archived overrides).
  virtual int CountArchivedOverrides() { return 0; }
  virtual int CountOriginOverrides(int /*origin*/) { return 0; }
  virtual void CommitIPOverrides() {}
  virtual bool HasIPOverrides() { return false; }
  // From the period on (-1: every in-place override of the project).
  virtual void DeleteProjectIPOverrides(int /*period*/) {}
  virtual void DeleteItemIPOverrides() {}
  // deleteRows false: the origin's archived override rows get status 3 instead.
  virtual void DeleteOriginOverrides(int /*origin*/, bool /*deleteRows*/) {}
  virtual bool IsExportStepOpen() const { return false; }
  virtual void AddExport(int /*origin*/, const std::string& /*text*/) {}
  virtual void AddRoadmapStep(int /*kind*/) {}
  virtual bool IsLastStepCurrent() { return false; }
  virtual void ExportExternalTypes() {}
  virtual void ExportProjectOverrides() {}
  virtual void LoadArchivedCalcRowValues() {}
  virtual void SyncIPOverrideValues() {}
  virtual bool ReloadedOverridesMarked() const { return false; }
  virtual void MarkReloadedOverrides() {}
  virtual bool CreateMonthlyMappingTable(int /*days*/) { return false; }
  virtual void PurgeExpiredOrigins() {}
  // Record mode: the override records read into the items; the number set.
  virtual int LoadOverrideRecords() { return 0; }
};

} // namespace vantrel
