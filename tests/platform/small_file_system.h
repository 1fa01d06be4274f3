// A small tmpfs mounted on a folder for as long as the object lives, so that a test can fill
// a file system and see the kernel's own "No space left on device". Only a process that may
// mount (root on CI) gets one; Mounted() tells, SkipReason() says why not. The mount goes
// with the object, lazily when something still holds a file there, so a failed test never
// leaves it behind.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace vantrel::platform {

class SmallFileSystem {
 public:
  // `size` as tmpfs takes it: "64k", "1m".
  SmallFileSystem(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    if (!mounted_) reason_ = "no tmpfs can be mounted here: " + std::generic_category().message(errno);
  }
  ~SmallFileSystem() {
    if (mounted_ && ::umount(folder_.c_str()) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& SkipReason() const { return reason_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string reason_;
};

} // namespace vantrel::platform
