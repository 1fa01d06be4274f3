// The project lock file: "<folder><base>.~TProj" beside a project file, a small UTF-16 XML
// file whose Project element names who holds the project (Author, Machine) and with which
// program (ProductCode, Version, TimeStamp). While another user's lock can be read, the
// project counts as in use.
//
// A lock left behind by a crash blocks its own owner forever unless it can be recovered:
// a lock written by the same user on the same machine is stale (that user's running
// program would also show the project in a window title, which the open check tests
// separately), so it may be taken over. A lock of any other user or machine never is.
#pragma once

#include <string>

namespace vantrel {

struct ProjectLockFile {
  // The lock record of the project file `projectPath` for the current user and machine.
  explicit ProjectLockFile(const std::string& projectPath);

  std::string path; // folder of the project path + base name + ".~TProj"
  std::string Author;
  std::string Machine;
  int ProductCode = 0;
  std::string Version;
  std::string TimeStamp; // local time "YYYY-MM-DD HH:MM:SS"

  // True when the lock file exists and parses; fills the fields from its Project element.
  bool Read();
  // Writes the lock for the current user and machine, replacing an existing one atomically.
  bool Write();
  bool Exists() const;
  // Deletes the lock file; true when it no longer exists.
  bool Delete() const;
  // After Read: whether the lock belongs to the current user on the current machine (ASCII
  // case ignored), so a crash's lock may be taken over.
  bool IsOwnedByCurrentUser() const;
};

// The lock path of a project file: "<folder><base>.~TProj".
std::string MakeProjectLockPath(const std::string& projectPath);

// True when a lock file exists, parses and belongs to another user or machine: the project
// may not be opened. An unreadable lock and a stale lock of the current user do not block.
bool IsProjectLockedByOther(const std::string& projectPath, std::string* author = nullptr);

} // namespace vantrel
