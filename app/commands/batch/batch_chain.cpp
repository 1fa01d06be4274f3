#include "app/commands/batch/batch_chain.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/exports/report_export.h"

namespace vantrel {
namespace {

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

BatchChain::BatchChain(Session& session, std::ostream* progress)
    : registry_(&session), session_(session), progress_(progress) {
  registry_.Register(CommandTarget::Application, ID_APP_EXIT,
                     [this](const CommandMessage&) { exitRequested_ = true; });
}

void BatchChain::Say(const std::string& text) const {
  if (progress_) *progress_ << text << std::endl;
}

void BatchChain::Bind(CScriptDoc& document) {
  document_ = &document;
  // A batch run has none of the command layer's windows: their commands are refused by name.
  RegisterDocumentCommands(registry_, document, session_, HeadlessCommandWindows());
  // The batch has no navigator: selecting an item (a layout's selected item, the first item
  // after a new hierarchy order), a message to the main window, only makes it the active one.
  CScriptDoc* doc = &document;
  registry_.Register(CommandTarget::Frame, kMsgSelectItem, [doc](const CommandMessage& message) {
    doc->SetActiveIndex(static_cast<int>(message.lParam));
  });
}

void BatchChain::Announce(int id) {
  bool announced = false;
  switch (id) {
    case ID_DATA_READ:
    case ID_DATA_FORECAST:
      announced = true;
      break;
    case ID_BATCH_OVERRIDES:
    case ID_BATCH_OUTPUTS:
      // A step its rule does not offer does nothing (no job options, no forecast to write).
      announced = registry_.Update(id).enabled;
      break;
    case ID_ADD_TO_ARCHIVE:
      // After a failed step nothing is archived; without a database there is nothing to add to.
      announced =
          !session_.Stopped() && document_ != nullptr && document_->Database().Connection().IsConnected();
      break;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      announced = !session_.Stopped(); // after a failed step nothing is saved
      break;
    default:
      break;
  }
  if (announced) Say(StepName(id) + "...");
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
  Announce(message.id);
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
