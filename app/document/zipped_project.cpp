// Zipped projects (.VTZip): the work folder, the list of project files, unpacking into the
// work folder and packing back into the archive.
//
// Unpacking trusts nothing in the archive: every entry name must be a bare file name (the
// packer writes nothing else) and is checked before any file is deleted or written; the
// files written out are named after the archive, never after the entries. Packing never
// puts the previous archive at risk: the new archive is built in the temp folder, copied
// beside the destination under a temp name, checked there (entry count, size, SHA-1) and
// only then renamed over the destination.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/digest/file_digest.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/temp_files/temp_files.h"
#include "platform/text/text_case.h"
#include "platform/zip/zip_archive.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kLowFreeSpaceBytes = 2'000'000'000.0;

std::string Format(int stringId, const std::string& value) {
  return app::ReplaceFirst(platform::GetResourceString(stringId), "%s", value);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

// The folder exists as a real folder (no link) owned by this user and closed to others,
// so no other account can plant or read files in it.
bool EnsurePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
    return false;
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

// Creates the temp base when missing and gives its free space for this user; 0 when the
// folder cannot be made or measured.
double EnsureFolderWithFreeSpace(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

// The local date and time of the file's last write in the locale's format; empty when the
// time cannot be read.
std::string FormatWriteTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  std::tm local{};
  if (localtime_r(&info.st_mtime, &local) == nullptr) return {};
  char text[128];
  return std::strftime(text, sizeof text, "%c", &local) > 0 ? std::string(text) : std::string();
}

long long ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

std::string Sha1Text(const std::string& path) {
  std::string digest;
  app::ComputeFileSha1(path, digest);
  return digest;
}

// Whether the file lies directly in the folder (both made absolute and normal first).
bool LiesIn(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  fs::path base = fs::absolute(folder, error).lexically_normal();
  if (!base.has_filename()) base = base.parent_path();
  return fs::absolute(path, error).lexically_normal().parent_path() == base;
}

} // namespace

std::string CScriptDoc::GetZipWorkFolder() {
  std::string base =
      options.UserDefTempFolderPath.empty() ? app::GetTempFolder() : options.UserDefTempFolderPath;
  app::EnsureTrailingBackslash(base);
  std::error_code error;
  fs::create_directories(base, error);
  std::string folder = base + Services().shell->ApplicationTitle();
  if (!EnsurePrivateFolder(folder)) return {};
  app::EnsureTrailingBackslash(folder);
  if (IsDebugMode()) {
    const double free = EnsureFolderWithFreeSpace(base);
    if (free < kLowFreeSpaceBytes || DebugKeysEnabled()) {
      SetStatusText(platform::GetResourceString(platform::kIdsFreeDiskSpace) + ": " + FormatByteSize(free));
    }
  }
  return folder;
}

std::string CScriptDoc::GetProjectWorkFolder() {
  if (zipped) return GetZipWorkFolder();
  std::string folder = settings ? settings->Paths.ProjectDirectory : GetAppSettings().Paths.ProjectDirectory;
  return app::EnsureTrailingBackslash(folder);
}

std::string CScriptDoc::GetWorkDefinitionPath() {
  if (!zipped) return pathName;
  return GetZipWorkFolder() + app::GetPathBaseName(app::GetPathFileName(pathName)) + ".VTProj";
}

std::vector<std::string> CScriptDoc::ListProjectFiles(bool withSnapshot, bool fullPaths) {
  const std::string folder = GetProjectWorkFolder();
  const std::string definition = folder + projectName + ".VTProj";
  const std::string& connect = projectSettings.ZELTODBCConnect;
  int kind = Database().DbmsKind();
  if (kind != kDbmsAccess && kind != kDbmsSqlite) {
    kind = !data::GetAccessDbFile(connect).empty()   ? kDbmsAccess
           : !data::GetSqliteDbFile(connect).empty() ? kDbmsSqlite
                                                     : 0;
  }
  std::string database = kind == kDbmsAccess   ? data::GetAccessDbFile(connect)
                         : kind == kDbmsSqlite ? data::GetSqliteDbFile(connect)
                                               : std::string();
  if (database.empty()) database = definition;
  std::vector<std::string> files = {definition, database};
  if (withSnapshot || IsDataRead()) files.push_back(folder + projectName + ".Vsn");
  if (!fullPaths) {
    for (std::string& file : files) file = app::GetPathFileName(file);
  }
  return files;
}

