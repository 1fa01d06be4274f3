// Gives a test a copy of a folder another step made once, for tests that are not test
// programs of their own (the step-file tests that CTest runs through CMake scripts):
//
//   setup_copy <folder made once> <folder of the test>
//
// The test's folder gets the files as a kept set-up gives them (tests/platform/shared_setup.h):
// the made folder's path, wherever its files name it (in texts and in the entries of zip
// archives), becomes the test's, and every file keeps its modification time. The two paths must
// be of the same length, which keeps binary files sound. Ends with 0 when the copy is whole.
#include <filesystem>
#include <iostream>

#include "tests/platform/shared_setup.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: setup_copy <folder made once> <folder of the test>\n";
    return 2;
  }
  const std::filesystem::path made = argv[1];
  const std::filesystem::path folder = argv[2];
  if (made.string().size() != folder.string().size()) {
    std::cerr << "setup_copy: " << made << " and " << folder << " differ in length\n";
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const vantrel::platform::KeptSetup kept(made, made, {});
  if (error || !kept.CopyInto(folder)) {
    std::cerr << "setup_copy: " << made << " could not be copied into " << folder << '\n';
    return 1;
  }
  // Each file keeps its time as well: the project compares its data sources' times with the
  // ones it recorded, and a copy newer than its record would read as changed input.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(made, error)) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::last_write_time(folder / std::filesystem::relative(entry.path(), made),
                                     entry.last_write_time(), error);
    if (error) {
      std::cerr << "setup_copy: the time of " << entry.path() << " could not be kept\n";
      return 1;
    }
  }
  return error ? 1 : 0;
}
