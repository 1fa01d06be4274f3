// The Options command (2534): the property sheet edits the project's options, then the
// decisions (DecideOptionsFollowUps) are carried out: nothing, a refresh of the views, a
// recomputation, a new forecast, a new data read or a conversion of the overrides. The
// planner is warned before changes that discard the forecasts and may go back to the sheet.
#include "app/document/options/options_command.h"

#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/side_data/definition_sources.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/options/options_decisions.h"
#include "app/document/options/override_mode_conversion.h"
#include "app/document/read/data_sources_command.h"
#include "app/document/read/read_data.h"
#include "app/document/views/view_reload.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

bool SamePaths(const SettingsPathBlock& a, const SettingsPathBlock& b) {
  return a.ProjectDirectory == b.ProjectDirectory && a.OutputDirectory == b.OutputDirectory;
}

} // namespace

static void ApplyOptionsDecision(CScriptDoc& doc, const _inivalex& kept, const OptionsDecision& decision,
                                 const std::set<int>& viewsOpen, int stateBefore);
static bool RunOptionsFollowUps(CScriptDoc& doc, const _inivalex& kept, const OptionsDecision& decision,
                                const std::set<int>& viewsOpen, int stateBefore, bool rebuildNavigator);
static void ApplyDefaultScoping(CScriptDoc& doc);
static void FinishOptionsCommand(CScriptDoc& doc, const _inivalex& kept);

bool OnUpdateDataOptions(bool compareBarVisible) { return !compareBarVisible; }

void OnDataOptions(CScriptDoc& doc) {
  // Batch runs never show the sheet; without a sheet (no GUI) there is nothing to edit.
  if (!doc.RunSession().MayAskUser() || doc.Services().optionsSheet == nullptr) return;
  if (!EnsureOverridesCommitted(doc)) return;
  const _inivalex kept = doc.Options();
  const _inivalex keptProgram = doc.Settings() != nullptr ? doc.Settings()->Options : _inivalex{};
  const SettingsPathBlock keptPaths = doc.Settings() != nullptr ? doc.Settings()->Paths : SettingsPathBlock{};
  const std::set<int> keptOpenViews = doc.GetVisibleViewKinds();
  const int keptState = doc.GetProjectState();

  OptionsDecision decision;
  for (;;) {
    if (!doc.Services().optionsSheet->Edit(doc, !doc.IsCollaborationProject())) {
      if (doc.Services().frame) doc.Services().frame->RefreshRibbon();
      FinishOptionsCommand(doc, kept);
      return;
    }
    // A settings file that cannot be written has been told; the options go on.
    if (doc.Settings() != nullptr && !(doc.Settings()->Options == keptProgram) && doc.Services().frame)
      (void)doc.Services().frame->SaveApplicationSettings();
    OptionsDecisionContext context;
    context.projectState = doc.GetProjectState();
    context.dataRead = doc.IsDataRead();
    context.hasProjectSources = doc.HasProjectSources();
    context.folderChanged = doc.Options().DataDirectory != kept.DataDirectory ||
                            (doc.Settings() != nullptr && !SamePaths(doc.Settings()->Paths, keptPaths));
    context.paretoAttributeChanged = doc.Options().ParetoUnits != kept.ParetoUnits;
    context.forecastsLocked = doc.HierarchyEditing().ForecastsLocked();
    context.collaborationType = doc.ProjectSettings().ProjCollabType;
    decision = DecideOptionsFollowUps(kept, doc.Options(), context);
    if (!decision.warnBeforeApplying) break;
    const auto answer = doc.Prompt().Ask({platform::GetResourceString(platform::kIdsOptionsNeedForecast),
                                          platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                                          platform::PromptAnswer::Ok});
    if (answer == platform::PromptAnswer::Ok) break;
    // Back to the sheet with what the planner had before.
    doc.Options() = kept;
    if (doc.Settings() != nullptr) doc.Settings()->Paths = keptPaths;
    if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  }
  if (doc.Services().frame) doc.Services().frame->RefreshRibbon();
  if (decision.followUp != OptionsFollowUp::Unchanged)
    ApplyOptionsDecision(doc, kept, decision, keptOpenViews, keptState);
  FinishOptionsCommand(doc, kept);
}

