#include "app/commands/batch/batch_chain.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <utility>

#include "app/commands/batch/batch_outputs.h"
#include "app/commands/batch/batch_overrides.h"
#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/collaboration/super_project_command.h"
#include "app/commands/items/item_commands.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/report_settings_commands.h"
#include "app/commands/reports/simple_report_commands.h"
#include "app/commands/views/view_command_table.h"
#include "app/document/database/archive_commands.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/pareto_level.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "app/document/editing/diagnostic_commands.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/item_delete.h"
#include "app/document/editing/item_set_navigation.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/override_clearing.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/product_mapping_command.h"
#include "app/document/editing/project_date_range.h"
#include "app/document/editing/project_password_command.h"
#include "app/document/editing/time_fences.h"
#include "app/document/editing/units_change.h"
#include "app/document/exports/report_database_output.h"
#include "app/document/exports/report_export.h"
#include "app/document/forecast/archive_initialisation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "app/document/project_io/inherited_overrides.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kScopeHotListItems = 1;

// What a command the run can be asked for writes, for the message that says it was not done.
std::string CommandName(int id) {
  switch (id) {
    case ID_EXPORT_NUMERIC_OUTPUT:
    case ID_SAVE_NUMERIC_OUTPUT:
    case ID_NUMERIC_OUTPUT_HOT_LIST:
      return "the numeric output";
    case ID_EXPORT_EPICOR_OUTPUT:
      return "the Epicor output";
    case ID_EXPORT_FORECAST_REPORT:
    case ID_FORECAST_REPORT_HOT_LIST:
      return "the forecast report";
    case ID_EXPORT_ITEM_REPORT:
      return "the item report";
    case ID_EXPORT_OUTLIERS_REPORT:
      return "the outliers report";
    case ID_EXPORT_OVERRIDES_REPORT:
      return "the overrides report";
    case ID_EXPORT_TRACKING_REPORT:
    case ID_WATERFALL_REPORT_HOT_LIST:
      return "the waterfall report";
    case ID_EXPORT_QUERY_REPORT:
      return "the query report";
    case IDM_EXPORT_EXCEPT_VS_HIST:
      return "the forecasts versus history exceptions report";
    case IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH:
      return "the forecasts versus archive exceptions report";
    case IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL:
      return "the archived forecasts versus actual history exceptions report";
    case IDM_EXPORT_EXCEPT_WATERFALL:
      return "the waterfall exceptions report";
    case IDM_EXPORT_EXCEPT_CUSTOM:
      return "the custom exceptions report";
    case IDM_EXPORT_EXCEPT_FVA_GLOBAL:
      return "the FVA global exceptions report";
    default:
      return "command " + std::to_string(id);
  }
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << seconds << " s";
  return text.str();
}

} // namespace

std::vector<BatchStep> BatchStepsFor(const BatchJobOptions& job) {
  std::vector<BatchStep> steps;
  if (job.NoForecast == 0 && job.ImportSwitch == 0) {
    steps.push_back({ID_DATA_READ, true});
    steps.push_back({ID_DATA_FORECAST, true});
  }
  steps.push_back({ID_BATCH_OVERRIDES, false});
  steps.push_back({ID_BATCH_OUTPUTS, false});
  return steps;
}

std::string StepName(int id) {
  switch (id) {
    case ID_DATA_READ:
      return "Reading data";
    case ID_DATA_FORECAST:
      return "Forecasting and reconciling";
    case ID_BATCH_OVERRIDES:
      return "Importing overrides";
    case ID_BATCH_OUTPUTS:
      return "Writing outputs";
    case ID_ADD_TO_ARCHIVE:
      return "Adding to the archive";
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      return "Saving the project";
    default:
      return "Command " + std::to_string(id);
  }
}

BatchChain::BatchChain(Session& session, std::ostream* progress) : session_(session), progress_(progress) {
  registry_.Register(CommandTarget::Application, ID_APP_EXIT,
                     [this](const CommandMessage&) { exitRequested_ = true; });
}

