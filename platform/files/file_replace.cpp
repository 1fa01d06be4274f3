#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/write_behind.h"

namespace vantrel::platform {
namespace {

std::string LockPath(const std::filesystem::path& path) { return path.string() + ".lock"; }

// Copies every byte of one open file into another; 0 or errno.
int CopyContent(int from, int to) {
  char buffer[1 << 16];
  WriteBehind behind(to);
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t written = 0; written < n;) {
      ssize_t w = write(to, buffer + written, static_cast<size_t>(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      written += w;
    }
    behind.Written(static_cast<size_t>(n));
  }
}

// Writes the source's content, mode and times into a temp file beside the destination
// and renames it over the destination; 0 or errno.
int CopyThroughTemp(int source, const struct stat& status, const std::filesystem::path& destination) {
  std::string temp =
      (destination.parent_path() / ("." + destination.filename().string() + ".XXXXXX")).string();
  int target = mkstemp(temp.data());
  if (target < 0) return errno;
  int error = CopyContent(source, target);
  if (error == 0 && fchmod(target, status.st_mode & 07777) != 0) error = errno;
  const timespec times[2] = {status.st_atim, status.st_mtim};
  if (error == 0 && futimens(target, times) != 0) error = errno;
  if (error == 0 && fsync(target) != 0) error = errno;
  if (close(target) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), destination.c_str()) != 0) error = errno;
  if (error != 0) unlink(temp.c_str());
  return error;
}

} // namespace

bool IsFileInUse(const std::filesystem::path& path) {
  int fd = open(LockPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool inUse = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd); // also drops the lock if it was taken
  return inUse;
}

int CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination,
                      SourceLinks links) {
  if (IsFileInUse(destination)) return ETXTBSY;
  // O_NONBLOCK: a FIFO put in place of a file must not hold the copy up; fstat refuses it.
  const int noFollow = links == SourceLinks::kRefuse ? O_NOFOLLOW : 0;
  int from = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow);
  if (from < 0) return errno;
  struct stat status {};
  int error = fstat(from, &status) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(status.st_mode)) error = EISDIR;
  // Checked on the open file: the file checked is the file copied, whatever names are
  // made or removed afterwards.
  if (error == 0 && links == SourceLinks::kRefuse && status.st_nlink > 1) error = EMLINK;
  if (error == 0) error = CopyThroughTemp(from, status, destination);
  close(from);
  return error;
}

int DeleteFileUnlessInUse(const std::filesystem::path& path) {
  if (IsFileInUse(path)) return ETXTBSY;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

bool IsReadOnly(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0;
}

bool MakeWritable(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  if (chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR) != 0) return false;
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) != 0;
}

ProgramLock::ProgramLock(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    int fd = open(LockPath(file).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_SH) != 0) {
      held_ = false;
      if (fd >= 0) close(fd);
      continue;
    }
    descriptors_.push_back(fd);
  }
}

ProgramLock::~ProgramLock() {
  for (int fd : descriptors_) close(fd);
}

} // namespace vantrel::platform
