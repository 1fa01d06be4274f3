// Helpers over the file system and the operating system: folders, recursive file lists,
// write and length checks with their messages, file facts, version strings of our
// binaries, the owner of a file, a check of a written zip archive, temporary names and the
// search of the installed-programs list. None throws; only CheckFileWritable and
// CheckPathLength talk to the user (through the prompt they are handed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services/user_prompt.h"

namespace vantrel::app {

// The folder for temporary files (with a trailing "/").
std::string GetTempFolder();

// Shell folder ids of the program's folder settings.
inline constexpr int kCsidlPersonal = 0x0005;        // the user's documents
inline constexpr int kCsidlCommonDocuments = 0x002E; // documents shared by every user
// The path of a shell folder; empty for an id that has no folder here.
std::string GetShellFolderPath(int csidl);

// True when the path names an existing file (or folder); false for an empty path and when
// the file system cannot say (no access, a broken link).
bool IsExistingFile(const std::string& path);
bool IsExistingFolder(const std::string& path);

// True when the path is a folder, else whether creating it (one level) succeeded.
[[nodiscard]] bool CreateDirectoryIfMissing(const std::filesystem::path& path);

struct FoundFile {
  std::string path; // full path
  std::string name; // file name
  uint64_t size = 0;
  int64_t writeTime = 0; // seconds since 1970-01-01 UTC
  bool readOnly = false; // the owner may not write it
};

// Walks the folder tree depth first: every folder found goes to `folders` (full path, the
// folder's own contents listed right after it), every file to `files` - all files with an
// empty extension, else those whose path ends, ignoring case, with "." and the extension.
// Links to folders are listed but not walked, so a link loop cannot recurse forever.
void CollectFilesRecursive(std::vector<std::string>& folders, std::vector<FoundFile>& files,
                           std::string folder, std::string_view extension);

// Deletes every file of the list; false when any deletion failed (the others are tried).
[[nodiscard]] bool DeleteFileList(const std::vector<std::string>& paths);

// True when the file can be opened for writing (it is created when missing; an existing file
// keeps its contents). Otherwise shows the text of `stringId` (0: none) with the error icon
// and returns false.
bool CheckFileWritable(const std::filesystem::path& path, int stringId, platform::UserPrompt& prompt);

inline constexpr size_t kMaxPathCharacters = 260;
// True for paths of at most 260 characters; otherwise tells the user the path is too long.
bool CheckPathLength(std::string_view path, platform::UserPrompt& prompt);

// The size in bytes; 0 when the file does not exist or cannot be read.
uint64_t GetFileSize64(const std::filesystem::path& path);
// Gives the owner write permission; true when the file is then writable by its owner.
bool ClearReadOnlyAttribute(const std::filesystem::path& path);

// The version strings of one of our binaries ("FileVersion", "ProductVersion"), read from its
// version note; empty for a file without one.
std::map<std::string, std::string> GetFileVersionStrings(const std::filesystem::path& path);

inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorInsufficientBuffer = 122;
inline constexpr int kErrorNoneMapped = 1332; // the owner has no account name
inline constexpr size_t kMaxOwnerCharacters = 48;
struct FileOwner {
  int error = 0;     // 0 on success
  std::string owner; // "host\account"
};
// The owner of the file as machine name, backslash and account name. Errors: 87 for an empty
// or missing path, 1332 when the owner id has no account, 122 when the text would exceed 48
// characters (the owner is then empty).
FileOwner GetFileOwner(std::string_view path);
// The owner text of a domain (here: the machine) and an account, under the 48-character rule.
FileOwner FormatFileOwner(std::string_view domain, std::string_view account);

// True when the zip archive opens, every entry's information can be read and the number of
// entries equals the expected one.
bool CheckZipArchive(const std::filesystem::path& path, uint64_t expectedEntries);

// The login name of the user the program runs as; empty when unknown.
std::string GetCurrentUserName();
// A file-name stem "Temp" + a pseudo-random number 0..32767 with at least four digits + "x"
// (Temp0041x). Only a stem: create files from it with platform::CreateTempFile.
std::string MakeTempName();

// The name of the subkey of the local machine's installed-programs key whose "DisplayName"
// equals the name ignoring case; empty when none.
std::string FindUninstallKeyByDisplayName(std::string_view displayName);

} // namespace vantrel::app
