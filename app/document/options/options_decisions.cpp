/*
 * Compares the options before and after the sheet and turns the differences into one follow-up and
 * a set of flags, without touching the document. Groups of fields are registered on a watch over
 * the kept record and checked against the edited one; the results are then combined with the
 * project facts in the context. Later flags build on earlier ones, so the order of the assignments
 * matters. OnDataOptions warns and acts on the result, and a failed read restores the kept options
 * through the rollback.
 */
#include "app/document/options/options_decisions.h"

#include "app/document/document/small_operations.h"

namespace vantrel {
namespace {

// The zero-demand fields belong to the data, forecast and zero-demand watchers alike.
void WatchZeroDemand(OptionsWatch<_inivalex>& watch, const _inivalex& o) {
  watch.Watch32(o.ZeroDemandThreshold);
  watch.Watch32(o.ZeroDemandDiscontinue);
}

bool DataChanged(const _inivalex& kept, const _inivalex& edited) {
  OptionsWatch<_inivalex> watch(kept);
  for (const auto* field :
       {&kept.DataMode, &kept.Missing, &kept.DelimiterChar, &kept.DecimalChar, &kept.ThousandsChar,
        &kept.LeadingZeroMissing, &kept.TrailingZeroMissing, &kept.NewProductsForecasting,
        &kept.PadOutDeadSKUs, &kept.AutoSortInput, &kept.AllowSparseConv}) {
    watch.Watch32(*field);
  }
  // Because of this a new ZeroDemandThreshold alone counts as a data change, and so leads to a new
  // read and forecast, not just a navigator rebuild.
  WatchZeroDemand(watch, kept);
  return !watch.IsUnchanged(edited);
}

bool ForecastChanged(const _inivalex& kept, const _inivalex& edited) {
  OptionsWatch<_inivalex> watch(kept);
  for (const auto* field :
       {&kept.NegativeForecasts, &kept.Horizon, &kept.Outliers.Logic, &kept.Outliers.MaxIterations,
        &kept.Outliers.DisableCorrForInitial, &kept.Outliers.DisableCorrForFinal,
        &kept.Outliers.SetHistZeroFiniteThresh, &kept.Outliers.SetHistZeroTotalThresh, &kept.QuickMode,
        &kept.UseSeasSimp, &kept.ExpTryConstLevel, &kept.ExpTryMachLearn}) {
    watch.Watch32(*field);
  }
  watch.Watch64(kept.Lower);
  watch.Watch64(kept.Upper);
  watch.Watch64(kept.Outliers.SigmaThreshold);
  WatchZeroDemand(watch, kept);
  return !watch.IsUnchanged(edited);
}

bool FieldsChanged(const _inivalex& kept, const _inivalex& edited,
                   std::initializer_list<const std::int32_t*> fields) {
  OptionsWatch<_inivalex> watch(kept);
  for (const auto* field : fields) watch.Watch32(*field);
  return !watch.IsUnchanged(edited);
}

// Whether the zero-demand rule discontinues items at all.
bool Discontinues(const _inivalex& o) { return o.ZeroDemandThreshold > 0 && o.ZeroDemandDiscontinue != 0; }

} // namespace

OptionsWatcherChanges CompareOptionWatchers(const _inivalex& kept, const _inivalex& edited) {
  OptionsWatcherChanges changes;
  changes.fileGroup = FieldsChanged(kept, edited, {&kept.InclFileGrp});
  changes.data = DataChanged(kept, edited);
  changes.forecast = ForecastChanged(kept, edited);
  // OverrideMode83 is not in this group: changing it alone converts the overrides but asks for no
  // new forecast.
  changes.overrides = FieldsChanged(kept, edited, {&kept.OverrideMode, &kept.OverrideRows});
  changes.zeroDemand = FieldsChanged(kept, edited, {&kept.ZeroDemandThreshold, &kept.ZeroDemandDiscontinue});
  changes.integer = FieldsChanged(
      kept, edited,
      {&kept.IntFCDefaultIRQ, &kept.IntFCRoundLogic, &kept.IntFCSeedYrs, &kept.ArchiveIntForecasts});
  return changes;
}

OptionsDecision DecideOptionsFollowUps(const _inivalex& kept, const _inivalex& edited,
                                       const OptionsDecisionContext& context) {
  OptionsDecision d;
  d.watchers = CompareOptionWatchers(kept, edited);
  const bool forecastMade = context.projectState >= 3;
  d.showOverrideView = kept.OverrideMode83 != edited.OverrideMode83 && forecastMade;
  // Folders and outlier view settings are tested separately because they can change while the two
  // records stay equal; a new folder alone still forces a read and a forecast.
  if (kept == edited && !context.folderChanged && !context.outlierViewChanged) return d;

  d.reread = context.folderChanged || d.watchers.data;
  d.reforecast = d.reread || d.watchers.forecast || d.watchers.overrides;
  d.mappingModeChanged = kept.ProdMappingMode != edited.ProdMappingMode && context.dataRead;
  // A new mapping mode discards the forecasts as well, so the planner is warned about it too.
  if (d.mappingModeChanged) d.reforecast = true;
  // Must follow the mapping test: with a forecast made and only ProdMappingMode changed,
  // reforecast becomes true just above, and the warning depends on it.
  d.warnBeforeApplying = forecastMade && d.reforecast;

  d.convertOverrides =
      kept.OverrideMode != edited.OverrideMode || kept.OverrideMode83 != edited.OverrideMode83;
  d.overrideRowsChanged = kept.OverrideRows != edited.OverrideRows;
  // While the navigator lists discontinued items (InclDiscItemsNav not 0), a new zero-demand rule
  // needs no full rebuild at this point; the re-forecast case below can still ask for one.
  d.rebuildNavigator = d.watchers.zeroDemand && edited.InclDiscItemsNav == 0;
  d.recomputeIntegers = d.watchers.integer;
  d.refreshTimeFence = kept.TimeFence != edited.TimeFence && forecastMade && edited.UseTimeFence != 0;
  d.genericDatesChanged = kept.GenericDates != edited.GenericDates;
  d.rebuildPeriodLabels = context.dataRead && (kept.GenericDates != edited.GenericDates ||
                                               kept.UserDateLabels != edited.UserDateLabels);
  d.refreshPareto =
      context.dataRead && (kept.ParetoLevel != edited.ParetoLevel || context.paretoAttributeChanged);
  d.scopingChanged = kept.DefaultScoping != edited.DefaultScoping;
  d.preferredLevelChanged = context.dataRead && kept.PrefHierLevel != edited.PrefHierLevel;

  // The first matching case wins, so a file-group change resets the hierarchy only when the
  // project is no collaboration child and its forecasts are not locked. reread and reforecast
  // start work only under Apply, whereas flags such as convertOverrides are acted on before the
  // follow-up is looked at.
  if (context.collaborationType == 1) {
    d.followUp = context.forecastsLocked ? OptionsFollowUp::ViewsOnly : OptionsFollowUp::NoFollowUp;
  } else if (context.forecastsLocked) {
    d.followUp = OptionsFollowUp::ViewsOnly;
  } else if (d.watchers.fileGroup) {
    d.followUp = OptionsFollowUp::ResetHierarchy;
    d.stateAfterReset = context.hasProjectSources ? 1 : 0;
  } else {
    d.followUp = OptionsFollowUp::Apply;
    // Re-forecasting after a new zero-demand rule re-discontinues items: the navigator follows.
    d.discontinueRuleChanged =
        kept.ZeroDemandThreshold != edited.ZeroDemandThreshold || Discontinues(kept) != Discontinues(edited);
    // Narrower than the zeroDemand watcher: with the threshold at 0, switching
    // ZeroDemandDiscontinue from 0 to 1 trips the watcher but leaves this rule unchanged, as
    // nothing is discontinued either way.
    if (d.reforecast && forecastMade && d.discontinueRuleChanged) d.rebuildNavigator = true;
  }
  // The edited mode decides: going from DataMode 13 to 2 is itself a data change, so reread is set
  // and the connection is closed.
  d.closeInputConnection = d.reread && edited.DataMode != 5 && edited.DataMode != 13;
  return d;
}

// Restores the whole record, so edits unrelated to reading are lost too. `kept` must be a separate
// copy taken before the sheet opened; the caller skips the returned state for a collaboration
// project.
int RollBackFailedReread(const _inivalex& kept, _inivalex& options) {
  options = kept;
  return 1;
}

} // namespace vantrel
