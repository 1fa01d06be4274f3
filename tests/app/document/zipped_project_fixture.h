// A document fixture for zipped projects: the system temp folder and the work folders' temp
// base inside the test's own folder, and a zipped project whose three work files exist.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/document/project_file/project_file_fixture.h"
#include "tests/platform/scoped_env.h"

namespace vantrel::testing {

class ZippedProjectTest : public ProjectFileTest {
 protected:
  ZippedProjectTest()
      : system_(dir_.path() / "systmp"), tmpdir_("TMPDIR", (dir_.path() / "systmp").string()) {
    std::filesystem::create_directories(system_);
    AppSettings().Options.UserDefTempFolderPath = base_.string();
  }

  // The document's own work folder, without the trailing "/".
  static std::filesystem::path WorkFolderOf(CScriptDoc& doc) {
    return std::filesystem::path(doc.GetZipWorkFolder()).parent_path();
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::filesystem::path& path) { return ReadBytes(path); }

  // A zipped project `base` (archive in the projects folder) with its work files.
  std::unique_ptr<CScriptDoc> ZippedProject(const std::string& base, bool withData) {
    auto doc = MakeDocument();
    doc->Location().SetZipped(true);
    doc->Location().NameProject(base);
    doc->Location().SetTitle(base);
    doc->Location().SetPathName((projects_ / (base + ".VTZip")).string());
    const std::string folder = doc->GetZipWorkFolder();
    work_ = WorkFolderOf(*doc);
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=" + folder + base + ".db;";
    Write(folder + base + ".VTProj", "<Project/>");
    Write(folder + base + ".db", "database " + base);
    Write(folder + base + ".Vsn", "snapshot " + base);
    if (withData) {
      items_->count = 2;
      doc->SetProjectState(kStateDataRead);
    }
    return doc;
  }

  static std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path system_;
  platform::ScopedEnv tmpdir_;
  std::filesystem::path base_ = dir_.path() / "base";
  std::filesystem::path work_; // the work folder of the last ZippedProject
};

} // namespace vantrel::testing
