// The step file the program runs when VANTREL_UI_SCRIPT names one: each step goes through the
// UiDriver once the program is idle, and the log (VANTREL_UI_LOG) gets "ok N: step" or
// "FAIL N: step: reason", a "box: <text>" line for every box shown (with "(default)" when
// nobody had queued its answer), a "dialog: <title>" line for every dialog the steps go on
// in, and "script done". A dialog that is not a message box, opened while no answer is
// queued, takes the following steps until one ends it (StepRun). The first failure writes
// failure.png and failure.json into VANTREL_UI_ARTIFACTS, closes without saving and ends the
// program with 3; "quit" ends it with 0, as "expect-exit" does once the program closed its
// window itself. `page <n>` counts a window's pages from 0; `hold <keys>` holds Shift or Ctrl
// for the next command only.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/shell/wx/vnt_wx_app.h"
#include "app/ui/testing/step_run.h"
#include "app/ui/testing/step_script.h"
#include "app/ui/testing/wx/box_answers.h"

namespace vantrel::ui {

class UiDriver;
struct DriveResult;

inline constexpr int kScriptFailedStatus = kStepRunFailedStatus;

// The step move-view: the view's caption dragged to the point of the window area, then the
// window sized to the width and height, and the user's letting go reported once more, as a
// resize ends. Empty when done, else why not.
std::string MoveAndSizeView(UiDriver& driver, int kind, int x, int y, int width, int height);

// Runs parsed steps; parsing is the caller's.
class UiScriptRunner final : private StepRunHost {
 public:
  UiScriptRunner(UiDriver& driver, std::ostream& log, std::filesystem::path artifacts);
  ~UiScriptRunner() override;

  // Runs the steps in order up to the first failure or "quit"; the program's exit status
  // (0 after quit or the last step, 3 after a failure). A script with a line that does not
  // parse runs no step: its first error is the failure.
  int Run(const StepScript& script);
  // Whether the last step run was "quit" or "expect-exit" (the window closes itself).
  bool Quit() const { return quit_; }

 private:
  // --- StepRunHost -------------------------------------------------------------------
  std::string Execute(const UiStep& step) override;
  bool WaitIdle() override;
  void Log(const std::string& line) override;
  void WriteFailureFiles() override;

  // The context-menu step: a right click on the view's cell, its menu logged and answered.
  std::string ChooseFromCellMenu(int kind, const std::string& pattern, const std::string& command);
  // A right click on the item's navigator entry: the menu shown is logged and the command
  // chosen from it.
  std::string ChooseFromItemMenu(const std::vector<std::string>& path, const std::string& command);
  // The popup chooser set around the click: the command taken when the menu offers it
  // enabled, nothing otherwise.
  std::string ChooseFromMenu(const std::string& command, const std::function<DriveResult()>& click);
  // Takes a dialog the steps go on in: they run inside its loop, from its first turn on.
  bool TakeDialog(wxDialog& dialog);

  UiDriver& driver_;
  std::ostream& log_;
  std::filesystem::path artifacts_;
  std::unique_ptr<StepRun> run_;
  // The paths choose-file queued for the file dialogs, held while the script runs.
  std::unique_ptr<QueuedFileAnswers> fileAnswers_;
  std::size_t checkedBoxes_ = 0; // boxes before this index were matched by expect-message
  bool quit_ = false;
};

// The start-up observer that runs the script; null when VANTREL_UI_SCRIPT is not set.
std::unique_ptr<StartupObserver> MakeUiScriptObserverFromEnvironment();

} // namespace vantrel::ui
