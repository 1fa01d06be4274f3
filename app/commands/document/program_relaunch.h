// Expert Selection with the Shift key held: instead of writing a model, the program restarts
// through its relaunch utility. Unsaved work is never dropped on the way: a modified project
// gets the program's save question first (Cancel keeps everything as it was), and a relaunch
// utility that cannot be started leaves the program running with the project as it was.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// What restarts the program: the desktop starts its relaunch utility, a run without windows
// has none.
class ProgramRelauncher {
 public:
  virtual ~ProgramRelauncher() = default;
  // Starts the relaunch utility; false when it was not started. `logLine` then holds the
  // line for the session log, or stays empty when there is nothing to log.
  [[nodiscard]] virtual bool StartRelauncher(std::string& logLine) = 0;
};

// A run without windows: nothing restarts it.
class NoProgramRelauncher final : public ProgramRelauncher {
 public:
  [[nodiscard]] bool StartRelauncher(std::string& logLine) override;
};

// Restarts the program: the save question when the project has unsaved changes (Yes saves,
// No goes on without saving, Cancel stops here), then the relaunch utility, then the
// application's exit is posted. False when the restart failed: the save failed, or the
// utility did not start (said in a message, its line in the session log); the project
// keeps its modified flag then. A Cancel is no failure.
[[nodiscard]] bool RestartThroughRelauncher(CScriptDoc& doc, ProgramRelauncher& relauncher);

} // namespace vantrel