bool CScriptDoc::UnpackZippedProject(const std::string& archivePath, std::string& projectPath,
                                     std::vector<std::string>& unpackedFiles, bool withDatabase,
                                     bool withSnapshot) {
  unpackedFiles.clear();
  const std::string archiveBase = app::GetPathBaseName(app::GetPathFileName(archivePath));
  platform::UserPrompt& prompt = *Services().prompt;
  const auto box = [&](int stringId, const std::string& value) {
    prompt.Ask({Format(stringId, value), platform::PromptButtons::Ok, platform::PromptIcon::Error,
                platform::PromptAnswer::Ok});
  };
  const auto ready = [&] { SetStatusTextFromResource(platform::kIdsReady); };

  // Recovery: an earlier run left the complete work files of this project behind.
  if (withDatabase && withSnapshot && !IsBatchMode()) {
    const std::string folder = GetZipWorkFolder();
    const std::vector<std::string> found = {folder + archiveBase + ".VTProj", folder + archiveBase + ".Vsn",
                                            folder + archiveBase + ".db"};
    if (!folder.empty() && Exists(found[0]) && Exists(found[1]) && Exists(found[2]) && !quiet) {
      std::string text = Format(platform::kIdsRecoverUnsavedProject, archiveBase);
      text = app::ReplaceFirst(text, "%s", FormatWriteTime(found[2]));
      if (prompt.Ask({text, platform::PromptButtons::YesNo, platform::PromptIcon::Warning,
                      platform::PromptAnswer::No}) == platform::PromptAnswer::Yes) {
        unpackedFiles = found;
        projectPath = found[0];
        restored = true;
        return true;
      }
    }
  }

  const std::string copy = data::MakeTempFilePath(app::GetTempFolder(), "VTZip");
  SetStatusText(Format(platform::kIdsCopyingTo, copy));
  std::error_code error;
  const bool copied =
      !copy.empty() && fs::copy_file(archivePath, copy, fs::copy_options::overwrite_existing, error);
  if (copied) app::ClearReadOnlyAttribute(copy);
  if (!copied) {
    if (!copy.empty()) fs::remove(copy, error);
    box(platform::kIdsFileCannotBeOpened, archivePath);
    ready();
    return false;
  }
  const std::string folder = GetZipWorkFolder();
  if (folder.empty()) {
    fs::remove(copy, error);
    box(platform::kIdsFolderUnavailable, app::GetTempFolder() + Services().shell->ApplicationTitle());
    ready();
    return false;
  }

  SetStatusText(Format(platform::kIdsOpeningArchive, copy));
  bool failed = false;
  bool result = false;
  {
    platform::ZipReader reader(copy);
    const std::vector<std::string>& names = reader.EntryNames();
    // Every name is checked before anything in the work folder changes.
    failed = !reader.IsOpen() || !std::all_of(names.begin(), names.end(), platform::IsBareZipEntryName);
    for (size_t i = 0; !failed && i < names.size(); ++i) {
      const std::string extension = app::GetPathExtension(names[i]);
      const bool wanted = platform::EqualsNoCase(extension, "VTProj") ||
                          (withDatabase && platform::EqualsNoCase(extension, "db")) ||
                          (withSnapshot && platform::EqualsNoCase(extension, "Vsn"));
      if (!wanted) continue;
      // Written out under the archive's base name whatever the entry is called.
      const std::string target = folder + archiveBase + "." + extension;
      if (Exists(target)) app::ClearReadOnlyAttribute(target);
      SetStatusText(Format(platform::kIdsUnpackingEntry, names[i]));
      if (!reader.ExtractEntry(i, target)) {
        failed = true;
        break;
      }
      unpackedFiles.push_back(target);
      if (platform::EqualsNoCase(extension, "VTProj")) {
        projectPath = target;
        result = true;
      }
    }
  }
  if (failed) {
    box(platform::kIdsCannotOpenForLoading, archivePath);
    result = false;
  }
  fs::remove(copy, error);
  ready();
  return result;
}

