// The order the steps of a step file run in, without a toolkit. The steps run one after the
// other, each once the program is at rest. A modal dialog that a step opens (one that is not a
// message box and that no queued answer ends) takes the steps that follow: they run inside the
// dialog's own loop until one of them ends it, and the steps after that run where the dialog
// was opened; dialogs opened inside dialogs likewise. No step runs twice. The first failure
// ends the run: its line is logged, the failure files are written and every dialog still open
// is ended. A script that ends with a dialog open, or quits inside one, fails naming it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/testing/step_script.h"

namespace vantrel {

inline constexpr int kStepRunFailedStatus = 3;

// What runs a step and what it acts on: the program's side of the run.
class StepRunHost {
 public:
  virtual ~StepRunHost() = default;
  // Empty when the step did what it says, else why not.
  virtual std::string Execute(const UiStep& step) = 0;
  // Waits until the program is at rest; false when it did not come to rest in time.
  virtual bool WaitIdle() = 0;
  virtual void Log(const std::string& line) = 0;
  // The files of the first failure (a screenshot and the program's state).
  virtual void WriteFailureFiles() = 0;
};

// A dialog the steps go on in: its name for the log and the failures, whether it is still
// open, and how it is ended when the run fails or the script ends with it open.
struct StepDialog {
  std::string name;
  std::function<bool()> isOpen;
  std::function<void()> end;
};

class StepRun {
 public:
  StepRun(const StepScript& script, StepRunHost& host);

  // Runs the script from its first step: 0 when every step ran or "quit" ended it, 3 after a
  // failure. A script with a line that does not parse runs no step: its first error is the
  // failure.
  int Run();
  // A dialog opened while a step ran (called from the dialog's own loop): counts the step
  // that opened it as done, logs "dialog: <name>" and runs the following steps inside it
  // while it is open. After a failure it ends the dialog.
  void RunInDialog(const StepDialog& dialog);

  // The run ended with a failure, or a "quit" or "expect-exit" step ran: no further step runs.
  bool Finished() const { return failed_ || quit_; }
  bool Failed() const { return failed_; }
  bool Quit() const { return quit_; }
  // The number of dialogs the steps are inside now.
  std::size_t Depth() const { return dialogs_.size(); }

 private:
  // Runs steps until the dialog (null: the main window) is no longer open, the steps run out,
  // or the run is finished.
  void RunSteps(const StepDialog* dialog);
  void Fail(const UiStep& step, const std::string& reason);
  // The step that ran last, for a failure that comes after it.
  UiStep LastStep() const;

  const StepScript& script_;
  StepRunHost& host_;
  std::size_t next_ = 0;             // the next step to run
  std::vector<bool> logged_;         // the step's "ok" line is written
  std::vector<std::size_t> running_; // the steps running now, one a level, innermost last
  std::vector<std::string> dialogs_; // the dialogs the steps are inside, innermost last
  bool failed_ = false;
  bool quit_ = false;
};

} // namespace vantrel
