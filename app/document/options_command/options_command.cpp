// The Options command (2534): the property sheet edits the project's options, then the
// decisions (DecideOptionsFollowUps) are carried out: nothing, a refresh of the views, a
// recomputation, a new forecast, a new data read or a conversion of the overrides. The
// planner is warned before changes that discard the forecasts and may go back to the sheet.
#include "app/document/options_command/options_command.h"

#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document_commands.h"
#include "app/document/options_decisions.h"
#include "app/document/script_doc.h"
#include "app/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Just these two directories count: a difference elsewhere in the block is not taken as a changed
// folder.
bool SamePaths(const SettingsPathBlock& a, const SettingsPathBlock& b) {
  return a.ProjectDirectory == b.ProjectDirectory && a.OutputDirectory == b.OutputDirectory;
}

} // namespace

bool CScriptDoc::OnUpdateDataOptions(bool compareBarVisible) const { return !compareBarVisible; }

// The sheet edits the live options, so everything needed for comparing or going back is copied
// first. The loop ends when the sheet is cancelled, when the decision needs no warning, or when
// the planner accepts the warning; the follow-ups run in the last two cases.
void CScriptDoc::OnDataOptions() {
  // Batch runs never show the sheet; without a sheet (no GUI) there is nothing to edit.
  if (!RunSession().MayAskUser() || optionsSheet == nullptr) return;
  if (!EnsureOverridesCommitted()) return;
  // Copies, not references: they are the "before" side of each decision and the values restored
  // when the planner goes back to the sheet.
  const _inivalex kept = options;
  const _inivalex keptProgram = settings != nullptr ? settings->Options : _inivalex{};
  const SettingsPathBlock keptPaths = settings != nullptr ? settings->Paths : SettingsPathBlock{};
  // The open views and the project state are noted now because a reread hides the override view
  // and can change the state before either is needed.
  const std::set<int> keptOpenViews = GetVisibleViewKinds();
  const int keptState = DocState;

  OptionsDecision decision;
  for (;;) {
    if (!optionsSheet->Edit(*this, !IsCollaborationProject())) {
      services_.frame->RefreshRibbon();
      FinishOptionsCommand(kept);
      return;
    }
    // The program's own options are saved in each round before the warning is shown, so going back
    // to the sheet does not undo them.
    if (settings != nullptr && !(settings->Options == keptProgram))
      services_.frame->SaveApplicationSettings();
    OptionsDecisionContext context;
    context.projectState = DocState;
    context.dataRead = IsDataRead();
    context.hasProjectSources = HasProjectSources();
    context.folderChanged = options.DataDirectory != kept.DataDirectory ||
                            (settings != nullptr && !SamePaths(settings->Paths, keptPaths));
    context.paretoAttributeChanged = options.ParetoUnits != kept.ParetoUnits;
    context.forecastsLocked = LockedForecasts != 0;
    context.collaborationType = projectSettings.ProjCollabType;
    decision = DecideOptionsFollowUps(kept, options, context);
    if (!decision.warnBeforeApplying) break;
    const auto answer = Prompt().Ask({platform::GetResourceString(platform::kIdsOptionsNeedForecast),
                                      platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                                      platform::PromptAnswer::Ok});
    if (answer == platform::PromptAnswer::Ok) break;
    // Back to the sheet with what the planner had before.
    options = kept;
    if (settings != nullptr) settings->Paths = keptPaths;
    services_.frame->RefreshLayoutSelector();
  }
  services_.frame->RefreshRibbon();
  if (decision.followUp != OptionsFollowUp::Unchanged)
    ApplyOptionsDecision(kept, decision, keptOpenViews, keptState);
  FinishOptionsCommand(kept);
}

// The overrides, row definitions, history, time fences and rankings are brought in line with the
// new options first, and the follow-up that reads, forecasts or redraws comes after them. The
// input connection and the project database are closed last, once nothing here needs them.
void CScriptDoc::ApplyOptionsDecision(const _inivalex& kept, const OptionsDecision& decision,
                                      const std::set<int>& viewsOpen, int stateBefore) {
  modified = true;
  if (decision.convertOverrides) ConvertOverrideMode(kept);
  if (decision.overrideRowsChanged) ApplyOverrideRowCount();
  // The member flag is read after the conversion, which may ask for a rebuild, and then cleared so
  // that the next Options command does not inherit the request.
  bool rebuildNavigator = decision.rebuildNavigator || overrideConversionRebuildsNavigator;
  overrideConversionRebuildsNavigator = false;
  CItemHierarchy* hierarchy = MainItems().GetHierarchy();
  if (decision.mappingModeChanged && hierarchy != nullptr) {
    hierarchy->ClearMappedHistory(false);
    if (options.ProdMappingMode == 0) Database().ResetRemappedHistory(false, 0);
  }
  if (decision.refreshTimeFence) {
    Forecasting().ApplyTimeFences();
    Forecasting().ResetReconcileSnapshot();
    Forecasting().ReconcileAllOverrides();
  }
  // The settings have to be written before the switch and what follows it, because resetting the
  // hierarchy ends with the database closed.
  if (Database().IsConnected()) Database().SaveSettings();
  if (decision.refreshPareto && hierarchy != nullptr) {
    std::vector<int> all(static_cast<std::size_t>(GetMainItemCount()));
    for (int index = 0; index < GetMainItemCount(); ++index) all[static_cast<std::size_t>(index)] = index;
    hierarchy->RefreshParetoRankings(all);
  }
  if (decision.scopingChanged) ApplyDefaultScoping();

  switch (decision.followUp) {
    case OptionsFollowUp::ViewsOnly:
      UpdateView(-1, 0);
      break;
    case OptionsFollowUp::ResetHierarchy:
      SetProjectState(decision.stateAfterReset);
      CloseViewsForReload();
      break;
    case OptionsFollowUp::Apply:
      // A failed reread has already put the old options back, so the program settings are not
      // saved and the input connection is not closed by this command.
      if (!RunOptionsFollowUps(kept, decision, viewsOpen, stateBefore, rebuildNavigator)) return;
      break;
    default:
      break;
  }
  services_.frame->SaveApplicationSettings();
  if (decision.reread && decision.closeInputConnection && DataConnection().IsOpen()) DataConnection().Close();
  if (decision.followUp == OptionsFollowUp::ResetHierarchy) {
    // The items' archive ids belong to the old hierarchy's rows.
    CloseTrackingAndExceptionViews();
    Database().ClearItemExportMarks();
    Database().Close();
    projectSettings.ZELTODBCConnect = GetDefaultConnectString();
  }
}