void ApplyOptionsDecision(CScriptDoc& doc, const _inivalex& kept, const OptionsDecision& decision,
                          const std::set<int>& viewsOpen, int stateBefore) {
  doc.SetModified(true);
  if (decision.convertOverrides) ConvertOverrideMode(doc, kept);
  if (decision.overrideRowsChanged) ApplyOverrideRowCount(doc);
  // Formulae may name the override rows as they are now called and numbered.
  if (decision.convertOverrides || decision.overrideRowsChanged) doc.RefreshRowTokens();
  // Taken first, so a conversion's request never outlives the command that ran it.
  const bool conversionRebuilds = doc.OverrideEditing().TakeNavigatorRebuild();
  bool rebuildNavigator = decision.rebuildNavigator || conversionRebuilds;
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (decision.mappingModeChanged && hierarchy != nullptr) {
    hierarchy->ClearMappedHistory(false);
    if (doc.Options().ProdMappingMode == 0)
      ReportIfNotWritten(doc, doc.Database().Items().ResetRemappedHistory(false, 0),
                         "the removal of the remapped history");
    // The last and first periods with history follow the history the items now show.
    hierarchy->CacheDiscontinuePeriods();
    hierarchy->CacheStartPeriods();
  }
  if (decision.refreshTimeFence) {
    doc.Forecasting().Reconciliation().ApplyTimeFences();
    doc.Forecasting().Reconciliation().ResetReconcileSnapshot();
    doc.Forecasting().Reconciliation().ReconcileAllOverrides();
  }
  // The standard period texts follow the project's style; the stored date descriptions are
  // the texts of the labels, so they are written again in the new form.
  if (decision.genericDatesChanged) doc.LabelStyle().SetGenericDates(doc.Options().GenericDates != 0);
  if (decision.rebuildPeriodLabels) RebuildPeriodLabels(doc, kPeriodLabelsRewriteStored);
  if (doc.Database().Connection().IsConnected())
    ReportIfNotWritten(doc, doc.Database().Exports().SaveSettings(), "the options");
  if (decision.refreshPareto) RefreshParetoRankings(doc);
  if (decision.scopingChanged) ApplyDefaultScoping(doc);

  switch (decision.followUp) {
    case OptionsFollowUp::ViewsOnly:
      doc.UpdateView(-1, 0);
      break;
    case OptionsFollowUp::ResetHierarchy:
      doc.SetProjectState(decision.stateAfterReset);
      CloseViewsForReload(doc);
      break;
    case OptionsFollowUp::Apply:
      if (!RunOptionsFollowUps(doc, kept, decision, viewsOpen, stateBefore, rebuildNavigator)) return;
      break;
    default:
      break;
  }
  // Told when not written; a run without a main window writes its settings when it ends.
  if (doc.Services().frame) (void)doc.Services().frame->SaveApplicationSettings();
  if (decision.reread && decision.closeInputConnection) {
    // Input read from files needs no data connection; the next database read asks again.
    if (doc.DataConnection().IsOpen()) doc.DataConnection().Close();
    doc.Options().AutoConnect = CScriptDoc::GetDefaultConnectString();
  }
  // The items' archive ids belong to the old hierarchy's rows.
  if (decision.followUp == OptionsFollowUp::ResetHierarchy) DisconnectArchive(doc);
}

