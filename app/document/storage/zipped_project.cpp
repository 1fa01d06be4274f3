// Zipped projects (.VTZip): the work folder, the list of project files, unpacking into the
// work folder and packing back into the archive.
//
// Unpacking trusts nothing in the archive: every entry name must be a bare file name (the
// packer writes nothing else) and is checked before any file is deleted or written; the
// files written out are named after the archive, never after the entries. Packing never
// puts the previous archive at risk: the new archive is built in the temp folder, copied
// beside the destination under a temp name, checked there (entry count, size, SHA-1) and
// only then renamed over the destination.
#include "app/document/storage/zipped_project.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <system_error>

#include "app/core/settings/open_limits.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/digest/file_digest.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/temp_files/temp_files.h"
#include "platform/text/text_case.h"
#include "platform/zip/zip_archive.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Format(int stringId, const std::string& value) {
  return app::ReplaceFirst(platform::GetResourceString(stringId), "%s", value);
}

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

bool IsDefinitionFile(const std::string& name) {
  return platform::EqualsNoCase(app::GetPathExtension(name), "VTProj");
}

// " Its entry ... ." after "cannot be opened for loading": what about the archive failed,
// with the setting whose limit held.
std::string DescribeUnpackFailure(const platform::ZipReader& reader,
                                  const platform::ZipExtractResult& failure) {
  std::string text = " Its " + reader.DescribeFailure(failure);
  if (failure.error == platform::ZipExtractError::TooLarge) {
    text += IsDefinitionFile(reader.EntryNames()[failure.entry]) ? " (setting MaxProjectFileMB)"
                                                                 : " (setting MaxUnpackedProjectMB)";
  }
  return text + ".";
}

struct UnpackRequest {
  std::string folder;   // the work folder, with its trailing separator
  std::string baseName; // the archive's: the files are written out under it
  bool withDatabase = false;
  bool withSnapshot = false;
  std::uint64_t maxDefinitionBytes = 0;
  std::uint64_t maxTotalBytes = 0;
};