// Returns false just when the reread failed. The steps build on each other: archive, read,
// forecast, reopen the views, then the navigator and the redraw, which need the final figures.
bool CScriptDoc::RunOptionsFollowUps(const _inivalex& kept, const OptionsDecision& decision,
                                     const std::set<int>& viewsOpen, int stateBefore, bool rebuildNavigator) {
  const bool hadForecast = stateBefore >= kStateForecastMade;
  bool readMade = false;
  bool readOk = true;
  if (decision.reread || decision.reforecast) {
    // The items go to the archive before ReadData, while they still hold the figures made under
    // the earlier options.
    if (IsDataRead()) {
      bool changed = false;
      ExportItemsToArchive(false, changed);
    }
    if (decision.reread && IsDataRead()) {
      services_.frame->HideView(kViewKindOverride);
      DataSourceList history;
      history.sources = projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, true);
      readMade = true;
      readOk = ReadData(history, true);
      if (!readOk) {
        // The new options cannot read the data: the old ones come back and read it again.
        SetProjectState(RollBackFailedReread(kept, options));
        Prompt().Ask({platform::GetResourceString(platform::kIdsOptionsRereadFailed),
                      platform::PromptButtons::Ok, platform::PromptIcon::Warning});
        ReadData(history, true);
        return false;
      }
      automaticRead = true;
    }
    // A project that had no forecast does not get one here. One that had is forecast again unless
    // the reread already brought it back to the forecast state, which avoids computing it twice.
    if (hadForecast && (!readMade || DocState < kStateForecastMade)) {
      // Helper items are numbered after the main ones: with 100 main items and 5 helpers this
      // clears 100 to 104. The main items are marked as pending instead.
      for (int index = GetMainItemCount(); index < GetMainItemCount() + GetHelperItemCount(); ++index) {
        if (CItem* helper = GetItem(index); helper != nullptr && helper->HasForecast())
          helper->ClearForecast();
      }
      if (CItemHierarchy* hierarchy = MainItems().GetHierarchy(); hierarchy != nullptr) {
        hierarchy->SetAllForecastsPending(true);
      }
      forecastMode = 3;
      RunForecast();
      if (decision.watchers.zeroDemand) {
        if (CItemHierarchy* hierarchy = MainItems().GetHierarchy(); hierarchy != nullptr) {
          hierarchy->CacheDiscontinuePeriods();
        }
        rebuildNavigator = true;
      }
      if (recalculationPending) OnDataRecalculate();
    }
    // Brings back what was open when the command began, including the override view if the reread
    // hid it.
    for (const int kind : viewsOpen) services_.frame->ShowView(kind);
    if (DocState < kStateForecastMade) Forecasting().MarkAllForecastable();
  }
  if (rebuildNavigator) {
    RefreshNavigator();
  } else if (decision.watchers.zeroDemand) {
    RebuildNavigatorForActiveItem();
  }
  if (decision.recomputeIntegers) Forecasting().ComputeAllIntegerForecasts();
  // When none of the far-reaching changes applies, updating the open views is enough, with the
  // views on the preferred level first if that level changed. Otherwise everything is redrawn. A
  // rebuild requested during the forecast above counts here too.
  const bool nothing = !decision.reread && !decision.reforecast && !decision.refreshPareto &&
                       !decision.rebuildPeriodLabels && !decision.recomputeIntegers && !rebuildNavigator;
  if (nothing) {
    if (decision.preferredLevelChanged) {
      std::set<int> kinds;
      for (const int kind : GetVisibleViewKinds()) {
        if (const CViewSlot* slot = FindViewSlot(kind);
            slot != nullptr && slot->contentVariant == kScopePreferredLevel)
          kinds.insert(kind);
      }
      UpdateViews(kinds, 0);
    }
    UpdateOpenViews();
  } else {
    UpdateView(-1, 0);
  }
  ShowMessages();
  return true;
}

void CScriptDoc::ApplyDefaultScoping() {
  const bool dataRead = IsDataRead();
  for (int kind = 0; kind < kViewKindCount; ++kind) {
    CViewSlot* slot = FindViewSlot(kind);
    if (slot == nullptr) continue;
    // With data read, each slot that is not fixed takes the new scope; without data just the
    // report views do, and the layout selector is refreshed afterwards.
    if (dataRead ? !slot->fixed : IsReportViewKind(kind)) slot->contentVariant = options.DefaultScoping;
  }
  if (!dataRead) services_.frame->RefreshLayoutSelector();
}

// After a switch of the record mode the override view is opened, provided there is a forecast to
// show. This comes last because the conversion hides that view.
void CScriptDoc::FinishOptionsCommand(const _inivalex& kept) {
  if (kept.OverrideMode83 != options.OverrideMode83 && DocState >= kStateForecastMade) {
    Dispatcher().Send({ID_VIEW_OVERRIDE, 0, 0});
  }
}

} // namespace vantrel
