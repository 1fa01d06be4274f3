// The order of a step run whose steps open modal dialogs, against a program that stands in
// for the window's: "command 1xx" opens the dialog of that name and runs its loop at once (as
// a modal dialog's loop runs inside the step that opened it), "key F2" has the next wait for
// rest open one, "press 1" ends the innermost open dialog, "expect-control missing" fails.
#include "app/ui/testing/step_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// Plays the host of a step run and records what the run does with it, so that the tests can
// compare order, nesting and log. RunScript parses a text, joins run and program and starts the
// run, which calls Execute, WaitIdle and Log here. When a step or a wait opens a dialog, Open
// calls back into the same run through RunInDialog, so the following steps run nested inside the
// call that opened it. The list of open dialogs is the shared state: "press 1" shortens it, and
// the callbacks given to the run read or cut it.
class DialogProgram final : public StepRunHost {
 public:
  // The step that opens each dialog, and the dialogs' names.
  std::map<std::string, std::string> opens = {{"command 100", "\"Add Layout\" (210)"}, {"command 200", "B"}};

  std::string Execute(const UiStep& step) override {
    executed.push_back(step.line);
    // Taken before the step acts, so a step that opens a dialog is recorded at the depth outside
    // it: "command 100" gives 0.
    depths.push_back(run->Depth());
    // Open comes back only after the run has left the dialog, so later steps have already executed
    // when this call returns.
    if (const auto dialog = opens.find(step.text); dialog != opens.end()) Open(dialog->second);
    if (step.text == "key F2") openOnWait = "C";
    if (step.text == "press 1") {
      // A text returned from here is the reason the step failed; an empty one means it succeeded.
      if (open.empty()) return "no button 1";
      open.pop_back();
    }
    if (step.text == "expect-control missing") return "no control missing";
    return {};
  }
  bool WaitIdle() override {
    // The name is cleared before the dialog opens, because the steps inside it wait for rest too
    // and would otherwise open it again.
    if (!openOnWait.empty()) Open(std::exchange(openOnWait, {}));
    return true;
  }
  void Log(const std::string& line) override { log.push_back(line); }
  void WriteFailureFiles() override { ++failureFiles; }

  // The dialog's loop: it runs the steps until the dialog is ended.
  void Open(const std::string& name) {
    open.push_back(name);
    // The dialog's own level, counted from 1: "Add Layout" gets 1 and a "B" opened inside it gets
    // 2.
    const std::size_t at = open.size();
    StepDialog dialog;
    dialog.name = name;
    // A dialog stays open while deeper ones are: after one "press 1" at size 2, level 2 is closed
    // and level 1 still open.
    dialog.isOpen = [this, at] { return open.size() >= at; };
    dialog.end = [this, at, name] {
      ended.push_back(name);
      // Cuts the list to what was open before this dialog, which also drops anything still open
      // above it.
      open.resize(at - 1);
    };
    run->RunInDialog(dialog);
  }

  // Not owned. It points to a local of RunScript, so it is valid only during that call; the tests
  // afterwards read just the records.
  StepRun* run = nullptr;
  std::vector<std::string> open; // innermost last
  std::string openOnWait;
  std::vector<int> executed;
  std::vector<std::size_t> depths;
  std::vector<std::string> log;
  // Holds the dialogs the run had to end itself; those closed by "press 1" do not appear here.
  std::vector<std::string> ended;
  int failureFiles = 0;
};

struct Outcome {
  int status = 0;
  DialogProgram program;
};

void RunScript(const std::string& text, Outcome& outcome) {
  const StepScript script = ParseStepScript(text);
  StepRun run(script, outcome.program);
  // The run takes the program in its constructor and the program needs the run for its callbacks,
  // so this link must be made before Run starts.
  outcome.program.run = &run;
  outcome.status = run.Run();
}

