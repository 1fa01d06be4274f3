#include "platform/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/write_behind.h"

namespace vantrel::platform {
namespace {

constexpr int kMaxLinks = 40; // as many as the kernel follows in one path

std::error_code LastError() { return {errno, std::generic_category()}; }

// 0 or the errno of the write that failed. A write that takes no byte without an error
// (it should not happen for a regular file) counts as a full disk.
int WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    written += static_cast<size_t>(n);
  }
  return 0;
}

// Gives the temp file the mode and owner of the file it replaces, or 0644 for a new file.
bool TakeAttributes(int fd, const std::filesystem::path& target) {
  struct stat existing {};
  if (stat(target.c_str(), &existing) != 0) return errno == ENOENT && fchmod(fd, 0644) == 0;
  struct stat temp {};
  if (fstat(fd, &temp) != 0) return false;
  if ((temp.st_uid != existing.st_uid || temp.st_gid != existing.st_gid) &&
      fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    return false;
  }
  // After the owner: changing it may clear the set-id bits.
  return fchmod(fd, existing.st_mode & 07777) == 0;
}

// Fills the open temp file and makes it the target; the error of the first step that fails.
std::error_code FillAndRename(int fd, const std::string& temp, const std::filesystem::path& target,
                              const std::function<bool(const FilePieceWriter&)>& produce) {
  std::error_code error;
  WriteBehind behind(fd);
  const FilePieceWriter write = [fd, &error, &behind](std::string_view piece) {
    if (!error) {
      if (const int failed = WriteAll(fd, piece); failed != 0) error.assign(failed, std::generic_category());
    }
    if (!error) behind.Written(piece.size());
    return !error;
  };
  if (!TakeAttributes(fd, target)) {
    error = LastError();
  } else if (!produce(write) && !error) {
    error = std::make_error_code(std::errc::operation_canceled);
  }
  if (!error && fsync(fd) != 0) error = LastError();
  if (close(fd) != 0 && !error) error = LastError();
  if (!error && rename(temp.c_str(), target.c_str()) != 0) error = LastError();
  return error;
}

} // namespace

std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) return std::nullopt;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return std::nullopt;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  return WriteFileAtomically(file, bytes, error);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::error_code& error) {
  return WriteFileAtomicallyInPieces(
      file, [bytes](const FilePieceWriter& write) { return write(bytes); }, error);
}

bool WriteFileAtomicallyInPieces(const std::filesystem::path& file,
                                 const std::function<bool(const FilePieceWriter&)>& produce) {
  std::error_code error;
  return WriteFileAtomicallyInPieces(file, produce, error);
}

bool WriteFileAtomicallyInPieces(const std::filesystem::path& file,
                                 const std::function<bool(const FilePieceWriter&)>& produce,
                                 std::error_code& error) {
  std::optional<std::filesystem::path> target = FollowLinks(file);
  if (!target) {
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return false;
  }
  std::filesystem::path folder = target->parent_path();
  if (folder.empty()) {
    folder = ".";
  }
  std::string temp = (folder / ("." + target->filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = LastError();
    return false;
  }
  try {
    error = FillAndRename(fd, temp, *target, produce);
  } catch (...) {
    close(fd);
    unlink(temp.c_str());
    throw;
  }
  if (error) unlink(temp.c_str());
  return !error;
}

} // namespace vantrel::platform
