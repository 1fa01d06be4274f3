// VTOmaha: run by the update client with the product type and the major version.
#include <string>
#include <vector>

#include "platform/folders/known_folders.h"
#include "tools/updater/installer.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vantrel::update::ThreadSleeper sleeper;
  vantrel::update::ConsoleMessageBox messageBox;
  return vantrel::update::RunInstaller(arguments, {sleeper, messageBox, vantrel::platform::ProgramPath()});
}
