// VantrelZelt: with batch switches (/B) it runs the project's batch job headless and exits
// with 0 (success) or 1 (failure), the batch log and ready file telling the same to a
// scheduler. The desktop window is not part of this build: without batch switches the
// program says so and exits with 2.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/commands/vnt_app.h"
#include "app/core/settings/app_folders.h"

int main(int argc, char** argv) {
  // A write past the file size limit would kill the program before it could write its batch
  // log; ignored, the write fails with EFBIG, and the run fails with that cause.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    vantrel::CVntApp app(std::cout, std::cerr);
    const int status = app.Run(arguments);
    if (status == 2) {
      std::cerr << "VantrelZelt: the desktop window is not part of this build; start it with a project and "
                   "the batch switch /B, for example: VantrelZelt Sales /B"
                << std::endl;
    }
    return status;
  } catch (const vantrel::MissingShellFolderError& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  }
}
