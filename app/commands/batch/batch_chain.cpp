#include "app/commands/batch/batch_chain.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <iomanip>
#include <sstream>
#include <utility>

#include "app/commands/batch/batch_outputs.h"
#include "app/commands/batch/batch_overrides.h"
#include "app/commands/reports/simple_report_commands.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/pareto_level.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/exports/report_export.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/project_io/inherited_overrides.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"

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
  const auto exportReport = [doc](int kind) {
    return [doc, kind](const CommandMessage&) { OnExportReport(*doc, kind, doc->options.ExportItems, true); };
  };
  // The exports need a forecast (project state 3 or more).
  const auto forecastMade = enabledWhen([doc] { return doc->OnUpdateNeedsForecast(); });
  add(ID_EXPORT_NUMERIC_OUTPUT, numericOutput, forecastMade);
  add(ID_SAVE_NUMERIC_OUTPUT, numericOutput, forecastMade);
  add(
      ID_NUMERIC_OUTPUT_HOT_LIST,
      [doc](const CommandMessage&) {
        ExportReportToFile(*doc, kScopeHotListItems, true, kViewKindNumericOutput);
      },
      forecastMade);
  add(ID_EXPORT_ITEM_REPORT, exportReport(kViewKindItemReport), forecastMade);
  add(ID_EXPORT_OUTLIERS_REPORT, exportReport(kViewKindOutlierReport), forecastMade);
  RegisterSimpleReportCommands(registry_, document);
  add(
      ID_EXPORT_OVERRIDES_REPORT,
      [doc](const CommandMessage&) {
        const int kind =
            doc->options.OverrideMode83 != 0 ? kViewKindOverrideRecords : kViewKindOverrideReport;
        OnExportReport(*doc, kind, doc->options.ExportItems, true);
      },
      forecastMade);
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
  // The archive step has no handler yet either; a run that only archives (the scheduled
  // forecast-and-save run does) is not failed for it.
  if (!session_.FailOnUnhandledCommand() || id == ID_ADD_TO_ARCHIVE) return;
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