// Writes the entries the open needs (the definition, and the database and snapshot when
// asked for) into the work folder under the archive's base name, whatever the entries are
// called. Every name is checked before anything in the work folder changes, and the
// declared sizes against the limits and the free space before the first entry is written;
// a failure on the way removes what was written. The cause of a failure, or nullopt with
// `targets` listing the files written; `onEntry` hears of each entry as it starts.
std::optional<std::string> UnpackEntries(platform::ZipReader& reader, const UnpackRequest& request,
                                         std::vector<platform::ZipEntryTarget>& targets,
                                         const std::function<void(const std::string& entry)>& onEntry) {
  targets.clear();
  if (!reader.IsOpen()) return " It is not a readable zip archive of project files.";
  const std::vector<std::string>& names = reader.EntryNames();
  const auto unsafe = std::find_if_not(names.begin(), names.end(), platform::IsBareZipEntryName);
  if (unsafe != names.end()) {
    const auto index = static_cast<size_t>(unsafe - names.begin());
    return DescribeUnpackFailure(reader, {platform::ZipExtractError::UnsafeName, index});
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string extension = app::GetPathExtension(names[i]);
    const bool definition = IsDefinitionFile(names[i]);
    const bool wanted = definition || (request.withDatabase && platform::EqualsNoCase(extension, "db")) ||
                        (request.withSnapshot && platform::EqualsNoCase(extension, "Vsn"));
    // The definition file is parsed whole later, so it has its own, smaller limit.
    if (wanted) {
      targets.push_back({i, request.folder + request.baseName + "." + extension,
                         definition ? request.maxDefinitionBytes : platform::kNoZipSizeLimit});
    }
  }
  const platform::ZipExtractResult unpacked =
      reader.ExtractEntries(targets, request.maxTotalBytes, [&](size_t index) {
        const std::string target =
            request.folder + request.baseName + "." + app::GetPathExtension(names[index]);
        if (Exists(target)) app::ClearReadOnlyAttribute(target);
        onEntry(names[index]);
      });
  if (unpacked) return std::nullopt;
  targets.clear();
  return DescribeUnpackFailure(reader, unpacked);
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

// What the pack checks of an archive file: its entry count and its SHA-1, with the time
// the digest took for the report of a mismatch.
struct ArchiveChecks {
  bool entriesOk = false;
  std::string digest;
  long long digestMs = 0;
};

// Checks the archive on two threads of their own, the entry count (when asked) beside the
// digest; both only read the file, so the caller may go on reading it meanwhile. Without a
// thread to spare the checks run here, one after the other.
std::future<ArchiveChecks> CheckArchiveAside(const std::string& path, std::size_t expectedEntries,
                                             bool checkEntries = true) {
  const auto run = [path, expectedEntries, checkEntries] {
    std::future<bool> entries;
    if (checkEntries) {
      try {
        entries = std::async(std::launch::async, [&] { return app::CheckZipArchive(path, expectedEntries); });
      } catch (const std::system_error&) {
        entries =
            std::async(std::launch::deferred, [&] { return app::CheckZipArchive(path, expectedEntries); });
      }
    }
    ArchiveChecks checks;
    const auto started = Clock::now();
    checks.digest = Sha1Text(path);
    checks.digestMs = ElapsedMs(started);
    checks.entriesOk = entries.valid() && entries.get();
    return checks;
  };
  try {
    return std::async(std::launch::async, run);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, run);
  }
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

static bool RecoverStaleWorkFiles(CScriptDoc& doc, const std::string& archiveBase, std::string& projectPath,
                                  std::vector<std::string>& unpackedFiles);

bool RecoverStaleWorkFiles(CScriptDoc& doc, const std::string& archiveBase, std::string& projectPath,
                           std::vector<std::string>& unpackedFiles) {
  // Whatever the answer, the stale folder goes afterwards: its files are in this document's
  // own work folder then, or the archive's take their place.
  const platform::OwnedTempFolder stale = std::move(doc.StaleWorkFolder());
  if (stale.empty()) return false;
  const std::string from = stale.path().string() + "/";
  const std::vector<std::string> names = {archiveBase + ".VTProj", archiveBase + ".Vsn", archiveBase + ".db"};
  for (const std::string& name : names) {
    if (!Exists(from + name)) return false;
  }
  std::string text = Format(platform::kIdsRecoverUnsavedProject, archiveBase);
  text = app::ReplaceFirst(text, "%s", FormatWriteTime(from + names[2]));
  if (doc.Prompt().Ask({text, platform::PromptButtons::YesNo, platform::PromptIcon::Warning,
                        platform::PromptAnswer::No}) != platform::PromptAnswer::Yes) {
    return false;
  }
  const std::string folder = doc.GetZipWorkFolder();
  if (folder.empty()) return false;
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    std::error_code error;
    fs::rename(from + name, folder + name, error);
    if (error) return false;
    moved.push_back(folder + name);
  }
  unpackedFiles = moved;
  projectPath = moved[0];
  doc.SaveState().MarkRestored();
  return true;
}

std::vector<std::string> ListProjectFiles(CScriptDoc& doc, bool withSnapshot, bool fullPaths) {
  const std::string folder = doc.GetProjectWorkFolder();
  const std::string definition = folder + doc.Location().ProjectName() + ".VTProj";
  const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
  int kind = doc.Database().Connection().DbmsKind();
  if (kind != kDbmsAccess && kind != kDbmsSqlite) {
    const bool sqliteDriver = data::IsSqliteConnectString(connect);
    kind = !data::GetAccessDbFile(connect).empty()                   ? kDbmsAccess
           : sqliteDriver && !data::GetSqliteDbFile(connect).empty() ? kDbmsSqlite
                                                                     : 0;
  }
  std::string database = kind == kDbmsAccess   ? data::GetAccessDbFile(connect)
                         : kind == kDbmsSqlite ? data::GetSqliteDbFile(connect)
                                               : std::string();
  if (database.empty()) database = definition;
  std::vector<std::string> files = {definition, database};
  if (withSnapshot || doc.IsDataRead()) files.push_back(folder + doc.Location().ProjectName() + ".Vsn");
  if (!fullPaths) {
    for (std::string& file : files) file = app::GetPathFileName(file);
  }
  return files;
}

