// VantrelZelt: with batch switches (/B) it runs the project's batch job headless and exits
// with 0 (success) or 1 (failure), the batch log and ready file telling the same to a
// scheduler; no window code runs and no display is needed. Without batch switches it opens
// the main window, with the project the command line names; VANTREL_UI_SCRIPT has it run a
// step file (app/ui/testing/wx/ui_script_runner.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands/batch/command_line.h"
#include "app/commands/vnt_app.h"
#include "app/core/settings/app_folders.h"
#include "app/ui/graph/graph_picture_source.h"
#include "app/ui/shell/wx/vnt_wx_app.h"
#include "app/ui/testing/wx/ui_script_runner.h"

int main(int argc, char** argv) {
  // A write past the file size limit would kill the program before it could write its batch
  // log; ignored, the write fails with EFBIG, and the run fails with that cause.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (!vantrel::HasBatchSwitch(arguments))
      return vantrel::ui::RunDesktopProgram(argc, argv, vantrel::ui::MakeUiScriptObserverFromEnvironment());
    vantrel::CVntApp app(std::cout, std::cerr);
    // The report workbooks' graph pictures are drawn without a display.
    app.SetReportPictures(vantrel::MakeGraphPictureSource());
    const int status = app.Run(arguments);
    vantrel::ReleaseGraphPictureCaches();
    return status;
  } catch (const vantrel::MissingShellFolderError& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  }
}
