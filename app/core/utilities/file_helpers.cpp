/*
 * Wraps POSIX calls, std::filesystem and the platform layer so that failures come back as false,
 * 0, an empty value or an error code. CollectFilesRecursive gathers a tree into the caller's
 * lists, with MakeFoundFile filling in the facts of each file. GetFileOwner looks up the account
 * and leaves the text and its length rule to FormatFileOwner. Functions that take a prompt report
 * a failure to the user before they return false. The helpers share no mutable state; the name
 * generator is separate for each thread.
 */
#include "app/core/utilities/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>

#include "app/core/utilities/path_helpers.h"
#include "platform/folders/known_folders.h"
#include "platform/registry/registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"
#include "platform/version/file_version.h"
#include "platform/zip/zip_archive.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr std::string_view kPathTooLongText =
    "The file path you entered is too long. Enter a shorter file name or select a shorter file path, and "
    "then try "
    "saving the file again.";

FoundFile MakeFoundFile(const fs::directory_entry& entry, const std::string& path) {
  FoundFile file;
  file.path = path;
  file.name = entry.path().filename().string();
  struct stat info {};
  // Follows links. If the query fails, as for a broken link, the file is still listed, with size
  // and time 0 and readOnly false.
  if (stat(entry.path().c_str(), &info) == 0) {
    file.size = static_cast<uint64_t>(info.st_size);
    file.writeTime = static_cast<int64_t>(info.st_mtim.tv_sec);
    file.readOnly = (info.st_mode & S_IWUSR) == 0;
  }
  return file;
}

} // namespace

std::string GetTempFolder() {
  std::string folder = platform::TempFolder().string();
  return EnsureTrailingBackslash(folder);
}

std::string GetShellFolderPath(int csidl) {
  switch (csidl) {
    case kCsidlPersonal:
      return platform::DocumentsFolder().string();
    case kCsidlCommonDocuments:
      return platform::CommonDocumentsFolder().string();
    default:
      return {};
  }
}

bool IsExistingFile(const std::string& path) {
  // The error_code overload turns a failed query into false instead of an exception.
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool IsExistingFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool CreateDirectoryIfMissing(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return true;
  // Creates one level only, so a missing parent gives false, as does a regular file of that name.
  // The process umask reduces the 0777 mode.
  return ::mkdir(path.c_str(), 0777) == 0;
}

void CollectFilesRecursive(std::vector<std::string>& folders, std::vector<FoundFile>& files,
                           std::string folder, std::string_view extension) {
  if (!folder.empty()) EnsureTrailingBackslash(folder);
  std::error_code error;
  // An empty folder means the current directory, but the paths built below stay bare names without
  // a "./" prefix.
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
  // An error while opening or advancing ends the walk of this folder quietly; what was found
  // before it stays in the lists.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    const std::string path = folder + entry.path().filename().string();
    std::error_code kindError;
    if (entry.is_directory(kindError)) {
      folders.push_back(path);
      // The folder is pushed before the descent, which puts parents ahead of their children in the
      // list.
      if (!entry.is_symlink(kindError)) CollectFilesRecursive(folders, files, path + "/", extension);
    } else if (extension.empty() || platform::EndsWithNoCase(path, "." + std::string(extension))) {
      files.push_back(MakeFoundFile(entry, path));
    }
  }
}

bool DeleteFileList(const std::vector<std::string>& paths) {
  // An empty list counts as success.
  bool allDeleted = true;
  for (const std::string& path : paths) {
    if (::unlink(path.c_str()) != 0) allDeleted = false;
  }
  return allDeleted;
}

bool CheckFileWritable(const fs::path& path, int stringId, platform::UserPrompt& prompt) {
  // Opened without O_TRUNC: checking must not destroy what the file holds.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Id 0 and an id without text both fail silently; the return value is then the only signal.
  if (stringId != 0) {
    const std::string text = platform::GetResourceString(stringId);
    if (!text.empty())
      platform::AskUser(prompt, text, platform::PromptButtons::Ok, platform::PromptIcon::Error);
  }
  return false;
}

bool CheckPathLength(std::string_view path, platform::UserPrompt& prompt) {
  // Counts code points, not bytes: 260 two-byte letters pass although they take 520 bytes.
  if (platform::CountCodePoints(path) <= kMaxPathCharacters) return true;
  std::string text = platform::GetResourceString(platform::kIdsPathTooLong);
  // The built-in English text keeps the message from being blank when the string table has none.
  if (text.empty()) text = kPathTooLongText;
  platform::AskUser(prompt, std::move(text));
  return false;
}

uint64_t GetFileSize64(const fs::path& path) {
  struct stat info {};
  // Folders and other non-regular files give 0 as well, and so does an empty file, so 0 alone does
  // not prove that a file is missing.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(path.c_str(), R_OK) != 0)
    return 0;
  return static_cast<uint64_t>(info.st_size);
}

bool ClearReadOnlyAttribute(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  // The mask strips the file type and keeps the other mode bits: 0444 becomes 0644.
  if (::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) return false;
  // Reads the mode again, so the result reports what the file system kept, not just that chmod
  // returned success.
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

std::map<std::string, std::string> GetFileVersionStrings(const fs::path& path) {
  const auto version = platform::ReadFileVersion(path);
  if (!version) return {};
  const std::string text = version->ToString();
  return {{"FileVersion", text}, {"ProductVersion", text}};
}

FileOwner GetFileOwner(std::string_view path) {
  struct stat info {};
  // The copy supplies the terminating zero that stat needs and a string_view does not promise.
  if (path.empty() || ::stat(std::string(path).c_str(), &info) != 0) return {kErrorInvalidParameter, {}};
  const auto account = platform::UserNameOfId(info.st_uid);
  if (!account) return {kErrorNoneMapped, {}};
  return FormatFileOwner(platform::GetShortHostName(), *account);
}

FileOwner FormatFileOwner(std::string_view domain, std::string_view account) {
  // The backslash is not counted: a 20-character domain passes with a 28-character account and
  // gives error 122 with a 29-character one.
  if (platform::CountCodePoints(domain) + platform::CountCodePoints(account) > kMaxOwnerCharacters) {
    return {kErrorInsufficientBuffer, {}};
  }
  return {0, std::string(domain) + "\\" + std::string(account)};
}

bool CheckZipArchive(const fs::path& path, uint64_t expectedEntries) {
  const auto names = platform::ListZipEntries(path);
  // An archive that cannot be listed fails even when 0 entries are expected.
  return names && names->size() == expectedEntries;
}

std::string GetCurrentUserName() { return platform::GetCurrentUserName(); }

std::string MakeTempName() {
  // Each thread seeds its own generator, so no lock is needed here.
  thread_local std::minstd_rand generator{std::random_device{}()};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "Temp%.4dx", static_cast<int>(generator() % 32768));
  return buffer;
}

std::string FindUninstallKeyByDisplayName(std::string_view displayName) {
  const auto root = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine, kUninstallKey);
  if (!root) return {};
  const auto names = root->SubkeyNames();
  if (!names) return {};
  // Sorting fixes the result when several subkeys share a display name: the first subkey name in
  // byte order wins.
  const std::set<std::string> ordered(names->begin(), names->end());
  for (const std::string& name : ordered) {
    const auto key = platform::RegistryKey::Open(platform::RegistryHive::kLocalMachine,
                                                 std::string(kUninstallKey) + "\\" + name);
    // Subkeys that cannot be opened are skipped, and one without a DisplayName compares as empty
    // text.
    if (key && platform::EqualsNoCase(key->GetString("DisplayName").value_or(""), displayName)) return name;
  }
  return {};
}

} // namespace vantrel::app
