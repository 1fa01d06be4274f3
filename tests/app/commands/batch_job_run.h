// The built program started as a scheduler starts a batch job: no display, and folders of
// its own for temporary files, documents, common documents (where the project is saved),
// the input and the output. Shared by the end-to-end tests of the batch run.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing_batch {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class BatchJobRun {
 public:
  BatchJobRun() {
    for (const char* folder : {"docs", "common", "input", "out", "tmp"})
      std::filesystem::create_directories(Root() / folder);
  }

  const std::filesystem::path& Root() const { return dir_.path(); }
  std::filesystem::path Input() const { return Root() / "input"; }
  std::filesystem::path Out() const { return Root() / "out"; }

  // Runs "VantrelZelt Demand /NEWPROJ /INPUTDS=<input> /INPUTDIR=... /OUTPUTDIR=... /B" with
  // its standard output and error in Output(); the exit status (-1 when it did not exit).
  int Run(const std::string& input) const {
    const std::string command =
        "cd '" + Root().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" +
        (Root() / "tmp").string() + "' XDG_DOCUMENTS_DIR='" + (Root() / "docs").string() +
        "' VANTREL_COMMON_DOCS='" + (Root() / "common").string() +
        "' '" VANTREL_ZELT_PATH "' Demand /NEWPROJ /INPUTDS=" + input + " '/INPUTDIR=" + Input().string() +
        "' '/OUTPUTDIR=" + Out().string() + "' /B > '" + (Root() / "stdout.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const { return ReadFile(Root() / "stdout.txt"); }
  std::string Log() const { return ReadFile(Out() / "VntU.log"); }

  // The saved project (zipped or not); empty when none was saved.
  std::filesystem::path SavedProject() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root() / "common")) {
      if (entry.path().filename() == "Demand.VTZip" || entry.path().filename() == "Demand.VTProj")
        return entry.path();
    }
    return {};
  }
  // The project database packed into the saved project, written out beside it; empty when
  // there is no saved project or it holds none.
  std::filesystem::path UnpackDatabase() const {
    const std::filesystem::path project = SavedProject();
    if (project.empty()) return {};
    platform::ZipReader reader(project);
    const std::vector<std::string>& names = reader.EntryNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::filesystem::path target = Root() / "Demand.db";
      if (names[i] == "Demand.db" && reader.ExtractEntry(i, target)) return target;
    }
    return {};
  }

 private:
  platform::TempDir dir_;
};

} // namespace vantrel::testing_batch
