// The batch run once its project is open: a list of named steps built from the job's
// switches, run in order through the command registry.
//
// The steps are the read, the forecast, the override step (which updates the child
// projects under /UPDATE) and the outputs, which send the export commands and the save in
// their fixed order. The load asks for the read and the read for the forecast. A read that
// fails asks for nothing, and the chain ends there; a step the document did not ask for
// without a failure ends the chain as failed, since the run cannot go on without it. Once
// the forecast has been asked for, the override step and the outputs follow in every case:
// after a failure each of them does only what a failed run still does (the outputs write
// their reports, the save is skipped, the child projects are left alone). The chain always
// reaches the exit, so the status files are always written. Each step's time and outcome
// go to the progress stream.
//
// Commands the document posts or sends on the way (exports, views, the save) are routed
// through the same registry at once. One that no target handles fails the run by the
// session's policy, naming what was not written: the run was asked for it.
//
// The chain keeps the order of the steps, their timing and the progress lines. The commands
// themselves are the document's command table (app/commands/document/document_command_table.h),
// the same the desktop window registers; the chain adds the application's exit and, having no
// main window, makes the item a message selects the active one.
#pragma once

#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/core/session/session.h"

namespace vantrel {

class CScriptDoc;

// One step of the chain: the command that performs it, and whether the document must have
// asked for it before its turn.
struct BatchStep {
  int id;
  bool whenAsked;
};

// What one step did.
struct BatchStepRecord {
  int id;
  double seconds;
  bool failed;
};

// The steps after the project is open. /NOFORECAST and /IMPORT keep the project's forecast:
// no read and no forecast.
std::vector<BatchStep> BatchStepsFor(const BatchJobOptions& job);

// The steps and commands as the progress names them; other commands by their id.
std::string StepName(int id);

// The document's dispatcher in a batch run.
class BatchChain : public CommandDispatcher {
 public:
  using Handler = CommandRegistry::Handler;
  explicit BatchChain(Session& session, std::ostream* progress = nullptr);
  // The registry's handlers refer to this chain.
  BatchChain(const BatchChain&) = delete;
  BatchChain& operator=(const BatchChain&) = delete;

  // Registers the document's commands from the document command table; a step that fails
  // names its cause in its message list.
  void Bind(CScriptDoc& document);
  // Tests replace a handler here for the steps of other branches.
  CommandRegistry& Registry() { return registry_; }
  const CommandRegistry& Registry() const { return registry_; }

  // A step of the chain that is posted before its turn is remembered as asked for; any other
  // command waits until the current one has returned.
  void Post(const CommandMessage& message) override;
  // Routes the command now.
  void Send(const CommandMessage& message) override;
  // Runs the steps in order, each followed by the commands posted during it, then the exit.
  // The commands posted before (the open's) run first.
  void Run(const std::vector<BatchStep>& steps);

  bool ExitRequested() const { return exitRequested_; }
  // Every command routed, steps and the commands they sent, in order.
  const std::vector<int>& Routed() const { return routed_; }
  const std::vector<int>& Unhandled() const { return unhandled_; }
  const std::vector<BatchStepRecord>& StepRecords() const { return records_; }
  // Seconds spent in the commands of the id (nested commands count for both).
  double SecondsIn(int id) const;

 private:
  void Say(const std::string& text) const;
  // The progress line as a named command starts: a step, the archive or the save when the
  // run still writes.
  void Announce(int id);
  // To the document's message list, or the session's without a document.
  void AddMessage(const std::string& text);
  // Routes one command, timed; a command that throws fails the run.
  void Route(const CommandMessage& message);
  void RefuseUnperformable(int id);
  // A step that failed the run and said nothing about it is named in the message list.
  void NameSilentFailure(int id, std::size_t messagesBefore);
  bool IsStep(int id) const;
  void RunPosted();
  // False when the chain ends here: the exit has run, or the document did not ask for the step.
  bool RunStep(const BatchStep& step);

  CommandRegistry registry_;
  Session& session_;
  std::ostream* progress_;
  CScriptDoc* document_ = nullptr;
  std::vector<BatchStep> steps_;
  std::vector<int> asked_;
  std::vector<int> started_;
  std::deque<CommandMessage> posted_;
  bool exitRequested_ = false;
  std::vector<int> routed_;
  std::vector<int> unhandled_;
  std::vector<BatchStepRecord> records_;
  std::map<int, double> seconds_;
};

} // namespace vantrel
