/*
 * Makes uniquely named files and folders in one system call each, and ties a folder's life to an
 * open, flocked descriptor. Create and Adopt pass through the same open, check and lock step, so
 * an OwnedTempFolder holds both a path and a descriptor or neither. Remove deletes and unlocks;
 * the destructor and move assignment go through it.
 */
#include "platform/temp_files/temp_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel::platform {
namespace {

// The buffer is writable and keeps its terminating NUL, because mkstemps and mkdtemp overwrite the
// six X's in place.
std::vector<char> Template(const std::filesystem::path& folder, std::string_view stem,
                           std::string_view extension) {
  const std::string text = (folder / (std::string(stem) + "XXXXXX" + std::string(extension))).string();
  return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

// The folder opened and locked for its owner; -1 when it cannot be opened, is not a
// private folder of this user, or another process holds it.
int OpenAndLockFolder(const std::filesystem::path& folder) {
  // O_NOFOLLOW refuses a link as the last path component; O_CLOEXEC keeps the descriptor, and the
  // lock with it, from programs started by exec. The checks below use the descriptor, so the
  // folder checked is the folder locked.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  // Mode 0700 passes; 0750 leaves 050 after the mask and is refused.
  const bool isPrivate =
      fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
  if (!isPrivate || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

} // namespace

std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension) {
  std::error_code error;
  return CreateTempFile(folder, stem, extension, error);
}

std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension,
                                                    std::error_code& error) {
  error.clear();
  std::vector<char> name = Template(folder, stem, extension);
  // mkstemps finds the X's by the suffix length in bytes: 4 for ".tmp".
  const int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  close(fd);
  return std::filesystem::path(name.data());
}

std::optional<std::filesystem::path> CreateTempFolder(const std::filesystem::path& folder,
                                                      std::string_view stem) {
  std::vector<char> name = Template(folder, stem, {});
  if (mkdtemp(name.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(name.data());
}

OwnedTempFolder OwnedTempFolder::Create(const std::filesystem::path& parent, std::string_view stem) {
  const std::optional<std::filesystem::path> folder = CreateTempFolder(parent, stem);
  if (!folder) return {};
  const int fd = OpenAndLockFolder(*folder);
  if (fd < 0) {
    std::error_code error;
    // remove deletes a folder only when it is empty.
    std::filesystem::remove(*folder, error);
    return {};
  }
  return OwnedTempFolder(*folder, fd);
}

OwnedTempFolder OwnedTempFolder::Adopt(const std::filesystem::path& folder) {
  const int fd = OpenAndLockFolder(folder);
  if (fd < 0) return {};
  return OwnedTempFolder(folder, fd);
}

OwnedTempFolder::~OwnedTempFolder() { Remove(); }

// The source is left with an empty path and -1, so its destructor neither deletes the folder nor
// closes the descriptor.
OwnedTempFolder::OwnedTempFolder(OwnedTempFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), fd_(std::exchange(other.fd_, -1)) {}

OwnedTempFolder& OwnedTempFolder::operator=(OwnedTempFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// On an empty object this does nothing and returns true. Path and lock are given up even when
// deletion fails, so a second call does not retry.
bool OwnedTempFolder::Remove() {
  bool gone = true;
  if (!path_.empty()) {
    // Removed while still locked, so no other process takes it over half removed.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    gone = !std::filesystem::exists(path_, error);
    path_.clear();
  }
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  return gone;
}

} // namespace vantrel::platform