void BatchChain::Say(const std::string& text) const {
  if (progress_) *progress_ << text << std::endl;
}

void BatchChain::Bind(CScriptDoc& document) {
  CScriptDoc* doc = &document;
  document_ = doc;
  const auto say = [this](int id) { Say(StepName(id) + "..."); };
  const auto add = [this](int id, Handler handler, CommandRegistry::UpdateRule update = {}) {
    registry_.Register(CommandTarget::Document, id, std::move(handler), std::move(update));
  };
  const auto enabledWhen = [](std::function<bool()> predicate) {
    return [predicate = std::move(predicate)] { return EnabledIf(predicate()); };
  };
  add(
      ID_DATA_READ,
      [doc, say](const CommandMessage&) {
        say(ID_DATA_READ);
        OnDataRead(*doc);
      },
      enabledWhen([doc] { return OnUpdateDataRead(*doc); }));
  add(ID_DATA_FORECAST, [doc, say](const CommandMessage&) {
    say(ID_DATA_FORECAST);
    OnDataForecast(*doc);
  });
  add(
      ID_BATCH_OVERRIDES,
      [doc, say](const CommandMessage&) {
        if (!OnUpdateBatchImportOverrides(*doc)) return;
        say(ID_BATCH_OVERRIDES);
        OnBatchImportOverrides(*doc);
      },
      enabledWhen([doc] { return OnUpdateBatchImportOverrides(*doc); }));
  // The batch has no navigator: selecting an item (a layout's selected item, the first item
  // after a new hierarchy order) only makes it the active one.
  add(kMsgSelectItem,
      [doc](const CommandMessage& message) { doc->SetActiveIndex(static_cast<int>(message.lParam)); });
  Session& session = session_;
  add(
      ID_BATCH_OUTPUTS,
      [doc, say, &session](const CommandMessage&) {
        if (!doc->OnUpdateNeedsForecast()) {
          // Without a forecast there is nothing to write; a run that failed before has said why.
          if (!session.Failed())
            doc->AddMessage("Error - the project has no forecast to write the outputs from.");
          session.RecordFailure();
          return;
        }
        say(ID_BATCH_OUTPUTS);
        OnBatchOutputs(*doc);
      },
      enabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }));
  // The forecast and every pending part go into the archive; a project without a database
  // has none to write to, as its save does not.
  add(
      ID_ADD_TO_ARCHIVE,
      [doc, say, &session](const CommandMessage&) {
        if (session.Stopped() || !doc->Database().IsConnected()) return;
        say(ID_ADD_TO_ARCHIVE);
        if (OnAddToArchive(*doc)) return;
        session.RecordFailure();
        // The run ends here: the save that would follow does nothing, the saved project stays.
        if (session.Stopped() && doc->options.BatchJob.NoSave == 0)
          doc->AddMessage(platform::GetResourceString(platform::kIdsProjectNotSaved));
      },
      enabledWhen([doc] { return OnUpdateAddToArchive(*doc); }));
  // The children written since this project last wrote them bring their work back.
  add(
      ID_RELOAD_CHILD_PROJECTS, [doc](const CommandMessage&) { ImportChangedChildProjects(*doc); },
      enabledWhen([doc] { return doc->HasChildProjectSets(); }));
  add(
      ID_CREATE_DSN,
      [doc, &session](const CommandMessage&) {
        if (OnCreateDsn(*doc)) return;
        doc->AddMessage("Error - the project database was not registered as the data source " +
                        ArchiveDataSourceName(doc->projectName) + ".");
        session.RecordFailure();
      },
      enabledWhen([doc] { return OnUpdateCreateDsn(*doc); }));
  // The replay asks for its periods: without a window it fails and says why.
  add(
      ID_OPER_INIT_ARCH,
      [doc, &session](const CommandMessage&) {
        if (!OnOperInitArch(*doc)) session.RecordFailure();
      },
      enabledWhen([doc] { return OnUpdateOperInitArch(*doc); }));
  // The archive's windows: a batch run has none, so each fails by name.
  add(
      ID_ZELT_DATABASE_INFO,
      [doc, &session](const CommandMessage&) {
        if (!OnZeltDatabaseInfo(*doc)) session.RecordFailure();
      },
      enabledWhen([doc] { return OnUpdateZeltDatabaseInfo(*doc); }));
  add(
      ID_ZELT_IMPORT_OVERRIDES,
      [doc, &session](const CommandMessage&) {
        if (!OnZeltImportOverrides(*doc)) session.RecordFailure();
      },
      enabledWhen([doc] { return OnUpdateZeltImportOverrides(*doc); }));
  add(
      ID_ZELT_IMPORT_ARCH_FORECASTS,
      [doc, &session](const CommandMessage&) {
        if (OnZeltImportArchForecasts(*doc) < 0) session.RecordFailure();
      },
      enabledWhen([doc] { return OnUpdateZeltImportArchForecasts(*doc); }));
  // After a failed step the save does nothing: the project saved before stays as it was. A
  // project database lost since the last command fails the save (the check records why)
  // rather than a definition file being written without the database's part.
  add(ID_FILE_SAVE, [doc, say, &session](const CommandMessage&) {
    if (session.Stopped()) return;
    say(ID_FILE_SAVE);
    if (!CheckDatabaseConnection(*doc) || !SaveProject(*doc, {})) session.RecordFailure();
  });
  add(ID_FILE_SAVE_AS, [doc, say, &session](const CommandMessage&) {
    if (session.Stopped()) return;
    say(ID_FILE_SAVE_AS);
    if (!CheckDatabaseConnection(*doc) || !SaveProject(*doc, doc->options.BatchJob.SaveAs))
      session.RecordFailure();
  });
  // The exports of the numeric output and of the report tables: each fails by name when it
  // does not write its file.
  const auto numericOutput = [doc](const CommandMessage&) {
    ExportReportToFile(*doc, doc->options.ExportItems, true, kViewKindNumericOutput);
  };
  // The exports need a forecast (project state 3 or more).
  const auto forecastMade = enabledWhen([doc] { return doc->OnUpdateNeedsForecast(); });
  // The numeric and Epicor outputs follow the collaboration commands' rule.
  const auto collaborationRule = enabledWhen([doc] { return OnUpdateCollaborationCommand(*doc); });
  add(ID_EXPORT_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  add(ID_SAVE_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  add(
      ID_NUMERIC_OUTPUT_HOT_LIST,
      [doc](const CommandMessage&) {
        ExportReportToFile(*doc, kScopeHotListItems, true, kViewKindNumericOutput);
      },
      forecastMade);
  // The report tables of the export command table, each built as its window shows it.
  for (const int id :
       {ID_EXPORT_ITEM_REPORT, ID_EXPORT_OUTLIERS_REPORT, ID_EXPORT_OVERRIDES_REPORT,
        ID_EXPORT_OVERRIDES_FILE, ID_EXPORT_OVERRIDE_RECORDS, ID_EXPORT_OVERRIDES_TRANS_REPORT,
        ID_EXPORT_ITEM_COMMENTS_REPORT, ID_EXPORT_PROD_MAPPING_REPORT, ID_EXPORT_PROD_MAPPING_REPORT_2,
        ID_EXPORT_PROD_MAPPING_OUTPUT, ID_EXPORT_PROD_MAPPING_OUTPUT_2, ID_EXPORT_MAPPED_HIST_OUTPUT,
        ID_EXPORT_MAPPED_HIST_OUTPUT_2, IDM_EXPORT_EXCEPT_VS_HIST, IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH,
        IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL, IDM_EXPORT_EXCEPT_CUSTOM, IDM_EXPORT_EXCEPT_WATERFALL,
        IDM_EXPORT_EXCEPT_FVA_GLOBAL})
    add(
        id, [doc, id](const CommandMessage&) { OnReportExportCommand(*doc, id); }, forecastMade);
  // The forecast and tracking reports take the export path of the numeric output.
  const auto exportToFile = [doc](int kind, std::optional<int> scope) {
    return [doc, kind, scope](const CommandMessage&) {
      ExportReportToFile(*doc, scope.value_or(doc->options.ExportItems), true, kind);
    };
  };
  add(ID_FORECAST_REPORT_HOT_LIST, exportToFile(kViewKindForecastReport, kScopeHotListItems), forecastMade);
  add(ID_WATERFALL_REPORT_HOT_LIST, exportToFile(kViewKindTrackingReport, kScopeHotListItems), forecastMade);
  // The query report's tables (/QUERY): into the output database or one workbook each.
  add(
      ID_EXPORT_QUERY_REPORT, [doc](const CommandMessage&) { OnExportQueryTables(*doc); }, forecastMade);
  // The item comments report window commands.
  RegisterSimpleReportCommands(registry_, document);
  // The collaboration managers are windows: a batch run refuses them by name.
  RegisterCollaborationCommands(registry_, document, session_);
  // The super project's management dialog is a window too.
  RegisterSuperProjectCommand(registry_, document, session_, std::make_shared<NoProjectManagementWindow>());
  // The output design sheets need a window: a batch run refuses them by name.
  RegisterOutputDesignCommands(registry_, document, {std::make_shared<NoOutputDesignWindow>(), {}});
  // The report settings need windows too; the forecast and tracking report exports and the ERP
  // output with its settings. The report exports copy their tables and pictures from report
  // windows, which a batch run does not have, so the batch workbook sources refuse them by name.
  RegisterReportSettingsCommands(registry_, document, {std::make_shared<NoReportSettingsShell>()});
  // The report, graph and override windows, their switches, printing and the arrangement.
  RegisterViewCommands(registry_, document, session_);
  // The main frame's comparison bar is not there in a batch run.
  const auto recalculate = [doc](const CommandMessage&) { OnDataRecalculate(*doc); };
  const auto recalculateEnabled = enabledWhen([doc] { return OnUpdateDataRecalculate(*doc, false); });
  add(ID_DATA_RECALCULATE, recalculate, recalculateEnabled);
  add(ID_DATA_RECALCULATE_HOME, recalculate, recalculateEnabled);
  add(ID_REFRESH_NAVIGATOR, [doc](const CommandMessage&) { OnRefreshNavigator(*doc); });
  add(
      ID_OPER_INHERIT_OVRS, [doc](const CommandMessage&) { OnInheritOverrides(*doc); },
      enabledWhen([doc] { return OnUpdateInheritOverrides(*doc); }));
  add(
      ID_UNLOCK_STAT_FORECASTS, [doc](const CommandMessage&) { OnUnlockStatForecasts(*doc); },
      enabledWhen([doc] { return OnUpdateUnlockStatForecasts(*doc); }));
  add(
      ID_SET_PARETO_LEVEL, [doc](const CommandMessage&) { OnSetParetoLevel(*doc); },
      [doc] {
        const ParetoLevelCommandState state = OnUpdateSetParetoLevel(*doc);
        CommandUpdate update = EnabledIf(state.enabled);
        update.checked = state.checked;
        return update;
      });
  for (const int id : {ID_APPLY_MODIFIERS_BELOW, ID_APPLY_MODIFIERS_ABOVE, ID_APPLY_MODIFIERS_HOT_LIST,
                       ID_APPLY_MODIFIERS_LEVEL, ID_APPLY_MODIFIERS_LEVEL_NAME}) {
    add(
        id, [doc, id](const CommandMessage&) { OnApplyModifiers(*doc, id); },
        enabledWhen([doc] { return OnUpdateApplyModifiers(*doc); }));
  }
  add(
      ID_AUTO_EVENT, [doc](const CommandMessage&) { OnAutoEvent(*doc); },
      enabledWhen([doc] { return OnUpdateAutoEvent(*doc); }));
  add(
      ID_DELETE_OVERRIDES_ITEM, [doc](const CommandMessage&) { OnDeleteOverridesItem(*doc); },
      enabledWhen([doc] { return OnUpdateDeleteOverrides(*doc); }));
  add(
      ID_DELETE_OVERRIDES_BRANCH, [doc](const CommandMessage&) { OnDeleteOverridesBranch(*doc); },
      enabledWhen([doc] { return OnUpdateDeleteOverrides(*doc); }));
  add(
      ID_DELETE_COMMENTS_ITEM, [doc](const CommandMessage&) { OnDeleteCommentsItem(*doc); },
      enabledWhen([doc] { return OnUpdateDeleteCommentsItem(*doc); }));
  add(
      ID_DELETE_COMMENTS_BRANCH, [doc](const CommandMessage&) { OnDeleteCommentsBranch(*doc); },
      enabledWhen([doc] { return OnUpdateDeleteCommentsBranch(*doc); }));
  const auto fenceRule = [](TimeFenceCommandState state) {
    CommandUpdate update = EnabledIf(state.enabled);
    update.checked = state.checked;
    return update;
  };
  add(
      ID_OPER_TIME_FENCE_ENABLE, [doc](const CommandMessage&) { OnTimeFenceEnable(*doc); },
      [doc, fenceRule] { return fenceRule(OnUpdateTimeFenceEnable(*doc)); });
  add(
      ID_CREATE_TIME_FENCE, [doc](const CommandMessage&) { OnCreateTimeFence(*doc); },
      enabledWhen([doc] { return OnUpdateCreateTimeFence(*doc); }));
  add(
      ID_OPER_TIME_FENCE_FREEZE_NEXT, [doc](const CommandMessage&) { OnTimeFenceFreezeNext(*doc); },
      [doc, fenceRule] { return fenceRule(OnUpdateTimeFenceFreezeNext(*doc)); });
  // The password is typed at the screen: asked for in a batch run, the command fails by name.
  add(
      IDM_SET_PASSWORD, [doc](const CommandMessage&) { OnSetPassword(*doc); },
      enabledWhen([doc] { return OnUpdateSetPassword(*doc); }));
  add(
      ID_OPER_CHANGE_RESET_DATES, [doc](const CommandMessage&) { OnResetProjectDates(*doc); },
      enabledWhen([doc] { return OnUpdateResetProjectDates(*doc); }));
  add(
      ID_DELETE_CALC_ROWS, [doc](const CommandMessage&) { OnDeleteCalcRows(*doc); },
      enabledWhen([doc] { return OnUpdateDiagnosticCommands(*doc); }));
  add(
      ID_AUDIT_LEVEL_TOTALS, [doc](const CommandMessage&) { OnAuditLevelTotals(*doc); },
      enabledWhen([doc] { return OnUpdateDiagnosticCommands(*doc); }));
  RegisterItemEditingCommands(*doc);
  // Reforecast, add comment (a window: refused by name) and the search box (none here).
  RegisterItemCommands(registry_, document, session_);
}

// The hierarchy, units and item editing commands. A batch run shows no dialog: the
// commands that need one (the level order, a new name, the product-mapping window) are
// refused by name and fail the run, as does a change that could not be made.
void BatchChain::RegisterItemEditingCommands(CScriptDoc& document) {
  CScriptDoc* doc = &document;
  Session& session = session_;
  const auto add = [this](int id, Handler handler, std::function<bool()> enabled) {
    registry_.Register(CommandTarget::Document, id, std::move(handler),
                       [enabled = std::move(enabled)] { return EnabledIf(enabled()); });
  };
  const auto failUnless = [&session](bool done) {
    if (!done) session.RecordFailure();
  };
  add(
      IDM_HIER_LEVEL_REORDER,
      [doc, failUnless](const CommandMessage&) { failUnless(OnHierLevelReorder(*doc)); },
      [doc] { return OnUpdateHierLevelReorder(*doc); });
  add(
      IDM_HIER_RESTORE, [doc, failUnless](const CommandMessage&) { failUnless(OnHierRestore(*doc)); },
      [doc] { return OnUpdateHierRestore(*doc); });
  add(
      ID_OPER_CHANGE_UNITS,
      [doc, failUnless](const CommandMessage& message) {
        const std::size_t before = doc->Messages().Size();
        OnChangeUnits(*doc, static_cast<int>(message.wParam));
        failUnless(doc->Messages().Size() == before);
      },
      [doc] { return doc->GetProjectState() >= kStateDataRead; });
  const auto navigable = [doc] { return OnUpdateNavigateItems(*doc); };
  add(
      ID_NAVIGATE_ALL_ITEMS, [doc](const CommandMessage&) { OnNavigateAllItems(*doc); }, navigable);
  add(
      ID_NAVIGATE_SELECTION, [doc](const CommandMessage&) { OnNavigateSelection(*doc); }, navigable);
  add(
      ID_NAVIGATE_ACTIVE_LEVEL, [doc](const CommandMessage&) { OnNavigateActiveLevel(*doc); }, navigable);
  add(
      ID_REMOVE_ITEMS, [doc, failUnless](const CommandMessage&) { failUnless(OnRemoveItems(*doc) >= 0); },
      [doc] { return OnUpdateRemoveItems(*doc); });
  add(
      ID_ITEM_CUT, [doc](const CommandMessage&) { OnCutItem(*doc); },
      [doc] { return OnUpdateCutItem(*doc); });
  add(
      ID_ITEM_COPY, [doc](const CommandMessage&) { OnCopyItem(*doc); }, [doc] { return CanEditItems(*doc); });
  add(
      ID_ITEM_PASTE, [doc, failUnless](const CommandMessage&) { failUnless(OnPasteItem(*doc)); },
      [doc] { return OnUpdatePasteItem(*doc); });
  add(
      ID_ITEM_PASTE_COPY, [doc, failUnless](const CommandMessage&) { failUnless(OnPasteCopy(*doc)); },
      [doc] { return OnUpdateCutItem(*doc); });
  add(
      ID_ITEM_RENAME,
      [doc, failUnless](const CommandMessage&) {
        const std::size_t before = doc->Messages().Size();
        OnRenameItem(*doc);
        failUnless(doc->Messages().Size() == before);
      },
      [doc] { return CanEditItems(*doc); });
  add(
      ID_ITEM_DELETE,
      [doc, failUnless](const CommandMessage&) {
        const std::size_t before = doc->Messages().Size();
        OnDeleteItem(*doc);
        failUnless(doc->Messages().Size() == before);
      },
      [doc] { return OnUpdateDeleteItem(*doc); });
  add(
      IDM_PRODUCT_MAPPING,
      [doc, failUnless](const CommandMessage&) {
        OnProductMapping(*doc);
        failUnless(doc->RunSession().ShowsWindows());
      },
      [doc] { return OnUpdateProductMapping(*doc); });
  // Overrides cleared and items discontinued; a refused delete or discontinuation fails the run.
  add(
      ID_CLEAR_OVERRIDES_ITEM,
      [doc, failUnless](const CommandMessage&) { failUnless(OnClearOverridesItem(*doc) >= 0); },
      [doc] { return OnUpdateClearOverrides(*doc); });
  add(
      ID_CLEAR_OVERRIDES_NODE,
      [doc, failUnless](const CommandMessage&) { failUnless(OnClearOverridesNode(*doc) >= 0); },
      [doc] { return OnUpdateClearOverrides(*doc); });
  for (const int id : {IDM_ITEM_DISCONTINUE, IDM_ITEM_DISCONTINUE_CMD}) {
    add(
        id, [doc, failUnless](const CommandMessage&) { failUnless(OnItemDiscontinue(*doc)); },
        [doc] { return OnUpdateItemDiscontinue(*doc); });
  }
  // The last period comes from a window: in batch the command fails by name.
  add(
      IDM_ITEM_DISCONTINUE_AFTER,
      [doc, failUnless](const CommandMessage&) { failUnless(OnItemDiscontinueAfter(*doc)); },
      [doc] { return OnUpdateItemDiscontinueAfter(*doc).enabled; });
}

bool BatchChain::IsStep(int id) const {
  return std::any_of(steps_.begin(), steps_.end(), [id](const BatchStep& step) { return step.id == id; });
}

void BatchChain::Post(const CommandMessage& message) {
  // A step asked for again after its turn (a forecast that a later step made out of date)
  // runs as an ordinary command.
  const bool started = std::find(started_.begin(), started_.end(), message.id) != started_.end();
  if (IsStep(message.id) && !started) {
    asked_.push_back(message.id);
  } else {
    posted_.push_back(message);
  }
}

void BatchChain::Send(const CommandMessage& message) { Route(message); }

void BatchChain::RunPosted() {
  while (!posted_.empty()) {
    const CommandMessage message = posted_.front();
    posted_.pop_front();
    Route(message);
  }
}

void BatchChain::Run(const std::vector<BatchStep>& steps) {
  steps_ = steps;
  // What the open posted before the steps were known: its steps are asked for.
  std::deque<CommandMessage> posted = std::exchange(posted_, {});
  for (const CommandMessage& message : posted) Post(message);
  RunPosted();
  for (const BatchStep& step : steps_) {
    if (!RunStep(step)) break;
  }
  // The chain always ends with the exit, so the status files get written.
  Route({ID_APP_EXIT});
}

bool BatchChain::RunStep(const BatchStep& step) {
  if (exitRequested_) return false;
  if (step.whenAsked && std::find(asked_.begin(), asked_.end(), step.id) == asked_.end()) {
    // A step that failed asks for nothing more: the chain ends at it. One that ended without
    // asking and without saying why leaves the run unfinished.
    if (!session_.Failed()) {
      AddMessage("Error - the batch run stopped before its last step.");
      session_.RecordFailure();
    }
    return false;
  }
  const bool failedBefore = session_.Failed();
  const auto start = std::chrono::steady_clock::now();
  started_.push_back(step.id);
  Route({step.id});
  RunPosted();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool failed = !failedBefore && session_.Failed();
  records_.push_back({step.id, seconds, failed});
  Say(StepName(step.id) + (failed ? ": failed after " : ": done in ") + Seconds(seconds) + ".");
  return true;
}

void BatchChain::AddMessage(const std::string& text) {
  if (document_) {
    document_->AddMessage(text);
  } else {
    session_.AddMessage(text);
  }
}

void BatchChain::RefuseUnperformable(int id) {
  if (!session_.FailOnUnhandledCommand()) return;
  const std::string what = CommandName(id);
  session_.RecordFailure();
  const std::string text =
      "Error - the automatic run cannot write " + what + ": this build does not perform it.";
  if (document_) document_->AddMessage(text);
}

void BatchChain::Route(const CommandMessage& message) {
  // Once the exit has run, commands are dropped: the program is ending.
  if (exitRequested_) return;
  routed_.push_back(message.id);
  if (!registry_.HandlerOf(message.id)) {
    unhandled_.push_back(message.id);
    RefuseUnperformable(message.id);
    return;
  }
  const bool failedBefore = session_.Failed();
  const std::size_t messagesBefore = document_ ? document_->Messages().Size() : 0;
  const auto start = std::chrono::steady_clock::now();
  std::string broke;
  try {
    registry_.Route(message);
  } catch (const std::exception& error) {
    broke = StepName(message.id) + " failed: " + error.what();
  } catch (...) {
    broke = StepName(message.id) + " failed: an unknown exception was thrown.";
  }
  if (!broke.empty()) {
    // A step that breaks fails the run; the chain then goes to the exit, and the batch
    // log says "0".
    session_.RecordFailure(broke);
    Say(broke);
    if (document_) document_->AddMessage(broke);
  }
  if (!failedBefore && session_.Failed()) NameSilentFailure(message.id, messagesBefore);
  seconds_[message.id] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BatchChain::SecondsIn(int id) const {
  const auto found = seconds_.find(id);
  return found == seconds_.end() ? 0.0 : found->second;
}

void BatchChain::NameSilentFailure(int id, std::size_t messagesBefore) {
  // A nested command that failed first has named itself already.
  if (!document_ || document_->Messages().Size() != messagesBefore) return;
  document_->AddMessage("Error - " + StepName(id) + " failed without naming a cause.");
}

} // namespace vantrel