bool UnpackZippedProject(CScriptDoc& doc, const std::string& archivePath, std::string& projectPath,
                         std::vector<std::string>& unpackedFiles, bool withDatabase, bool withSnapshot) {
  unpackedFiles.clear();
  const std::string archiveBase = app::GetPathBaseName(app::GetPathFileName(archivePath));
  // In a batch run the message list names the cause as well as standard error.
  const auto box = [&](int stringId, const std::string& value) { doc.ReportError(Format(stringId, value)); };
  const auto ready = [&] { doc.SetStatusTextFromResource(platform::kIdsReady); };

  // Recovery: the process that held this project before ended and left its complete work
  // files behind (see LockProject).
  if (withDatabase && withSnapshot && doc.RunSession().MayAskUser() && !doc.IsQuiet() &&
      RecoverStaleWorkFiles(doc, archiveBase, projectPath, unpackedFiles)) {
    return true;
  }

  const std::string copy = data::MakeTempFilePath(app::GetTempFolder(), "VTZip");
  doc.SetStatusText(Format(platform::kIdsCopyingTo, copy));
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
  const std::string folder = doc.GetZipWorkFolder();
  if (folder.empty()) {
    fs::remove(copy, error);
    box(platform::kIdsFolderUnavailable, doc.WorkFolderBase());
    ready();
    return false;
  }

  doc.SetStatusText(Format(platform::kIdsOpeningArchive, copy));
  std::vector<platform::ZipEntryTarget> targets;
  std::optional<std::string> cause;
  {
    platform::ZipReader reader(copy);
    const UnpackRequest request{folder,
                                archiveBase,
                                withDatabase,
                                withSnapshot,
                                MaxProjectFileBytes(doc.Options()),
                                MaxUnpackedProjectBytes(doc.Options())};
    cause = UnpackEntries(reader, request, targets, [&](const std::string& entry) {
      doc.SetStatusText(Format(platform::kIdsUnpackingEntry, entry));
    });
  }
  bool result = false;
  if (cause) {
    doc.ReportError(Format(platform::kIdsCannotOpenForLoading, archivePath) + *cause);
  } else {
    for (const platform::ZipEntryTarget& target : targets) {
      unpackedFiles.push_back(target.target.string());
      if (IsDefinitionFile(unpackedFiles.back())) {
        projectPath = unpackedFiles.back();
        result = true;
      }
    }
  }
  fs::remove(copy, error);
  ready();
  return result;
}

