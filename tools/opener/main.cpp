// VTOpener: started by the desktop program with the product type and the major version.
#include <string>
#include <vector>

#include "tools/opener/relauncher.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  vantrel::update::ThreadSleeper sleeper;
  vantrel::update::ConsoleMessageBox messageBox;
  return vantrel::update::RunOpener(arguments, {sleeper, messageBox});
}
