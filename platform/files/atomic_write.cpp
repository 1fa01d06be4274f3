#include "platform/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vantrel::platform {
namespace {

constexpr int kMaxLinks = 40; // as many as the kernel follows in one path

bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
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
  return WriteFileAtomicallyInPieces(file, [bytes](const FilePieceWriter& write) { return write(bytes); });
}

bool WriteFileAtomicallyInPieces(const std::filesystem::path& file,
                                 const std::function<bool(const FilePieceWriter&)>& produce) {
  std::optional<std::filesystem::path> target = FollowLinks(file);
  if (!target) return false;
  std::filesystem::path folder = target->parent_path();
  if (folder.empty()) {
    folder = ".";
  }
  std::string temp = (folder / ("." + target->filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    return false;
  }
  bool written = true;
  const FilePieceWriter write = [fd, &written](std::string_view piece) {
    written = written && WriteAll(fd, piece);
    return written;
  };
  bool ok = false;
  try {
    ok = TakeAttributes(fd, *target) && produce(write) && written;
  } catch (...) {
    close(fd);
    unlink(temp.c_str());
    throw;
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
  }
  return ok;
}

} // namespace vantrel::platform