bool PackZippedProject(CScriptDoc& doc, const std::string& destinationPath) {
  // The first step that fails names the file and the system's cause for the report.
  std::error_code cause;
  std::string failedFile = app::GetTempFolder() + "TempXXXXXXx.VTZip";
  const std::string temporary = data::MakeTempFilePath(app::GetTempFolder(), "VTZip", cause);
  if (!temporary.empty()) failedFile = temporary;
  if (!doc.IsQuiet()) {
    std::string text = platform::GetResourceString(platform::kIdsPreparingProjectFile);
    if (text.empty()) text = platform::GetResourceString(platform::kIdsProcessing);
    doc.SetStatusText(text);
    doc.BeginProgress(6, text);
  }
  const std::vector<std::string> sources = ListProjectFiles(doc, false, true);
  const std::vector<std::string> names = ListProjectFiles(doc, false, false);
  doc.Database().Connection().Close(); // the database file must be complete and unlocked

  std::vector<platform::ZipFileSource> files;
  for (size_t i = 0; i < sources.size(); ++i) files.push_back({sources[i], names[i]});
  // A work file that is gone is the cause itself, not a failed write.
  const auto missing =
      std::find_if(sources.begin(), sources.end(), [](const auto& file) { return !Exists(file); });
  size_t added = 0;
  const bool zippedOk = missing == sources.end() && !temporary.empty() &&
                        platform::WriteZipArchiveFromFiles(temporary, files, &added, cause);
  doc.StepProgress(static_cast<int>(added));
  const size_t expected = sources.size() == 3 ? 3 : 2;
  // The temp archive's checks only read it: they run beside the copy, which reads it too.
  std::future<ArchiveChecks> localChecks =
      zippedOk ? CheckArchiveAside(temporary, expected) : std::future<ArchiveChecks>();
  const std::uint64_t localSize = app::GetFileSize64(temporary);

  // The copy goes beside the destination under a temp name and replaces the destination
  // only after every check held, so a bad copy never takes the place of a good archive.
  auto started = Clock::now();
  std::string staged;
  bool copied = false;
  bool sizesMatch = false;
  if (zippedOk) {
    doc.StepProgress(1);
    failedFile = destinationPath;
    const auto slot =
        platform::CreateTempFile(fs::path(destinationPath).parent_path(),
                                 "." + app::GetPathFileName(destinationPath) + ".", ".part", cause);
    std::error_code error;
    if (slot) {
      staged = slot->string();
      copied = doc.Services().copyFile(temporary, staged, cause);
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
    doc.StepProgress(1);
  }
  const ArchiveChecks local = localChecks.valid() ? localChecks.get() : ArchiveChecks{};
  const bool temporaryCheck = local.entriesOk;
  const std::string& localDigest = local.digest;
  const long long localMs = local.digestMs;
  doc.LogText("Hash code in temp/local folder is %s", localDigest);
  const bool destinationExists = copied && Exists(staged);
  // The staged copy's entry check and digest, each reading the copy, run side by side; the
  // temp archive, read by nothing any more, is deleted meanwhile (the file system frees a
  // large file's blocks in that call).
  std::future<ArchiveChecks> destinationChecks =
      copied ? CheckArchiveAside(staged, expected, temporaryCheck && destinationExists)
             : std::future<ArchiveChecks>();
  if (zippedOk) {
    std::error_code error;
    fs::remove(temporary, error);
  }
  const ArchiveChecks destination = destinationChecks.valid() ? destinationChecks.get() : ArchiveChecks{};
  const bool destinationCheck = temporaryCheck && destinationExists && destination.entriesOk;
  const std::string& destinationDigest = destination.digest;
  const long long destinationMs = ElapsedMs(started);
  doc.LogText("Hash code in remote/destination folder is %s", destinationDigest);

  platform::UserPrompt& prompt = doc.Prompt();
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
    doc.Log(text);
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
      doc.ReportFileNotCreated(destinationPath, "Its work file " + *missing + " is missing");
    } else {
      doc.ReportFileNotCreated(failedFile, cause ? cause.message() : std::string());
    }
  }

  if (doc.IsDataRead()) doc.Database().Connection().OpenAndUpgrade(doc.ProjectSettings().ZELTODBCConnect);
  doc.EndProgress();
  return result;
}

bool DeleteFilesInWorkFolder(CScriptDoc& doc, const std::vector<std::string>& paths, bool keepLiveDatabase) {
  const std::string folder = doc.GetZipWorkFolder();
  const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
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

bool DeleteProjectWorkFiles(CScriptDoc& doc) {
  return DeleteFilesInWorkFolder(doc, ListProjectFiles(doc, true, true), false);
}

bool RemoveWorkDefinitionFromRecentFiles(CScriptDoc& doc) {
  const std::string work = doc.GetProjectWorkFolder() +
                           app::GetPathBaseName(app::GetPathFileName(doc.Location().PathName())) + ".VTProj";
  const auto& windows = doc.Services().projectWindows;
  if (!windows) return false; // no main window, no recent-file list
  const bool removed = windows->RemoveFromRecentFileList(work);
  windows->RefreshRecentFileList();
  return removed;
}

} // namespace vantrel
