// Batch runs of the built program, as a scheduler starts them: without a display, in a folder
// of the test's own with its documents, common documents, input, output and temporary
// folders. Standard output and standard error are kept apart for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class BatchJobTest : public ::testing::Test {
 protected:
  BatchJobTest() {
    for (const char* folder : {"docs", "common", "input", "out", "tmp"})
      std::filesystem::create_directories(dir_.path() / folder);
  }

  // "VantrelZelt Demand /NEWPROJ /INPUTDS=<input> ... /B" with the environment's further
  // NAME='value' settings; the exit status.
  int Run(const std::string& input, const std::string& environment = {}) {
    const std::string command =
        "cd '" + dir_.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" +
        (dir_.path() / "tmp").string() + "' XDG_DOCUMENTS_DIR='" + (dir_.path() / "docs").string() +
        "' VANTREL_COMMON_DOCS='" + (dir_.path() / "common").string() + "' " + environment +
        " '" VANTREL_ZELT_PATH "' Demand /NEWPROJ /INPUTDS=" + input +
        " '/INPUTDIR=" + (dir_.path() / "input").string() +
        "' '/OUTPUTDIR=" + (dir_.path() / "out").string() + "' /B > '" +
        (dir_.path() / "stdout.txt").string() + "' 2> '" + (dir_.path() / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Input() const { return dir_.path() / "input"; }
  std::filesystem::path Out() const { return dir_.path() / "out"; }
  // The batch log: "1" after a successful run, "0" after a failed one.
  std::string Log() const { return ReadFile(Out() / "VntU.log"); }
  std::string Stdout() const { return ReadFile(dir_.path() / "stdout.txt"); }
  std::string Stderr() const { return ReadFile(dir_.path() / "stderr.txt"); }
  // Both, for failure messages.
  std::string Output() const { return Stdout() + "\n--- standard error ---\n" + Stderr(); }

  std::filesystem::path SavedProject() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "common")) {
      if (entry.path().filename() == "Demand.VTZip" || entry.path().filename() == "Demand.VTProj")
        return entry.path();
    }
    return {};
  }
  // The project database packed into the saved project, written out beside it; empty
  // when the project holds none.
  std::filesystem::path UnpackDatabase(const std::filesystem::path& project) const {
    platform::ZipReader reader(project);
    const std::vector<std::string>& names = reader.EntryNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::filesystem::path target = dir_.path() / "Demand.db";
      if (names[i] == "Demand.db" && reader.ExtractEntry(i, target)) return target;
    }
    return {};
  }

  platform::TempDir dir_;
};

} // namespace vantrel
