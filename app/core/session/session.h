// The run the program is in: who answers its questions, where its progress goes, what it
// decides by whether someone sits at the screen, and what went wrong in it.
//
// The desktop window, a batch run and each test make their own session and hand it to the
// document; nothing in the core asks which kind of run it is in, only the session's policy
// questions below, each named after what it decides.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/session/kept_log_lines.h"
#include "app/core/settings/app_settings.h"
#include "platform/ui_services/progress_sink.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

// Interactive: a user at the desktop window. Batch: an unattended run from the command line,
// which nobody answers and whose job options (the switches) govern what it does. Private: a
// document another run works on and never shows (a child project being written): it behaves
// as a document of the desktop, asking its own prompt, but has no window, so what it would
// ask the windows (their places) is what the document holds, and none of the run's job options.
enum class RunMode { Interactive, Batch, Private };

// What each kind of run decides, one row per question (session.cpp holds the table).
struct RunPolicy {
  // Questions, choices and message boxes may be put to the user; without, the prompt
  // answers by its default rule and choices keep what they suggest.
  bool mayAskUser;
  // The run has windows: views, the navigator's tooltips, the hot list display, progress
  // dialogs, sounds after long work and the update check.
  bool showsWindows;
  // The job options of the command line (folders, switches, override file, save as) apply.
  bool followsJobOptions;
  // Messages go to the run's message list (and its error file) as they come, not into a box.
  bool listsMessages;
  // A failed step ends the run: later steps do nothing but let the program exit.
  bool stopsAtFirstFailure;
  // A command the run posts and no target handles fails the run.
  bool failsOnUnhandledCommand;
  // Overrides are reconciled as soon as the forecast is made, not left pending for the user.
  bool reconcilesAtOnce;
  // The data-source connection stays open between the reads of one run.
  bool keepsDataConnectionOpen;
  // The project file is locked while the run has it open.
  bool locksProjectFile;
  // A save compacts the project database at the project's vacuum frequency; an unattended
  // run leaves that long step to the user's next save.
  bool compactsOnSave;
  // Opening a project makes its folder the settings' projects folder (where the next open
  // or save dialog starts); a document worked on behind another leaves it alone.
  bool remembersProjectFolder;

  static RunPolicy For(RunMode mode);
};

// What a command says that the policy does not offer: a run without windows opens none, and
// only a run that follows job options runs their steps.
inline constexpr const char* kReasonShowsNoWindows = "An automatic run shows no windows.";
inline constexpr const char* kReasonFollowsNoJobOptions = "Only a run started with job options follows them.";

class Session {
 public:
  // Without a prompt: one that answers by the default rule and writes to standard error.
  // Without settings: the run's own, at their defaults until someone loads them (a run's
  // settings are never shared with another run unless given to it).
  explicit Session(RunMode mode, std::shared_ptr<platform::UserPrompt> prompt = {},
                   std::shared_ptr<platform::ProgressSink> progress = {},
                   std::shared_ptr<CAppSettings> settings = {});

  // --- Run policy --------------------------------------------------------------------------
  // A run changes its mode once it knows it (the command line of the program), tests at will.
  void SetMode(RunMode mode);
  const RunPolicy& Policy() const { return policy_; }
  bool MayAskUser() const { return policy_.mayAskUser; }
  bool ShowsWindows() const { return policy_.showsWindows; }
  bool FollowsJobOptions() const { return policy_.followsJobOptions; }
  bool ListsMessages() const { return policy_.listsMessages; }
  bool FailOnUnhandledCommand() const { return policy_.failsOnUnhandledCommand; }
  bool ReconcilesAtOnce() const { return policy_.reconcilesAtOnce; }
  bool KeepsDataConnectionOpen() const { return policy_.keepsDataConnectionOpen; }
  bool LocksProjectFile() const { return policy_.locksProjectFile; }
  bool RemembersProjectFolder() const { return policy_.remembersProjectFolder; }
  // The line the project log starts its session with.
  std::string RunningLine() const;

  // --- Prompt and progress -----------------------------------------------------------------
  platform::UserPrompt& Prompt() const { return *prompt_; }
  const std::shared_ptr<platform::UserPrompt>& SharedPrompt() const { return prompt_; }
  platform::ProgressSink& Progress() const { return *progress_; }

  // --- Settings of the program -----------------------------------------------------------
  // The settings file's options and folders the run works with; a private document's run
  // shares those of the run that made it.
  CAppSettings& Settings() const { return *settings_; }
  const std::shared_ptr<CAppSettings>& SharedSettings() const { return settings_; }
  // The hidden debug mode (kept with the settings, which switch it on when they load).
  bool DebugKeys() const { return settings_->DebugKeys; }
  void SetDebugKeys(bool on) { settings_->DebugKeys = on; }

  // --- Failure record ----------------------------------------------------------------------
  // Marks the run failed; the first cause given is kept for the exit report.
  void RecordFailure(const std::string& cause = {});
  // A step of the job that did not do its work because the database refused it (the database
  // has said why): a run that follows job options fails; any other run has shown the message
  // and goes on.
  void RecordRefusedJobStep();
  // Forgets the failure and its cause (a command line that parsed again).
  void ClearFailure();
  bool Failed() const;
  std::string FirstError() const;
  // The run has failed and its policy ends it at the first failure: steps do nothing more.
  bool Stopped() const { return policy_.stopsAtFirstFailure && Failed(); }
  // A project definition file of the run could not be written; a run that ends at its first
  // failure writes no further definition file after that.
  void RecordDefinitionWriteFailure();
  bool DefinitionWriteFailed() const;

  // --- Messages of the run -----------------------------------------------------------------
  // What the run reports outside a document (the command line, status files).
  void AddMessage(std::string text);
  std::vector<std::string> Messages() const;
  // Hands the messages over (a document that opens takes them into its own list).
  std::vector<std::string> TakeMessages();
  // The non-critical messages of the command that runs: counts the next one and gives its
  // number, from 1. A command that starts counts from the beginning again.
  int CountLimitedMessage() { return limitedMessages_.fetch_add(1) + 1; }
  int LimitedMessageCount() const { return limitedMessages_.load(); }
  void RestartLimitedMessages() { limitedMessages_.store(0); }

  // The project log's lines kept until the project has a file (project_log.h).
  KeptLogLines& LogLinesKept() { return keptLogLines_; }
  const KeptLogLines& LogLinesKept() const { return keptLogLines_; }

  // --- Choices the windows keep for the run -----------------------------------------------
  // New child projects are named without asking (on at the start of the run).
  bool AutoNamesChildProjects() const { return autoNameChildProjects_; }
  void SetAutoNameChildProjects(bool on) { autoNameChildProjects_ = on; }
  // The running number of the run's new documents (the "Project%02d" names): the first is 1.
  int NextNewDocumentNumber() { return newDocuments_.fetch_add(1) + 1; }

 private:
  RunPolicy policy_;
  std::shared_ptr<platform::UserPrompt> prompt_;
  std::shared_ptr<platform::ProgressSink> progress_;
  std::shared_ptr<CAppSettings> settings_;
  mutable std::mutex mutex_;
  bool failed_ = false;
  bool definitionWriteFailed_ = false;
  std::string firstError_;
  std::vector<std::string> messages_;
  std::atomic<int> limitedMessages_{0};
  bool autoNameChildProjects_ = true;
  KeptLogLines keptLogLines_;
  std::atomic<int> newDocuments_{0};
};

} // namespace vantrel
