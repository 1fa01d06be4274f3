#include "app/document/document/state/project_lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <thread>
#include <utility>

#include "app/core/utilities/path_helpers.h"
#include "app/core/version/product_version.h"
#include "platform/files/atomic_write.h"
#include "platform/process/process.h"
#include "platform/system/system_info.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

// A stale lock that another process is deleting at this moment is looked at again after a
// pause; after this many looks the open is refused.
constexpr int kAttempts = 100;
constexpr auto kRetryPause = std::chrono::milliseconds(20);
constexpr std::size_t kMaxLockBytes = 64 * 1024;

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Closes the descriptor when it goes out of scope, unless released.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t count = 0;
  while (bytes.size() < kMaxLockBytes &&
         (count = pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0)
    bytes.append(buffer, static_cast<std::size_t>(count));
  return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count =
        pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// Whether the path (not followed) is still the open file: a lock deleted or replaced after
// it was opened is not.
bool IsSameFile(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

struct Published {
  int fd = -1;
  int error = 0; // EEXIST: a lock exists; EAGAIN: deleted before it was written, try again
};

// Creates the lock file with the record and keeps its flock.
Published Publish(const std::string& lockPath, std::string_view bytes) {
  ScopedFd fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (fd.get() < 0) return {-1, errno};
  // Waits: another process may be judging the new, still empty file at this instant. Such
  // a process takes an empty lock for damage and deletes it; the create then starts again.
  if (flock(fd.get(), LOCK_EX) != 0 || !IsSameFile(fd.get(), lockPath)) return {-1, EAGAIN};
  if (!WriteAll(fd.get(), bytes) || fsync(fd.get()) != 0) {
    const int error = errno != 0 ? errno : EIO;
    unlink(lockPath.c_str());
    return {-1, error};
  }
  return {fd.release(), 0};
}

// What a look at an existing lock found.
enum class Existing {
  Gone,  // no lock (any more): create one
  Stale, // the record says take it over, and nobody holds its flock
  Busy,  // the record says take it over, but a process holds its flock
  Held,  // refused
};

// Looks at the lock file under its flock; deletes a stale one when `deleteStale` says so.
Existing JudgeExisting(const std::string& lockPath, bool deleteStale, ProjectLockFile& found) {
  found = ProjectLockFile();
  found.path = lockPath;
  const ScopedFd fd(open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return errno == ENOENT ? Existing::Gone : Existing::Held;
  const bool locked = flock(fd.get(), LOCK_EX | LOCK_NB) == 0;
  const LockState state = found.FromBytes(ReadAll(fd.get())) ? LockState::Read : LockState::Unreadable;
  const LockDecision decision = DecideProjectLock(state, found, IsLockHolderRunning);
  if (!locked) return decision == LockDecision::TakeOver ? Existing::Busy : Existing::Held;
  if (!IsSameFile(fd.get(), lockPath)) return Existing::Gone;
  if (decision != LockDecision::TakeOver) return Existing::Held;
  // Under the flock: no other process judges this file while it goes.
  if (deleteStale) unlink(lockPath.c_str());
  return Existing::Stale;
}

} // namespace

std::string MakeProjectLockPath(const std::string& projectPath) {
  return app::GetPathDirectory(projectPath) + app::GetPathBaseName(app::GetPathFileName(projectPath)) +
         ".~TProj";
}

ProjectLockFile::ProjectLockFile(const std::string& projectPath)
    : path(MakeProjectLockPath(projectPath)),
      Author(platform::GetCurrentUserName()),
      Machine(platform::GetShortHostName()),
      ProductCode(kProductCode),
      Version(GetProductVersionString()),
      TimeStamp(LocalTimeStamp()),
      ProcessId(getpid()),
      ProcessStart(platform::ProcessStartTicks(getpid()).value_or(0)),
      BootId(platform::GetBootId()) {}

bool ProjectLockFile::Read() {
  const ScopedFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  return FromBytes(ReadAll(fd.get()));
}

bool ProjectLockFile::FromBytes(std::string_view bytes) {
  pugi::xml_document xml;
  if (!platform::xml::ParseFileBytes(xml, bytes)) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  if (!project) return false;
  const auto attribute = [&](const char* name) { return platform::xml::FindAttribute(project, name); };
  Author = attribute("Author").as_string();
  Machine = attribute("Machine").as_string();
  ProductCode = attribute("ProductCode").as_int();
  Version = attribute("Version").as_string();
  TimeStamp = attribute("TimeStamp").as_string();
  ProcessId = attribute("ProcessId").as_llong();
  ProcessStart = attribute("ProcessStart").as_ullong();
  BootId = attribute("BootId").as_string();
  WorkFolder = attribute("WorkFolder").as_string();
  return true;
}

std::string ProjectLockFile::ToBytes() const {
  pugi::xml_document xml;
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-16";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node project = xml.append_child("Project");
  project.append_attribute("Author") = Author.c_str();
  project.append_attribute("Machine") = Machine.c_str();
  project.append_attribute("ProductCode") = ProductCode;
  project.append_attribute("Version") = Version.c_str();
  project.append_attribute("TimeStamp") = TimeStamp.c_str();
  if (ProcessId > 0) {
    project.append_attribute("ProcessId") = ProcessId;
    project.append_attribute("ProcessStart") = static_cast<unsigned long long>(ProcessStart);
    project.append_attribute("BootId") = BootId.c_str();
  }
  if (!WorkFolder.empty()) project.append_attribute("WorkFolder") = WorkFolder.c_str();
  return platform::xml::ToFileBytes(xml, platform::xml::FileEncoding::Utf16Le);
}

bool ProjectLockFile::Write() { return platform::WriteFileAtomically(path, ToBytes()); }

bool ProjectLockFile::Exists() const {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool ProjectLockFile::Delete() const {
  std::error_code error;
  std::filesystem::remove(path, error);
  return !Exists();
}

bool ProjectLockFile::IsOwnedByCurrentUser() const {
  return !Author.empty() && platform::EqualsNoCase(Author, platform::GetCurrentUserName()) &&
         platform::EqualsNoCase(Machine, platform::GetShortHostName());
}

std::string ProjectLockFile::DescribeHolder() const {
  std::string text = Author.empty() ? std::string("another process") : Author;
  if (ProcessId > 0) return text + " (process " + std::to_string(ProcessId) + " on " + Machine + ")";
  return Machine.empty() ? text : text + " on " + Machine;
}

bool IsLockHolderRunning(const ProjectLockFile& lock) {
  const std::string boot = platform::GetBootId();
  if (!lock.BootId.empty() && !boot.empty() && lock.BootId != boot) return false;
  if (lock.ProcessId <= 0 || lock.ProcessId > INT_MAX) return false;
  const auto pid = static_cast<pid_t>(lock.ProcessId);
  if (!platform::ProcessExists(pid)) return false;
  // A start time that cannot be read (another user's process behind a hidden /proc) does
  // not prove the holder gone.
  const std::optional<std::uint64_t> started = platform::ProcessStartTicks(pid);
  return lock.ProcessStart == 0 || !started || *started == lock.ProcessStart;
}

LockDecision DecideProjectLock(LockState state, const ProjectLockFile& found,
                               const LockHolderProbe& running) {
  switch (state) {
    case LockState::Missing:
      return LockDecision::Open;
    case LockState::Unreadable:
      return LockDecision::TakeOver;
    case LockState::Read:
      break;
  }
  if (!platform::EqualsNoCase(found.Machine, platform::GetShortHostName())) return LockDecision::Refuse;
  if (found.ProcessId > 0) return running(found) ? LockDecision::Refuse : LockDecision::TakeOver;
  return found.IsOwnedByCurrentUser() ? LockDecision::TakeOver : LockDecision::Refuse;
}

bool IsProjectLockedByOther(const std::string& projectPath, std::string* holder) {
  ProjectLockFile found;
  const Existing existing = JudgeExisting(MakeProjectLockPath(projectPath), false, found);
  if (existing != Existing::Held && existing != Existing::Busy) return false;
  if (holder) *holder = found.DescribeHolder();
  return true;
}

ProjectLock::ProjectLock(ProjectLock&& other) noexcept
    : lockPath_(std::exchange(other.lockPath_, {})),
      fd_(std::exchange(other.fd_, -1)),
      found_(std::move(other.found_)) {}

ProjectLock& ProjectLock::operator=(ProjectLock&& other) noexcept {
  if (this != &other) {
    Release();
    lockPath_ = std::exchange(other.lockPath_, {});
    fd_ = std::exchange(other.fd_, -1);
    found_ = std::move(other.found_);
  }
  return *this;
}

ProjectLock::Result ProjectLock::Acquire(const std::string& projectPath, const std::string& workFolder) {
  Release();
  found_ = ProjectLockFile();
  ProjectLockFile mine(projectPath);
  mine.WorkFolder = workFolder;
  const std::string bytes = mine.ToBytes();
  bool tookOver = false;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Published published = Publish(mine.path, bytes);
    if (published.fd >= 0) {
      fd_ = published.fd;
      lockPath_ = mine.path;
      return tookOver ? Result::TakenOver : Result::Acquired;
    }
    if (published.error == EAGAIN) continue;
    ProjectLockFile found;
    if (published.error != EEXIST) {
      // No lock can be made here; one that another process holds still refuses the open.
      const Existing existing = JudgeExisting(mine.path, false, found);
      if (existing != Existing::Held && existing != Existing::Busy) return Result::Unavailable;
      found_ = found;
      return Result::Refused;
    }
    switch (JudgeExisting(mine.path, true, found)) {
      case Existing::Gone:
        break;
      case Existing::Stale:
        tookOver = true;
        found_ = found;
        break;
      case Existing::Busy:
        found_ = found;
        std::this_thread::sleep_for(kRetryPause);
        break;
      case Existing::Held:
        found_ = found;
        return Result::Refused;
    }
  }
  return Result::Refused;
}

bool ProjectLock::Covers(const std::string& projectPath) const {
  return fd_ >= 0 && IsSameFile(fd_, MakeProjectLockPath(projectPath));
}

void ProjectLock::Release() {
  if (fd_ >= 0) {
    // Deleted under the flock, and only while the name is still this lock.
    if (IsSameFile(fd_, lockPath_)) unlink(lockPath_.c_str());
    close(fd_);
  }
  fd_ = -1;
  lockPath_.clear();
}

} // namespace vantrel