bool RunOptionsFollowUps(CScriptDoc& doc, const _inivalex& kept, const OptionsDecision& decision,
                         const std::set<int>& viewsOpen, int stateBefore, bool rebuildNavigator) {
  const bool hadForecast = stateBefore >= kStateForecastMade;
  bool readMade = false;
  bool readOk = true;
  if (decision.reread || decision.reforecast) {
    if (doc.IsDataRead()) {
      bool changed = false;
      // A failed export has been listed and stays pending for the save.
      (void)ExportItemsToArchive(doc, false, changed);
    }
    if (decision.reread && doc.IsDataRead()) {
      if (doc.Services().views) doc.Services().views->HideView(kViewKindOverride);
      DataSourceList history;
      history.sources = doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true);
      // A collaboration project takes its history from its parent: only its own definition
      // sources are read again.
      const auto read = [&doc, &history] {
        if (doc.IsCollaborationProject()) return ReadDefinitionSources(doc, CollectSideDataRecords(doc));
        return ReadData(doc, history, true);
      };
      readMade = true;
      readOk = read();
      if (!readOk) {
        // The new options cannot read the data: the old ones come back and read it again.
        // Definitions that could not be read leave the items' values and the data as they
        // were, so the project keeps its state.
        const int stateAfter = RollBackFailedReread(kept, doc.Options());
        if (!doc.IsCollaborationProject()) doc.SetProjectState(stateAfter);
        doc.Prompt().Ask({platform::GetResourceString(platform::kIdsOptionsRereadFailed),
                          platform::PromptButtons::Ok, platform::PromptIcon::Warning});
        read();
        return false;
      }
      doc.RunState().BeginAutomaticRead();
    }
    if (hadForecast && (!readMade || doc.GetProjectState() < kStateForecastMade)) {
      for (int index = doc.GetMainItemCount(); index < doc.GetMainItemCount() + doc.GetHelperItemCount();
           ++index) {
        if (CItem* helper = doc.GetItem(index); helper != nullptr && helper->HasForecast())
          helper->ClearForecast();
      }
      if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy(); hierarchy != nullptr) {
        hierarchy->SetAllForecastsPending(true);
      }
      doc.RunState().RequestBulkForecast();
      RunForecast(doc);
      if (decision.discontinueRuleChanged) {
        // Items the new rule discontinues lose their overrides after the discontinue period.
        if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy(); hierarchy != nullptr) {
          hierarchy->CacheDiscontinuePeriods();
          hierarchy->DeleteOverridesOfDiscontinuedItems();
          hierarchy->ClearStaleOverrideFlags();
        }
        rebuildNavigator = true;
      }
      if (doc.RunState().IsRecalculationPending()) OnDataRecalculate(doc);
    }
    if (const auto& views = doc.Services().views) {
      for (const int kind : viewsOpen) views->ShowView(kind);
    }
    if (doc.GetProjectState() < kStateForecastMade) doc.Forecasting().Items().MarkAllForecastable();
  }
  if (rebuildNavigator) {
    RefreshNavigator(doc);
  } else if (decision.watchers.zeroDemand) {
    RebuildNavigatorForActiveItem(doc);
  }
  if (decision.recomputeIntegers) doc.Forecasting().Reconciliation().ComputeAllIntegerForecasts();
  const bool nothing = !decision.reread && !decision.reforecast && !decision.refreshPareto &&
                       !decision.rebuildPeriodLabels && !decision.recomputeIntegers && !rebuildNavigator;
  if (nothing) {
    if (decision.preferredLevelChanged) {
      std::set<int> kinds;
      for (const int kind : doc.GetVisibleViewKinds()) {
        if (const CViewSlot* slot = doc.FindViewSlot(kind);
            slot != nullptr && slot->contentVariant == kScopePreferredLevel)
          kinds.insert(kind);
      }
      doc.UpdateViews(kinds, 0);
    }
    doc.UpdateOpenViews();
  } else {
    doc.UpdateView(-1, 0);
  }
  doc.ShowMessages();
  return true;
}

void ApplyDefaultScoping(CScriptDoc& doc) {
  const bool dataRead = doc.IsDataRead();
  for (int kind = 0; kind < kViewKindCount; ++kind) {
    CViewSlot* slot = doc.FindViewSlot(kind);
    if (slot == nullptr) continue;
    if (dataRead ? !slot->fixed : IsReportViewKind(kind)) slot->contentVariant = doc.Options().DefaultScoping;
  }
  if (!dataRead && doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
}

void FinishOptionsCommand(CScriptDoc& doc, const _inivalex& kept) {
  UpdateEffectiveOutlierSettings(doc);
  if (kept.OverrideMode83 != doc.Options().OverrideMode83 && doc.GetProjectState() >= kStateForecastMade) {
    doc.Dispatcher().Send({ID_VIEW_OVERRIDE, 0, 0});
  }
}

} // namespace vantrel
