// The Forecast command (2531) and the forecast pipeline: forecast the items, reconcile
// statistical forecasts and overrides through the hierarchy, bring baselines and integer
// forecasts up to date and prepare the project database for the next export.
//
// The pipeline is the only place that moves a project from data read (state 2) to forecast
// made (3, or 4 while in-place overrides remain). It runs on the main thread; only
// ForecastSteps::ForecastItems uses worker threads and returns after all of them ended.
#include "app/document/forecast/forecast_pipeline.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/core/items/stopwatch.h"
#include "app/document/database/archive_commands.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"

namespace vantrel {
namespace {

constexpr int kProgressDialogThreshold = 11;
// The settings' machine-learning optimisation mode the forecast log reports; no setting
// chooses another yet.
constexpr int kMlOptimizationMode = 0;

const char* MlOptimizationName(int mode) {
  if (mode == 0) return "Default (none)";
  if (mode == 1) return "Enabled";
  return "Original Forecast";
}

} // namespace

// The definitions further down omit static but keep internal linkage, because these declarations
// come first.
static void AuditIfDebug(CScriptDoc& doc, const std::string& label, int series);
static void PrepareForecastExport(CScriptDoc& doc);
static bool ReconcilesOverridesNow(const CScriptDoc& doc, bool bulk);
static void ReconcileAfterForecast(CScriptDoc& doc, int mode, const std::set<int>& items,
                                   const std::set<int>& periods);
static void ReconcileInPlaceOverrides(CScriptDoc& doc, int mode, const std::set<int>& items,
                                      const std::set<int>& periods);
static void FinishForecast(CScriptDoc& doc, int mode, const std::set<int>& items,
                           const std::set<int>& periods, std::int64_t elapsedMs);
static void RestoreBaselinesAfterForecast(CScriptDoc& doc, int mode, const std::set<int>& items,
                                          const std::set<int>& periods);
static void RefreshDirtyItemLabels(CScriptDoc& doc);

// Absolute number of the last period the forecast may use as history. With 12 periods a year, last
// period 6 of 2024 and a holdout of 3, it is 12 * 2024 + 6 - 3 = 24291.
int GetOriginPeriodIndex(const CScriptDoc& doc) {
  return doc.Calendar().periodsPerYear * doc.Calendar().lastYear + doc.Calendar().lastPeriod -
         doc.Calendar().Holdout;
}

// Both ends are included: history from its first period, then the horizon counted from the origin
// and not from the end of history. With a holdout of 3 and a horizon of 12 the set reaches 9
// periods past the last historical one.
std::set<int> GetForecastPeriodSet(const CScriptDoc& doc) {
  std::set<int> periods;
  const int first = GetProjectFirstHistoryPeriod(doc);
  const int last = GetOriginPeriodIndex(doc) + doc.Options().Horizon;
  for (int period = first; period <= last; ++period) periods.insert(period);
  return periods;
}

// A request already pending keeps its mode, so a conditional run stays conditional. Only a command
// with nothing pending becomes a bulk run.
void OnDataForecast(CScriptDoc& doc) {
  if (!doc.RunState().IsForecastPending()) doc.RunState().RequestBulkForecast();
  RunForecast(doc);
}

void AuditIfDebug(CScriptDoc& doc, const std::string& label, int series) {
  if (doc.IsDebugMode()) doc.Forecasting().Reconciliation().AuditLevelTotals(label, series);
}

// Runs one forecast from start to finish: choose the items, forecast them in one or two passes,
// reconcile, then finish. The two early exits come before any state is touched, so the pending
// mode survives them. True is returned only after FinishForecast has run.
bool RunForecast(CScriptDoc& doc) {
  CStopwatch stopwatch;
  if (!CheckDatabaseConnection(doc)) return false;
  if (doc.RunSession().Stopped()) return false;
  ForecastItemSteps& run = doc.Forecasting().Items();
  const int mode = doc.RunState().PendingMode();
  const bool bulk = mode == kForecastModeBulk;
  doc.Log(bulk ? "Starting bulk forecast" : "Starting conditional forecast");
  doc.Views().ActiveHistoryAndForecastCache().clear();

  const std::set<int> periods = GetForecastPeriodSet(doc);
  std::vector<int> pending;
  std::set<int> items;
  // The pending items need a new forecast, while items also takes in those they affect and is the
  // set handed on to reconciliation. A mode that is neither conditional nor bulk leaves both
  // empty.
  if (mode == kForecastModeConditional) {
    pending = run.CollectPendingItems();
    for (const int index : pending) {
      // An item an earlier pending one already brought in is not expanded again.
      if (!items.contains(index)) run.AddAffectedItems(index, items);
    }
    run.MarkItemsForForecast(pending);
  } else if (bulk) {
    items = run.CollectItemsInScope(kScopeAllItems);
  }

  // Two passes visit the items twice, so the progress range doubles: 40 items give 80 steps.
  const bool twoPasses = run.AnyEndItemCorrectsOutliers();
  doc.BeginProgressWithString((twoPasses ? 2 : 1) * static_cast<int>(items.size()),
                              platform::kIdsPreparingForecast);
  doc.SetModified(true);
  doc.RunState().BeginForecasting();
  run.PrepareForecastSeries(mode);
  // Must come before ForecastItems rewrites the items. ReconcileAfterForecast calls the matching
  // restore later when OverrideMode83 is 0.
  if (!bulk) run.SaveInheritedOverrides();
  const int toForecast = run.CountItemsToForecast(bulk, doc.Options().SkipDeadSKUs != 0);
  // Ten items or fewer run without the dialog; eleven open it. The DestroyProgressDlg call below
  // runs in either case.
  if (doc.RunSession().ShowsWindows() && toForecast >= kProgressDialogThreshold &&
      doc.Options().OptimizePerformance == 0)
    doc.CreateProgressDlg(platform::kIdsForecastingItems, toForecast);

  bool succeeded = true;
  if (twoPasses) {
    // The two passes pass opposite flags to ForecastItems, and the single pass below sets both.
    // The second pass is skipped when the first one fails.
    succeeded = run.ForecastItems(mode, false, true);
    if (succeeded) {
      // Origin plus holdout is the last historical period, so the group histories are rebuilt over
      // the held-out periods too: 24291 + 3 = 24294.
      run.RebuildGroupHistories(GetOriginPeriodIndex(doc) + doc.Calendar().Holdout);
      succeeded = run.ForecastItems(mode, true, false);
    }
  } else {
    succeeded = run.ForecastItems(mode, true, true);
  }
  RefreshDirtyItemLabels(doc);
  doc.DestroyProgressDlg();
  // The dialog, the forecasting mark and the progress are closed before the result is tested, so a
  // failed run leaves none of them behind.
  doc.RunState().EndForecasting();
  if (!succeeded) doc.RunSession().RecordFailure();
  // Phase time is stored in days, and a day has 86,400,000 ms: a forecast of 43,200,000 ms is
  // recorded as 0.5. Reconciliation is not part of it, unlike the time given to FinishForecast.
  doc.Statistics().SetPhaseDays(kPhaseForecast,
                                static_cast<double>(stopwatch.ElapsedMilliseconds()) / 86'400'000.0);
  doc.EndProgress();

  // A failed run skips reconciliation and export. ClearPendingForecast is called only in
  // FinishForecast, so the requested mode stays pending for another attempt.
  if (!succeeded) {
    run.MarkAllForecastable();
    doc.SetProjectState(kStateDataRead);
    return false;
  }
  doc.Statistics().SetPeakMemoryKb(static_cast<int>(platform::GetPeakMemoryKb()));
  ReconcileAfterForecast(doc, mode, items, periods);
  FinishForecast(doc, mode, items, periods, stopwatch.ElapsedMilliseconds());
  return true;
}

// Carries the new statistical forecast through the series in a fixed order: statistical to
// baseline, baseline into inherited overrides, inherited overrides to adjusted. Each step reads
// what the one before it wrote, so they cannot be swapped. In-place overrides come last, on top of
// the finished adjusted series.
void ReconcileAfterForecast(CScriptDoc& doc, int mode, const std::set<int>& items,
                            const std::set<int>& periods) {
  const ForecastSteps& steps = doc.Forecasting();
  ForecastItemSteps& run = steps.Items();
  ForecastReconciliation& reconciliation = steps.Reconciliation();
  ForecastOverrideRows& overrideRows = steps.OverrideRows();
  ForecastExportRecord& exportRecord = steps.ExportRecord();
  const bool bulk = mode == kForecastModeBulk;
  // The set is collected again after forecasting, because it holds the items whose forecast
  // changed, not the ones that were scheduled.
  std::set<int> reconcile;
  if (mode == kForecastModeConditional) reconcile = run.CollectForecastChangedItems();
  if (bulk) reconcile = run.CollectForecastableItems();
  if (!doc.IsQuiet())
    doc.BeginProgressWithString(3 * static_cast<int>(reconcile.size()), platform::kIdsReconcilingStats);

  // Group and item totals must agree before the copy below, or the baselines would take over
  // unreconciled numbers.
  reconciliation.ReconcileStatForecasts(reconcile);
  AuditIfDebug(doc, "After reconciling stats", kSeriesStatistical);
  reconciliation.CopySeries(reconcile, periods, kSeriesStatistical, kSeriesBaseline);
  if (doc.Outputs().ShowsIntegerForecasts(1)) reconciliation.ComputeIntegerForecasts(true);
  reconciliation.RestoreBaselinesIntoInherited(reconcile, periods);
  // With OverrideMode83 set, the stored override records are applied later instead, by
  // ReconcileInPlaceOverrides.
  if (doc.Options().OverrideMode83 == 0) reconciliation.RestoreInheritedOverrides(reconcile);
  reconciliation.CopySeries(reconcile, periods, kSeriesInheritedOverrides, kSeriesAdjusted);
  if (doc.Outputs().ShowsIntegerForecasts(1) || doc.Outputs().ShowsIntegerForecasts(0))
    reconciliation.ComputeAllIntegerForecasts();
  doc.EndProgress();

  PrepareForecastExport(doc);
  const int origin = GetOriginPeriodIndex(doc);
  // During the archive replay this is skipped: InitialiseArchive opens its own export records for
  // each origin and adds a single roadmap step at the end. Otherwise a refused export record also
  // leaves out the roadmap step, since the second call is then not made.
  if (!doc.RunState().IsInitialisingArchive() && !exportRecord.IsLastStepCurrent()) {
    if (!exportRecord.AddExport(origin, "Generate stat forecast") || !exportRecord.AddRoadmapStep(1))
      ReportRefusedDatabaseWrite(doc, "the forecast's export record and roadmap step");
  }
  // Follows the export record above, so the origin's record is in place when the archived
  // forecasts are read.
  if (doc.Outputs().ShowsArchivedForecasts()) {
    reconciliation.LoadArchivedForecasts();
  } else {
    reconciliation.ClearArchivedForecasts();
  }
  const int restoreAct = doc.Options().BatchJob.RestoreOverridesAct;
  // The deletions have to precede ReconcileInPlaceOverrides, which counts the remaining overrides
  // to decide which way to go.
  if (doc.RunSession().FollowsJobOptions() && restoreAct != 1 && restoreAct != 3) {
    // A run that keeps overrides it was set to drop has not done its job.
    if (overrideRows.DeleteProjectIPOverrides(-1) < 0) doc.RunSession().RecordRefusedJobStep();
    if (!overrideRows.DeleteOriginOverrides(origin, true))
      ReportRefusedDatabaseWrite(doc, "the deletion of the origin's committed overrides");
  }
  ReconcileInPlaceOverrides(doc, mode, items, periods);
}

// Most kinds are only flagged here and written by a later export. The external row types are the
// exception and are written at once, under an export step that is already open or a new one.
void PrepareForecastExport(CScriptDoc& doc) {
  ForecastExportRecord& exportRecord = doc.Forecasting().ExportRecord();
  ProjectDatabase& database = doc.Database();
  database.Exports().SetPending(PendingExport::Forecasts);
  database.Exports().SetPending(PendingExport::IntegerForecasts);
  const auto& rows = doc.ProjectSettings();
  const bool external = !rows.Rows(kRowExternal).rows.empty();
  const bool explanatory = !rows.Rows(kRowExplanatory).rows.empty();
  const bool conversions = !rows.Rows(kRowUnits).rows.empty();
  const bool calculated = !rows.Rows(kRowCalculated).rows.empty();
  if (external) database.Exports().SetPending(PendingExport::ExternalData);
  if (explanatory) database.Exports().SetPending(PendingExport::ExplanatoryVariables);
  if (conversions) database.Exports().SetPending(PendingExport::TimeSeriesConversionFactors);
  if (external || explanatory || conversions) database.Exports().SetPending(PendingExport::ExternalTypes);
  if (calculated) database.Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  if (external || explanatory || conversions || calculated) {
    // An open step is reused, so the record ReconcileAfterForecast may add afterwards is not
    // doubled by one opened here without need.
    const bool recorded = exportRecord.IsExportStepOpen() ||
                          exportRecord.AddExport(GetOriginPeriodIndex(doc), "Exporting external types");
    if (!recorded || !exportRecord.ExportExternalTypes())
      ReportRefusedDatabaseWrite(doc, "the external row types");
  }
}

// Decides whether overrides are reconciled within this run or left as a pending recalculation. One
// true condition is enough; the automatic-read condition counts only for a bulk run.
bool ReconcilesOverridesNow(const CScriptDoc& doc, bool bulk) {
  return doc.RunSession().ReconcilesAtOnce() || doc.Options().OverrideMode83 != 0 ||
         doc.Options().ManualOverride == 0 ||
         (bulk && doc.RunState().IsAutomaticRead() && doc.Options().BatchJob.RestoreOverrides != 0);
}

// Brings the overrides back on top of the fresh forecast. When some are found, the stored rows are
// trimmed, reloaded and reconciled or postponed; when none are, the leftover rows are deleted.
// OverrideMode83 decides whether override records or in-place and committed rows are counted.
void ReconcileInPlaceOverrides(CScriptDoc& doc, int mode, const std::set<int>& items,
                               const std::set<int>& periods) {
  const ForecastSteps& steps = doc.Forecasting();
  ForecastReconciliation& reconciliation = steps.Reconciliation();
  ForecastOverrideRows& overrideRows = steps.OverrideRows();
  ForecastExportRecord& exportRecord = steps.ExportRecord();
  const bool bulk = mode == kForecastModeBulk;
  const int origin = GetOriginPeriodIndex(doc);
  bool found = false;
  if (doc.Options().OverrideMode83 != 0) {
    found = overrideRows.LoadOverrideRecords() > 0;
  } else {
    int inPlace = overrideRows.CountIPOverrides();
    const int archived = overrideRows.CountOriginOverrides(origin);
    // Only committed rows are left for this origin, so they are moved and the in-place rows
    // counted anew. With 0 in place and 5 archived, found is true whatever the second count says,
    // because the archived count is still 5.
    if (inPlace == 0 && archived > 0) {
      // A failed move keeps the rows in place, reported: they are counted there.
      (void)overrideRows.CommitIPOverrides();
      inPlace = overrideRows.CountIPOverrides();
    }
    found = inPlace > 0 || archived > 0;
  }
  const bool calculatedRows = !doc.ProjectSettings().Rows(kRowCalculated).rows.empty();
  // With performance optimised the hierarchy keeps the in-place overrides only as the items'
  // own rows, no map of them: none are left to reload.
  const bool remain = doc.Options().OptimizePerformance == 0 && overrideRows.HasIPOverrides();
  exportRecord.LoadArchivedCalcRowValues();

  if (found) {
    // The rows before the first forecast period are spent; a batch run whose database keeps
    // them fails.
    if (overrideRows.DeleteProjectIPOverrides(origin + 1) < 0) doc.RunSession().RecordRefusedJobStep();
    RefreshOverrideRows(doc, kScopeAllItems, true);
    // The forecast has just put the baselines back into the adjusted forecasts: the stored
    // override records become the items' adjusted values again, as when the project opens,
    // so that every override the database keeps stays in the forecast.
    if (doc.Options().OverrideMode83 != 0) ApplyLoadedOverrideRecords(doc);
    // There are three outcomes: reconcile now, leave a bulk run's overrides wholly to the pending
    // recalculation, or, in a conditional run, refresh the adjusted series from the inherited
    // overrides first and then leave the rest to that recalculation.
    if (ReconcilesOverridesNow(doc, bulk)) {
      reconciliation.ReconcileOverrides(items, periods);
      AuditIfDebug(doc, "After reconciling overrides.", kSeriesAdjusted);
    } else if (bulk) {
      doc.RunState().MarkRecalculationPending();
    } else {
      reconciliation.CopySeries({}, {}, kSeriesInheritedOverrides, kSeriesAdjusted);
      if (doc.Options().UseTimeFence != 0) reconciliation.ApplyTimeFences();
      if (doc.Options().OptimizePerformance == 0) overrideRows.SyncIPOverrideValues();
      doc.RunState().MarkRecalculationPending();
    }
    // In the archive replay ReplayOrigin writes each origin's forecasts itself and then clears
    // their flags, so nothing is flagged or exported here.
    if (!doc.RunState().IsInitialisingArchive()) {
      doc.Database().Exports().SetPending(PendingExport::Forecasts);
      // A bulk run exports the remaining in-place overrides regardless; a conditional run does so
      // only when they are already marked as reloaded.
      if (remain && (bulk || overrideRows.ReloadedOverridesMarked())) {
        overrideRows.MarkReloadedOverrides();
        const bool recorded = exportRecord.IsExportStepOpen() ||
                              exportRecord.AddExport(origin, "Exporting reloaded in-place overrides");
        // With OverrideMode83 set only the export step is ensured and the project overrides are
        // not exported.
        if (!recorded || (doc.Options().OverrideMode83 == 0 && !exportRecord.ExportProjectOverrides()))
          ReportRefusedDatabaseWrite(doc, "the reloaded in-place overrides");
      }
    }
  } else {
    // No override was found, so the stored rows are stale; a batch run whose database keeps
    // them fails (the database has said why).
    if (!overrideRows.DeleteItemIPOverrides()) doc.RunSession().RecordRefusedJobStep();
    if (bulk && !overrideRows.DeleteOriginOverrides(origin, false))
      ReportRefusedDatabaseWrite(doc, "the deletion mark of the origin's committed overrides");
    // The rows just deleted leave the cache too.
    RefreshOverrideRows(doc, kScopeAllItems, true);
    // Here the automatic-read condition does not ask for a bulk run, unlike
    // ReconcilesOverridesNow, so a conditional run during an automatic read reconciles too.
    // Calling that function instead would change this.
    if (doc.RunSession().ReconcilesAtOnce() || doc.Options().OverrideMode83 != 0 ||
        doc.Options().ManualOverride == 0 ||
        (doc.RunState().IsAutomaticRead() && doc.Options().BatchJob.RestoreOverrides != 0)) {
      reconciliation.ReconcileOverrides(items, periods);
    } else if (calculatedRows) {
      doc.RunState().MarkRecalculationPending();
    }
  }
  AuditIfDebug(doc, "After reconciling overrides", kSeriesAdjusted);
  // Comes after both branches, since either may have rewritten the adjusted series.
  if (doc.Options().UseTimeFence != 0) reconciliation.FreezeTimeFencePeriods();
  // FinishForecast reads this to choose between the two forecast-made states.
  doc.OverrideEditing().RecordInPlaceOverridesRemain(remain);
}

// Reached only after a successful forecast. It moves the project state on, clears the request,
// makes the last corrections to baselines and overrides, and only then updates views, purges old
// origins and shows messages.
void FinishForecast(CScriptDoc& doc, int mode, const std::set<int>& items, const std::set<int>& periods,
                    std::int64_t elapsedMs) {
  const ForecastSteps& steps = doc.Forecasting();
  ForecastReconciliation& reconciliation = steps.Reconciliation();
  ForecastExportRecord& exportRecord = steps.ExportRecord();
  doc.SetProjectState(doc.OverrideEditing().InPlaceOverridesRemain() ? kStateForecastWithInPlaceOverrides
                                                                     : kStateForecastMade);
  doc.RunState().ClearPendingForecast();
  if (mode == kForecastModeBulk) {
    const int count = doc.RunState().CountBulkForecast();
    doc.LogInt("Forecast odometer incremented to %d", count);
  }
  // The mapping tables apply only to projects with 12 periods a year. The first one that cannot be
  // made ends the loop, so a failure at 14 days means 21 is not tried.
  if ((doc.Options().ReportWarnings != 0 || doc.IsDebugMode()) && doc.Calendar().periodsPerYear == 12) {
    for (const int days : {7, 14, 21}) {
      if (!exportRecord.CreateMonthlyMappingTable(days)) break;
    }
  }
  doc.RunState().MarkForecastChanged();
  // Items whose baseline is a calculated row need one more full reconciliation after the regular
  // one.
  if (reconciliation.CountCalcRowBaselineItems() > 0) {
    reconciliation.ResetReconcileSnapshot();
    reconciliation.ReconcileAllOverrides();
  }
  AuditIfDebug(doc, "After reconciling overrides", kSeriesAdjusted);
  // Must run before the views are updated, as it can still change baselines and adjusted
  // forecasts.
  RestoreBaselinesAfterForecast(doc, mode, items, periods);
  doc.UpdateOpenViews();
  AuditIfDebug(doc, "After reconciling overrides and updating all views", kSeriesAdjusted);
  // Not to be moved up: the override and baseline steps above still ask whether an automatic read
  // is under way.
  doc.RunState().EndAutomaticRead();
  // Only the newest origins are kept when the project limits them (a number above 0).
  if (const std::optional<int> cut = RetentionCutOrigin(doc);
      cut && !doc.RunState().IsInitialisingArchive()) {
    // A batch run whose database refused the purge has not done its job.
    if (exportRecord.PurgeExpiredOrigins(*cut) < 0) doc.RunSession().RecordRefusedJobStep();
  }
  // In the archive replay the messages collect until OnOperInitArch shows them once at the end,
  // instead of after each origin.
  if (!doc.RunState().IsInitialisingArchive() &&
      (doc.RunSession().ShowsWindows() || doc.IsCollaborationProject()))
    doc.ShowMessages();
  if (doc.RunSession().ShowsWindows()) {
    doc.Statistics().SetPeakMemoryKb(static_cast<int>(platform::GetPeakMemoryKb()));
    doc.LogText("ML Optimization mode is: %s.", MlOptimizationName(kMlOptimizationMode));
    // Whole seconds, rounded down: 30,999 ms is logged as 30 sec. The sound below starts at 31,000
    // ms.
    doc.LogInt("Project forecast and reconciled in %d sec.", static_cast<int>(elapsedMs / 1000));
    if (!doc.RunState().IsInitialisingArchive() && elapsedMs >= 31000 && doc.Services().frame)
      doc.Services().frame->PlayAsteriskSound();
  }
}

// Repeats the reconciliation when restoring the baseline assignments changed something, because
// the totals and adjusted forecasts were built on the earlier baselines. With nothing restored it
// ends at once.
void RestoreBaselinesAfterForecast(CScriptDoc& doc, int mode, const std::set<int>& items,
                                   const std::set<int>& periods) {
  ForecastReconciliation& reconciliation = doc.Forecasting().Reconciliation();
  const int baselinesRestored = reconciliation.RestoreBaselineAssignments();
  AuditIfDebug(doc, "After restoring baseline assignments", kSeriesBaseline);
  if (baselinesRestored < 1) return;
  const bool optimize = doc.Options().OptimizePerformance != 0;
  reconciliation.ResetReconcileSnapshot();
  // With performance optimised only this run's items are handed over, otherwise an empty set. The
  // conditional branch below makes the same distinction.
  reconciliation.ReconcileStatForecasts(optimize ? items : std::set<int>{});
  AuditIfDebug(doc, "After recalc hier after change baseline forecasts", kSeriesAdjusted);
  // The automatic read is left out here because the next test accepts it by itself, whatever the
  // mode.
  const bool reconcileNow = doc.RunSession().ReconcilesAtOnce() || doc.Options().OverrideMode83 != 0 ||
                            doc.Options().ManualOverride == 0;
  // A project being read automatically or converted on load gets the full pass in any mode.
  // Otherwise the override options must ask for it, and a conditional run with performance
  // optimised covers only its own items and periods.
  if (doc.RunState().IsAutomaticRead() || doc.SaveState().WasConvertedOnLoad() ||
      (mode == kForecastModeBulk && reconcileNow)) {
    reconciliation.ReconcileAllOverrides();
  } else if (mode == kForecastModeConditional && reconcileNow) {
    if (optimize) {
      reconciliation.ReconcileOverrides(items, periods);
    } else {
      reconciliation.ReconcileAllOverrides();
    }
  }
  AuditIfDebug(doc, "After reconciling overrides", kSeriesAdjusted);
}

void RefreshDirtyItemLabels(CScriptDoc& doc) {
  // The navigator redraws labels from the window side; headless there is nothing to draw,
  // but the set is drained so it does not grow across runs.
  doc.TakeDirtyItemLabels();
}

} // namespace vantrel
