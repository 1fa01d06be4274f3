// The Forecast command (2531) and the forecast pipeline: forecast the items, reconcile
// statistical forecasts and overrides through the hierarchy, bring baselines and integer
// forecasts up to date and prepare the project database for the next export.
//
// The pipeline is the only place that moves a project from data read (state 2) to forecast
// made (3, or 4 while in-place overrides remain). It runs on the main thread; only
// ForecastSteps::ForecastItems uses worker threads and returns after all of them ended.
#include <chrono>
#include <cstdio>
#include <string>

#include "app/core/items/stopwatch.h"
#include "app/document/document/forecast_steps.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"

namespace vantrel {
namespace {

constexpr int kProgressDialogThreshold = 11;

const char* MlOptimizationName(int mode) {
  if (mode == 0) return "Default (none)";
  if (mode == 1) return "Enabled";
  return "Original Forecast";
}

} // namespace

int CScriptDoc::GetOriginPeriodIndex() const {
  return calendar.periodsPerYear * calendar.lastYear + calendar.lastPeriod - calendar.Holdout;
}

std::set<int> CScriptDoc::GetForecastPeriodSet() const {
  std::set<int> periods;
  const int first = calendar.periodsPerYear * calendar.firstYear + calendar.firstPeriod;
  const int last = GetOriginPeriodIndex() + options.Horizon;
  for (int period = first; period <= last; ++period) periods.insert(period);
  return periods;
}

void CScriptDoc::OnDataForecast() {
  if (forecastMode == 0) forecastMode = kForecastModeBulk;
  RunForecast();
}

void CScriptDoc::AuditIfDebug(const std::string& label, int series) {
  if (IsDebugMode()) Forecasting().AuditLevelTotals(label, series);
}

bool CScriptDoc::RunForecast() {
  CStopwatch stopwatch;
  if (!CheckDatabaseConnection()) return false;
  if (RunSession().Stopped()) return false;
  ForecastSteps& steps = Forecasting();
  const int mode = forecastMode;
  const bool bulk = mode == kForecastModeBulk;
  Log(bulk ? "Starting bulk forecast" : "Starting conditional forecast");
  activeItemCacheB.clear();

  const std::set<int> periods = GetForecastPeriodSet();
  std::vector<int> pending;
  std::set<int> items;
  if (mode == kForecastModeConditional) {
    pending = steps.CollectPendingItems();
    for (const int index : pending) {
      if (!items.contains(index)) steps.AddAffectedItems(index, items);
    }
    steps.MarkItemsForForecast(pending);
  } else if (bulk) {
    items = steps.CollectItemsInScope(kScopeAllItems);
  }

  const bool twoPasses = steps.AnyEndItemCorrectsOutliers();
  BeginProgressWithString((twoPasses ? 2 : 1) * static_cast<int>(items.size()),
                          platform::kIdsPreparingForecast);
  modified = true;
  forecasting = 1;
  steps.PrepareForecastSeries(mode);
  if (!bulk) steps.SaveInheritedOverrides();
  const int toForecast = steps.CountItemsToForecast(bulk, options.SkipDeadSKUs != 0);
  progressDialogShown = RunSession().ShowsWindows() && toForecast >= kProgressDialogThreshold &&
                        options.OptimizePerformance == 0;

  bool succeeded = true;
  if (twoPasses) {
    succeeded = steps.ForecastItems(mode, false, true);
    if (succeeded) {
      steps.RebuildGroupHistories(GetOriginPeriodIndex() + calendar.Holdout);
      succeeded = steps.ForecastItems(mode, true, false);
    }
  } else {
    succeeded = steps.ForecastItems(mode, true, true);
  }
  RefreshDirtyItemLabels();
  progressDialogShown = false;
  forecasting = 0;
  if (!succeeded) RunSession().RecordFailure();
  phaseDays[kPhaseForecast] = static_cast<double>(stopwatch.ElapsedMilliseconds()) / 86'400'000.0;
  EndProgress();

  if (!succeeded) {
    steps.MarkAllForecastable();
    SetProjectState(kStateDataRead);
    return false;
  }
  memoryUsageKb = static_cast<int>(platform::GetPeakMemoryKb());
  ReconcileAfterForecast(mode, items, periods, pending);
  FinishForecast(mode, items, periods, stopwatch.ElapsedMilliseconds());
  return true;
}

void CScriptDoc::ReconcileAfterForecast(int mode, const std::set<int>& items, const std::set<int>& periods,
                                        const std::vector<int>& pending) {
  ForecastSteps& steps = Forecasting();
  const bool bulk = mode == kForecastModeBulk;
  std::set<int> reconcile;
  if (mode == kForecastModeConditional) reconcile = steps.CollectForecastChangedItems();
  if (bulk) reconcile = steps.CollectForecastableItems();
  if (!quiet) BeginProgressWithString(3 * static_cast<int>(reconcile.size()), platform::kIdsReconcilingStats);

  steps.ReconcileStatForecasts(reconcile);
  AuditIfDebug("After reconciling stats", kSeriesStatistical);
  steps.CopySeries(reconcile, periods, kSeriesStatistical, kSeriesBaseline);
  if (IsForecastRowKindInUse(1)) steps.ComputeIntegerForecasts(true);
  steps.RestoreBaselineAssignments();
  steps.CopySeries(reconcile, periods, kSeriesBaseline, kSeriesInheritedOverrides);
  if (options.OverrideMode83 == 0) steps.RestoreInheritedOverrides(reconcile);
  steps.CopySeries(reconcile, periods, kSeriesInheritedOverrides, kSeriesAdjusted);
  if (IsForecastRowKindInUse(1) || IsForecastRowKindInUse(0)) steps.ComputeAllIntegerForecasts();
  EndProgress();

  PrepareForecastExport();
  const int origin = GetOriginPeriodIndex();
  if (!archiveInitialisation && !steps.IsLastStepCurrent()) {
    steps.AddExport(origin, "Generate stat forecast");
    steps.AddRoadmapStep(1);
  }
  if (!archiveRowsInUse.empty()) {
    steps.LoadArchivedForecasts();
  } else {
    steps.ClearArchivedForecasts();
  }
  const int restoreAct = options.BatchJob.RestoreOverridesAct;
  if (RunSession().FollowsJobOptions() && restoreAct != 1 && restoreAct != 3) {
    steps.DeleteProjectIPOverrides(-1);
    steps.DeleteOriginOverrides(origin, true);
    steps.ClearInPlaceOverrideMap();
  }
  ReconcileInPlaceOverrides(mode, items, periods, pending);
}

void CScriptDoc::PrepareForecastExport() {
  ForecastSteps& steps = Forecasting();
  ProjectDatabase& database = Database();
  database.SetPending(PendingExport::Forecasts);
  database.SetPending(PendingExport::IntegerForecasts);
  const auto& rows = projectSettings;
  const bool external = !rows.Rows(kRowExternal).rows.empty();
  const bool explanatory = !rows.Rows(kRowExplanatory).rows.empty();
  const bool conversions = !rows.Rows(kRowUnits).rows.empty();
  const bool calculated = !rows.Rows(kRowCalculated).rows.empty();
  if (external) database.SetPending(PendingExport::ExternalData);
  if (explanatory) database.SetPending(PendingExport::ExplanatoryVariables);
  if (conversions) database.SetPending(PendingExport::TimeSeriesConversionFactors);
  if (external || explanatory || conversions) database.SetPending(PendingExport::ExternalTypes);
  if (calculated) database.SetPending(PendingExport::CalculatedGlobalFormulae);
  if (external || explanatory || conversions || calculated) {
    if (!steps.IsExportStepOpen()) steps.AddExport(GetOriginPeriodIndex(), "Exporting external types");
    steps.ExportExternalTypes();
  }
}

bool CScriptDoc::ReconcilesOverridesNow(bool bulk) const {
  return RunSession().ReconcilesAtOnce() || options.OverrideMode83 != 0 || options.ManualOverride == 0 ||
         (bulk && automaticRead && options.BatchJob.RestoreOverrides != 0);
}

void CScriptDoc::ReconcileInPlaceOverrides(int mode, const std::set<int>& items, const std::set<int>& periods,
                                           const std::vector<int>& pending) {
  ForecastSteps& steps = Forecasting();
  const bool bulk = mode == kForecastModeBulk;
  const int origin = GetOriginPeriodIndex();
  bool found = false;
  if (options.OverrideMode83 != 0) {
    found = steps.LoadOverrideRecords() > 0;
  } else {
    int inPlace = steps.CountIPOverrides();
    const int archived = steps.CountOriginOverrides(origin);
    if (inPlace == 0 && archived > 0) {
      steps.CommitIPOverrides();
      inPlace = steps.CountIPOverrides();
    }
    found = inPlace > 0 || archived > 0;
  }
  const bool calculatedRows = !projectSettings.Rows(kRowCalculated).rows.empty();
  const bool remain =
      options.OptimizePerformance != 0 ? steps.HasInPlaceOverrideMap() : steps.HasIPOverrides();
  steps.LoadArchivedCalcRowValues();

  if (found) {
    steps.DeleteProjectIPOverrides(origin + 1);
    if (ReconcilesOverridesNow(bulk)) {
      steps.ReconcileOverrides(items, periods);
      AuditIfDebug("After reconciling overrides.", kSeriesAdjusted);
    } else if (bulk) {
      recalculationPending = true;
    } else {
      steps.CopySeries({}, {}, kSeriesInheritedOverrides, kSeriesAdjusted);
      if (options.UseTimeFence != 0) steps.ApplyTimeFences();
      if (options.OptimizePerformance == 0) steps.SyncIPOverrideValues();
      steps.SetNeedsRecalculation(pending);
      recalculationPending = true;
    }
    if (!archiveInitialisation) {
      Database().SetPending(PendingExport::Forecasts);
      if (remain && (bulk || steps.ReloadedOverridesMarked())) {
        steps.MarkReloadedOverrides();
        if (!steps.IsExportStepOpen()) steps.AddExport(origin, "Exporting reloaded in-place overrides");
        if (options.OverrideMode83 == 0) steps.ExportProjectOverrides();
      }
    }
  } else {
    steps.DeleteItemIPOverrides();
    steps.ClearInPlaceOverrideMap();
    if (bulk) steps.DeleteOriginOverrides(origin, false);
    if (RunSession().ReconcilesAtOnce() || options.OverrideMode83 != 0 || options.ManualOverride == 0 ||
        (automaticRead && options.BatchJob.RestoreOverrides != 0)) {
      steps.ReconcileOverrides(items, periods);
    } else if (calculatedRows) {
      recalculationPending = true;
    }
  }
  AuditIfDebug("After reconciling overrides", kSeriesAdjusted);
  if (options.UseTimeFence != 0) steps.FreezeTimeFencePeriods();
  inPlaceOverridesRemain = remain;
}

void CScriptDoc::FinishForecast(int mode, const std::set<int>& items, const std::set<int>& periods,
                                std::int64_t elapsedMs) {
  ForecastSteps& steps = Forecasting();
  SetProjectState(inPlaceOverridesRemain ? kStateForecastWithInPlaceOverrides : kStateForecastMade);
  forecastMode = 0;
  if (mode == kForecastModeBulk) {
    ++ForecastCount;
    LogInt("Forecast odometer incremented to %d", ForecastCount);
  }
  if ((options.ReportWarnings != 0 || IsDebugMode()) && calendar.periodsPerYear == 12) {
    for (const int days : {7, 14, 21}) {
      if (!steps.CreateMonthlyMappingTable(days)) break;
    }
  }
  forecastChanged = true;
  if (steps.CountCalcRowBaselineItems() > 0) {
    steps.ResetReconcileSnapshot();
    steps.ReconcileAllOverrides();
  }
  AuditIfDebug("After reconciling overrides", kSeriesAdjusted);
  RestoreBaselinesAfterForecast(mode, items, periods);
  UpdateOpenViews();
  AuditIfDebug("After reconciling overrides and updating all views", kSeriesAdjusted);
  automaticRead = false;
  // Only the newest origins are kept when the project limits them (a number above 0).
  if (!archiveInitialisation && options.ArchivedOriginsToRetain > 0)
    steps.PurgeExpiredOrigins(GetOriginPeriodIndex() - options.ArchivedOriginsToRetain);
  if (!archiveInitialisation && (RunSession().ShowsWindows() || IsCollaborationProject())) ShowMessages();
  if (RunSession().ShowsWindows()) {
    memoryUsageKb = static_cast<int>(platform::GetPeakMemoryKb());
    LogText("ML Optimization mode is: %s.", MlOptimizationName(mlOptimizationMode));
    LogInt("Project forecast and reconciled in %d sec.", static_cast<int>(elapsedMs / 1000));
    if (!archiveInitialisation && elapsedMs >= 31000) Services().frame->PlayAsteriskSound();
  }
}

void CScriptDoc::RestoreBaselinesAfterForecast(int mode, const std::set<int>& items,
                                               const std::set<int>& periods) {
  ForecastSteps& steps = Forecasting();
  const int baselinesRestored = steps.RestoreBaselineAssignments();
  AuditIfDebug("After restoring baseline assignments", kSeriesBaseline);
  if (baselinesRestored < 1) return;
  const bool optimize = options.OptimizePerformance != 0;
  steps.ResetReconcileSnapshot();
  steps.ReconcileStatForecasts(optimize ? items : std::set<int>{});
  AuditIfDebug("After recalc hier after change baseline forecasts", kSeriesAdjusted);
  const bool reconcileNow =
      RunSession().ReconcilesAtOnce() || options.OverrideMode83 != 0 || options.ManualOverride == 0;
  if (automaticRead || convertedOnLoad || (mode == kForecastModeBulk && reconcileNow)) {
    steps.ReconcileAllOverrides();
  } else if (mode == kForecastModeConditional && reconcileNow) {
    if (optimize) {
      steps.ReconcileOverrides(items, periods);
    } else {
      steps.ReconcileAllOverrides();
    }
  }
  AuditIfDebug("After reconciling overrides", kSeriesAdjusted);
}

void CScriptDoc::RefreshDirtyItemLabels() {
  // The navigator redraws labels from the window side; headless there is nothing to draw,
  // but the set is drained so it does not grow across runs.
  TakeDirtyItemLabels();
}

} // namespace vantrel
