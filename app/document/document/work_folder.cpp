// The document's private work folder for its zipped project, and the folder a stale lock's
// ended holder left, kept for the recovery of its work files.
#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/version/product_family.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr double kLowFreeSpaceBytes = 2'000'000'000.0;

// Creates the temp base when missing and gives its free space for this user; 0 when the
// folder cannot be made or measured.
double EnsureFolderWithFreeSpace(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

} // namespace

std::string CScriptDoc::WorkFolderBase() const {
  std::string base =
      options_.UserDefTempFolderPath.empty() ? app::GetTempFolder() : options_.UserDefTempFolderPath;
  return app::EnsureTrailingBackslash(base);
}

std::string CScriptDoc::GetZipWorkFolder() {
  if (workFolder_.empty()) {
    const std::string base = WorkFolderBase();
    const double free = EnsureFolderWithFreeSpace(base);
    workFolder_ = platform::OwnedTempFolder::Create(base, std::string(platform::kProgramName) + "-");
    if (workFolder_.empty()) return {};
    if (IsDebugMode() && (free < kLowFreeSpaceBytes || RunSession().DebugKeys())) {
      SetStatusText(platform::GetResourceString(platform::kIdsFreeDiskSpace) + ": " + FormatByteSize(free));
    }
  }
  std::string folder = workFolder_.path().string();
  return app::EnsureTrailingBackslash(folder);
}

void CScriptDoc::KeepStaleWorkFolder(const std::string& folder) {
  // Anyone who may write beside the project can write a lock file, so the folder it names
  // is taken only when it is one this program makes: "<temp base><title>-XXXXXX". Adopt
  // then wants a private folder of this user that no running process holds.
  const std::string stem = std::string(platform::kProgramName) + "-";
  const fs::path path = fs::path(folder).lexically_normal();
  const std::string name = path.filename().string();
  const fs::path base = fs::path(WorkFolderBase()).lexically_normal().parent_path();
  if (folder.empty() || path.parent_path() != base || name.size() != stem.size() + 6 ||
      !name.starts_with(stem))
    return;
  staleWorkFolder_ = platform::OwnedTempFolder::Adopt(path);
}

void CScriptDoc::RemoveWorkFolders() {
  // The project database may live in the work folder; it is closed before its file goes.
  if (Database().Connection().IsConnected()) Database().Connection().Close();
  workFolder_.Remove();
  staleWorkFolder_.Remove();
}

std::string CScriptDoc::GetProjectWorkFolder() {
  if (location_.IsZipped()) return GetZipWorkFolder();
  std::string folder = settings_->Paths.ProjectDirectory;
  return app::EnsureTrailingBackslash(folder);
}

std::string CScriptDoc::GetWorkDefinitionPath() {
  if (!location_.IsZipped()) return location_.PathName();
  return GetZipWorkFolder() + app::GetPathBaseName(app::GetPathFileName(location_.PathName())) + ".VTProj";
}

} // namespace vantrel
