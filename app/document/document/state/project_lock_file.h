// The project lock file: "<folder><base>.~TProj" beside a project file, a small UTF-16 XML
// file whose Project element names who holds the project (Author, Machine) and with which
// program (ProductCode, Version, TimeStamp); other programs read Author and Machine. This
// program adds the holding process (ProcessId, ProcessStart: its start in clock ticks after
// the boot BootId) and the private folder it works in (WorkFolder).
//
// Who may open a project is decided atomically. A lock file is created exclusively
// (O_EXCL), and its holder keeps an exclusive flock on it until it deletes it; the kernel
// drops the flock of a process that ends, however it ends. An existing lock is judged under
// its flock: a flock that cannot be had means its holder is at work; otherwise the record
// decides (DecideProjectLock), and a stale lock is deleted while the flock is held before
// the create is tried again. Of two processes that find the same stale lock, or none,
// exactly one wins.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vantrel {

struct ProjectLockFile {
  ProjectLockFile() = default;
  // The lock record of the project file `projectPath` for this process on this machine.
  explicit ProjectLockFile(const std::string& projectPath);

  std::string path; // folder of the project path + base name + ".~TProj"
  std::string Author;
  std::string Machine;
  int ProductCode = 0;
  std::string Version;
  std::string TimeStamp;          // local time "YYYY-MM-DD HH:MM:SS"
  long long ProcessId = 0;        // 0: not recorded (the lock of an older program)
  std::uint64_t ProcessStart = 0; // clock ticks after the boot; 0: not recorded
  std::string BootId;
  std::string WorkFolder; // the holder's private work folder; empty: none

  // True when the lock file exists and parses; fills the fields from its Project element.
  bool Read();
  // Writes the record to `path` whole, replacing an existing file, without holding it: a
  // lock that records another process. ProjectLock takes locks.
  [[nodiscard]] bool Write();
  bool Exists() const;
  // Deletes the lock file; true when it no longer exists.
  [[nodiscard]] bool Delete() const;
  // After Read: whether the lock belongs to the current user on the current machine (ASCII
  // case ignored).
  bool IsOwnedByCurrentUser() const;
  // The file's bytes (UTF-16 XML), and the fields from such bytes (false when they do not
  // parse).
  std::string ToBytes() const;
  bool FromBytes(std::string_view bytes);
  // Who holds the lock, for a message: the author, with the process and machine when the
  // lock records them.
  std::string DescribeHolder() const;
};

// The lock path of a project file: "<folder><base>.~TProj".
std::string MakeProjectLockPath(const std::string& projectPath);

enum class LockState { Missing, Unreadable, Read };
enum class LockDecision { Open, Refuse, TakeOver };

// Whether the process that a lock of this machine records still runs.
using LockHolderProbe = std::function<bool(const ProjectLockFile& lock)>;

// The real probe: the pid exists and, where the lock records them, the boot and the
// process's start time are the same (a recycled pid started later).
bool IsLockHolderRunning(const ProjectLockFile& lock);

// What an open does about the lock it finds beside the project:
// - none: open;
// - unreadable: take it over. Its creator writes a lock under its flock at once, so one
//   that does not parse while its flock is free is damage and names nobody who could be
//   waited for (a creator that had not written yet finds its file gone and starts again);
// - another machine's: refuse, its process cannot be checked from here;
// - this machine's with a process: refuse while that process runs (of any user, this one
//   included), else take it over;
// - this machine's without a process (an older program's): take over the current user's,
//   which a crash left, refuse any other user's.
LockDecision DecideProjectLock(LockState state, const ProjectLockFile& found, const LockHolderProbe& running);

// True when another process holds the project's lock, so an open would be refused; nothing
// is taken. `holder` gets DescribeHolder of the lock.
bool IsProjectLockedByOther(const std::string& projectPath, std::string* holder = nullptr);

// The lock of one project held by this process: taken by Acquire, deleted by Release or the
// destructor.
class ProjectLock {
 public:
  enum class Result {
    Acquired,    // a new lock
    TakenOver,   // a stale lock was replaced; Found() holds its record
    Refused,     // another process holds it; Found() holds its record
    Unavailable, // no lock can be made here (a read-only folder) and none blocks the open
  };

  ProjectLock() = default;
  ~ProjectLock() { Release(); }
  ProjectLock(ProjectLock&& other) noexcept;
  ProjectLock& operator=(ProjectLock&& other) noexcept;
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  // Releases a lock held so far, then takes the lock of the project file for this process,
  // recording its work folder.
  Result Acquire(const std::string& projectPath, const std::string& workFolder);
  bool IsHeld() const { return fd_ >= 0; }
  // Whether the held lock is the lock file of `projectPath` (the same file, however the
  // path is spelt).
  bool Covers(const std::string& projectPath) const;
  // The lock that Acquire found: its holder after Refused, the stale one after TakenOver.
  const ProjectLockFile& Found() const { return found_; }
  // Deletes the lock file and lets the lock go.
  void Release();

 private:
  std::string lockPath_;
  int fd_ = -1; // the open lock file that carries the flock
  ProjectLockFile found_;
};

} // namespace vantrel