TEST(StepRun, StepsAfterADialogOpenedRunInsideItUntilOneEndsItEachOnce) {
  Outcome outcome;
  RunScript("command 100\nset 1419 Weekly\ncommand 200\npress 1\npress 1\nexpect-no-message\n", outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.program.executed, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(outcome.program.depths, (std::vector<std::size_t>{0, 1, 1, 2, 1, 0}));
  EXPECT_EQ(
      outcome.program.log,
      (std::vector<std::string>{"ok 1: command 100", "dialog: \"Add Layout\" (210)", "ok 2: set 1419 Weekly",
                                "ok 3: command 200", "dialog: B", "ok 4: press 1", "ok 5: press 1",
                                "ok 6: expect-no-message", "script done"}));
  EXPECT_TRUE(outcome.program.ended.empty());
  EXPECT_EQ(outcome.program.failureFiles, 0);
}

TEST(StepRun, ADialogThatOpensWhileTheProgramComesToRestTakesTheNextSteps) {
  Outcome outcome;
  RunScript("key F2\nexpect-control 1419\npress 1\nexpect-no-message\n", outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.program.executed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(outcome.program.depths, (std::vector<std::size_t>{0, 1, 1, 0}));
  EXPECT_EQ(outcome.program.log,
            (std::vector<std::string>{"ok 1: key F2", "dialog: C", "ok 2: expect-control 1419",
                                      "ok 3: press 1", "ok 4: expect-no-message", "script done"}));
}

TEST(StepRun, AScriptThatEndsOrQuitsWithADialogOpenFailsNamingItAndEndsIt) {
  struct Case {
    std::string script;
    std::vector<std::string> log;
  };
  // The script ends after a step inside the dialog, ends right after the step that opened it, or
  // quits inside it. The failure names the last step reached.
  const std::vector<Case> cases = {
      {"command 100\nset 1419 Weekly\n",
       {"ok 1: command 100", "dialog: \"Add Layout\" (210)", "ok 2: set 1419 Weekly",
        "FAIL 2: set 1419 Weekly: the script ended with the dialog \"Add Layout\" (210) open"}},
      {"command 100\n",
       {"ok 1: command 100", "dialog: \"Add Layout\" (210)",
        "FAIL 1: command 100: the script ended with the dialog \"Add Layout\" (210) open"}},
      {"command 100\nquit discard\npress 1\n",
       {"ok 1: command 100", "dialog: \"Add Layout\" (210)",
        "FAIL 2: quit discard: the dialog \"Add Layout\" (210) is open"}},
  };
  for (const Case& c : cases) {
    Outcome outcome;
    RunScript(c.script, outcome);
    EXPECT_EQ(outcome.status, kStepRunFailedStatus) << c.script;
    EXPECT_EQ(outcome.program.log, c.log) << c.script;
    EXPECT_EQ(outcome.program.ended, (std::vector<std::string>{"\"Add Layout\" (210)"})) << c.script;
    EXPECT_EQ(outcome.program.failureFiles, 1) << c.script;
    EXPECT_NE(outcome.program.executed.back(), 3) << "no step runs after the failure: " << c.script;
  }
}

TEST(StepRun, AFailureInsideNestedDialogsEndsEachOfThemAndRunsNoFurtherStep) {
  Outcome outcome;
  RunScript("command 100\ncommand 200\nexpect-control missing\npress 1\npress 1\n", outcome);
  EXPECT_EQ(outcome.status, kStepRunFailedStatus);
  EXPECT_EQ(outcome.program.executed, (std::vector<int>{1, 2, 3}));
  // The innermost dialog is ended first, the reverse of the order in which they opened.
  EXPECT_EQ(outcome.program.ended, (std::vector<std::string>{"B", "\"Add Layout\" (210)"}));
  ASSERT_FALSE(outcome.program.log.empty());
  EXPECT_EQ(outcome.program.log.back(), "FAIL 3: expect-control missing: no control missing");
  EXPECT_EQ(outcome.program.failureFiles, 1);
}

TEST(StepRun, WithoutDialogsTheStepsRunInOrderAndAQuitEndsTheRun) {
  Outcome outcome;
  RunScript("expect-no-message\nquit save\nexpect-no-message\n", outcome);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.program.executed, (std::vector<int>{1, 2}));
  EXPECT_EQ(outcome.program.log,
            (std::vector<std::string>{"ok 1: expect-no-message", "ok 2: quit save", "script done"}));

  Outcome unparsed;
  RunScript("expect-no-message\nzoom-everything 0\n", unparsed);
  EXPECT_EQ(unparsed.status, kStepRunFailedStatus);
  EXPECT_TRUE(unparsed.program.executed.empty());
  ASSERT_EQ(unparsed.program.log.size(), 1u);
  EXPECT_EQ(unparsed.program.log[0].rfind("FAIL 2: (the line does not parse): ", 0), 0u)
      << unparsed.program.log[0];
  EXPECT_EQ(unparsed.program.failureFiles, 1);
}

} // namespace
} // namespace vantrel
