/*
 * Runs a script's steps in order, following modal dialogs by recursion: a step executed by
 * RunSteps may open a dialog, whose loop calls RunInDialog, which calls RunSteps again. The levels
 * share next_, so an inner level carries on where the outer one stopped, and the outer one resumes
 * after the last step taken inside.
 */
#include "app/ui/testing/step_run.h"

namespace vantrel {

StepRun::StepRun(const StepScript& script, StepRunHost& host)
    : script_(script), host_(host), logged_(script.steps.size(), false) {}

int StepRun::Run() {
  if (!script_.errors.empty()) {
    const StepScriptError& error = script_.errors.front();
    // A stand-alone step record carries the line number, so that a parse error is logged in the
    // same form as a failed step.
    UiStep unparsed;
    unparsed.line = error.line;
    unparsed.text = "(the line does not parse)";
    Fail(unparsed, error.message);
    return kStepRunFailedStatus;
  }
  RunSteps(nullptr);
  if (failed_) return kStepRunFailedStatus;
  host_.Log(std::string(kScriptDoneLine));
  return 0;
}

void StepRun::RunInDialog(const StepDialog& dialog) {
  // The step that opened the dialog has done its part.
  if (!running_.empty() && !logged_[running_.back()]) {
    host_.Log(StepOkLine(script_.steps[running_.back()]));
    // Keeps the outer RunSteps from logging the same step again once the dialog has closed.
    logged_[running_.back()] = true;
  }
  host_.Log(DialogLine(dialog.name));
  dialogs_.push_back(dialog.name);
  if (!Finished()) RunSteps(&dialog);
  dialogs_.pop_back();
  // A step may already have closed the dialog, hence the test before ending it.
  if (failed_ && dialog.isOpen()) dialog.end();
}

void StepRun::RunSteps(const StepDialog* dialog) {
  const auto open = [dialog] { return dialog == nullptr || dialog->isOpen(); };
  while (!Finished() && open()) {
    if (next_ >= script_.steps.size()) {
      if (dialog != nullptr) Fail(LastStep(), "the script ended with the dialog " + dialog->name + " open");
      return;
    }
    const std::size_t waitedFor = next_;
    if (!host_.WaitIdle()) {
      if (!Finished())
        Fail(next_ < script_.steps.size() ? script_.steps[next_] : LastStep(),
             "the program did not come to rest in 60 s");
      return;
    }
    // A dialog that opened while the program came to rest took steps, or ended the run.
    if (Finished() || next_ != waitedFor || !open()) continue;
    // Advanced before the step runs, so that a dialog opened by it starts with the following step
    // and not with this one again.
    const std::size_t index = next_++;
    const UiStep& step = script_.steps[index];
    running_.push_back(index);
    const bool ends = step.kind == UiStepKind::Quit || step.kind == UiStepKind::ExpectExit;
    const std::string failure =
        ends && dialog != nullptr ? "the dialog " + dialog->name + " is open" : host_.Execute(step);
    running_.pop_back();
    // The inner level has already logged the failure; going on would report it twice.
    if (failed_) return; // a step inside a dialog this step opened failed
    if (!failure.empty()) {
      Fail(step, failure);
      return;
    }
    if (!logged_[index]) host_.Log(StepOkLine(step));
    logged_[index] = true;
    if (ends) quit_ = true; // the program is closing: no step runs after it
  }
}

void StepRun::Fail(const UiStep& step, const std::string& reason) {
  host_.Log(StepFailLine(step, reason));
  host_.WriteFailureFiles();
  failed_ = true;
}

UiStep StepRun::LastStep() const {
  if (next_ > 0) return script_.steps[next_ - 1];
  UiStep none;
  none.text = "(before the first step)";
  return none;
}

} // namespace vantrel
