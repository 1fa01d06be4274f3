/*
 * Opens the lock file and blocks in flock until the lock is granted, starting the wait again when
 * a signal interrupts it.
 */
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::platform {

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& lockFile) {
  int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      return;
    }
  }
  // Set only once the lock is taken, because held() goes by it.
  fd_ = fd;
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) close(fd_); // also releases the lock
}

} // namespace vantrel::platform
