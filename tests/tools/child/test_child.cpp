// Stands in for the desktop program in the update tools' tests.
//   test_child lock <file>...   holds the files' program locks until killed
//   test_child sleep            sleeps until killed
//   test_child                  writes its working directory to $VANTREL_TEST_CWD_FILE
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_replace.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments[0] == "lock") {
    std::vector<std::filesystem::path> files(arguments.begin() + 1, arguments.end());
    vantrel::platform::ProgramLock lock(files);
    for (;;) pause();
  }
  if (!arguments.empty() && arguments[0] == "sleep") {
    for (;;) pause();
  }
  if (const char* out = std::getenv("VANTREL_TEST_CWD_FILE")) {
    std::error_code error; // the folder may be gone when a test has already ended
    std::ofstream(out) << std::filesystem::current_path(error).string();
  }
  return 0;
}