bool CScriptDoc::PackZippedProject(const std::string& destinationPath) {
  // The first step that fails names the file and the system's cause for the report.
  std::error_code cause;
  std::string failedFile = app::GetTempFolder() + "TempXXXXXXx.VTZip";
  const std::string temporary = data::MakeTempFilePath(app::GetTempFolder(), "VTZip", cause);
  if (!temporary.empty()) failedFile = temporary;
  if (!quiet) {
    std::string text = platform::GetResourceString(platform::kIdsPreparingProjectFile);
    if (text.empty()) text = platform::GetResourceString(platform::kIdsProcessing);
    SetStatusText(text);
    BeginProgress(6, text);
  }
  const std::vector<std::string> sources = ListProjectFiles(false, true);
  const std::vector<std::string> names = ListProjectFiles(false, false);
  Database().Close(); // the database file must be complete and unlocked

  std::vector<platform::ZipFileSource> files;
  for (size_t i = 0; i < sources.size(); ++i) files.push_back({sources[i], names[i]});
  // A work file that is gone is the cause itself, not a failed write.
  const auto missing =
      std::find_if(sources.begin(), sources.end(), [](const auto& file) { return !Exists(file); });
  size_t added = 0;
  const bool zippedOk = missing == sources.end() && !temporary.empty() &&
                        platform::WriteZipArchiveFromFiles(temporary, files, &added, cause);
  StepProgress(static_cast<int>(added));
  const size_t expected = sources.size() == 3 ? 3 : 2;
  const bool temporaryCheck = zippedOk && app::CheckZipArchive(temporary, expected);

  auto started = Clock::now();
  const std::string localDigest = zippedOk ? Sha1Text(temporary) : std::string();
  const long long localMs = ElapsedMs(started);
  const std::uint64_t localSize = app::GetFileSize64(temporary);
  LogText("Hash code in temp/local folder is %s", localDigest);

  // The copy goes beside the destination under a temp name and replaces the destination
  // only after every check held, so a bad copy never takes the place of a good archive.
  started = Clock::now();
  std::string staged;
  bool copied = false;
  bool sizesMatch = false;
  if (zippedOk) {
    StepProgress(1);
    failedFile = destinationPath;
    const auto slot =
        platform::CreateTempFile(fs::path(destinationPath).parent_path(),
                                 "." + app::GetPathFileName(destinationPath) + ".", ".part", cause);
    std::error_code error;
    if (slot) {
      staged = slot->string();
      copied = Services().copyFile
                   ? Services().copyFile(temporary, staged)
                   : fs::copy_file(temporary, staged, fs::copy_options::overwrite_existing, cause);
    }
    if (copied) {
      // The temp name was made private; the archive keeps the permissions it had (a new
      // one gets the usual rw-r--r--).
      const fs::perms kept = Exists(destinationPath) ? fs::status(destinationPath, error).permissions()
                                                     : fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::others_read;
      fs::permissions(staged, kept, error);
    }
    sizesMatch = copied && localSize == app::GetFileSize64(staged);
    StepProgress(1);
    fs::remove(temporary, error);
  }
  const bool destinationExists = copied && Exists(staged);
  const bool destinationCheck = temporaryCheck && destinationExists && app::CheckZipArchive(staged, expected);
  const std::string destinationDigest = copied ? Sha1Text(staged) : std::string();
  const long long destinationMs = ElapsedMs(started);
  LogText("Hash code in remote/destination folder is %s", destinationDigest);

  platform::UserPrompt& prompt = *Services().prompt;
  bool digestsMatch = localDigest == destinationDigest && !localDigest.empty();
  if (copied && !digestsMatch) {
    char details[1024];
    std::snprintf(details, sizeof details,
                  "Error - temp folder project file SHA1 hash code\r\n(%s)\r\n\r\ndoes not match that of the "
                  "project folder\r\n(%s).\r\n\r\nContact Vantrel product support for further assistance."
                  "\r\n\r\nElapsed time temp folder:   %lld msec\r\n   and project folder:   %lld msec",
                  localDigest.c_str(), destinationDigest.c_str(), localMs, destinationMs);
    std::string text = details;
    text += "\r\n\r\nTemp file:   " + temporary + "   (" + std::to_string(localSize) + " bytes)";
    text += "\r\n\r\nDest file:   " + destinationPath + "   (" + std::to_string(app::GetFileSize64(staged)) +
            " bytes)";
    Log(text);
    prompt.Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
  }

  bool result = zippedOk && copied && digestsMatch && destinationExists && temporaryCheck && sizesMatch &&
                destinationCheck;
  if (result) {
    fs::rename(staged, destinationPath, cause);
    result = !cause;
  }
  if (!result) {
    std::error_code error;
    if (!staged.empty()) fs::remove(staged, error);
    if (missing != sources.end()) {
      ReportFileNotCreated(destinationPath, "Its work file " + *missing + " is missing");
    } else {
      ReportFileNotCreated(failedFile, cause ? cause.message() : std::string());
    }
  }

  if (IsDataRead()) Database().OpenAndUpgrade(projectSettings.ZELTODBCConnect);
  EndProgress();
  return result;
}

bool CScriptDoc::DeleteFilesInWorkFolder(const std::vector<std::string>& paths, bool keepLiveDatabase) {
  const std::string folder = GetZipWorkFolder();
  const std::string& connect = projectSettings.ZELTODBCConnect;
  const std::string live[] = {data::GetSqliteDbFile(connect), data::GetAccessDbFile(connect)};
  bool all = true;
  for (const std::string& path : paths) {
    // Only work files: a connect string may name a database anywhere, and that one is
    // never the work folder's to delete. After a Save As the old name's files go, but not
    // a database the project still uses (one that the save did not move).
    if (!LiesIn(path, folder) || (keepLiveDatabase && (path == live[0] || path == live[1]))) continue;
    std::error_code error;
    fs::remove(path, error);
    all = all && !Exists(path);
  }
  return all;
}

bool CScriptDoc::DeleteProjectWorkFiles() {
  return DeleteFilesInWorkFolder(ListProjectFiles(true, true), false);
}

bool CScriptDoc::RemoveWorkDefinitionFromRecentFiles() {
  const std::string work =
      GetProjectWorkFolder() + app::GetPathBaseName(app::GetPathFileName(pathName)) + ".VTProj";
  const bool removed = Services().shell->RemoveFromRecentFileList(work);
  Services().shell->RefreshRecentFileList();
  return removed;
}

} // namespace vantrel
