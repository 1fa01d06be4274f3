// An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. Writers
// that read, change and replace a shared file take it around the whole read-modify-write, so
// that neither threads nor processes lose each other's changes. Locks taken through separate
// objects exclude each other also within one process.
#pragma once

#include <filesystem>

namespace vantrel::platform {

class ExclusiveFileLock {
 public:
  // Creates the lock file when missing and waits for the lock.
  explicit ExclusiveFileLock(const std::filesystem::path& lockFile);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // False when the lock file could not be opened or locked.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

} // namespace vantrel::platform
