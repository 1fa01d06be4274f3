// The lock file that claims a project for one user: next to the project file, named after
// the project's base name with the extension ".~TProj" (Sales.VTZip -> Sales.~TProj). While
// it exists and parses, every other instance of the program refuses to open the project and
// names the user in its Author attribute.
//
// The file is a small UTF-16 XML document with one Project element carrying Author,
// Machine, ProductCode, Version and TimeStamp. A lock that cannot be parsed (a half-written
// or foreign file) does not count as a lock.
#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

class ProjectLockFile {
 public:
  // The record of the current user, machine and program for the project path; nothing is
  // read or written yet.
  explicit ProjectLockFile(const std::string& projectPath);

  const std::filesystem::path& Path() const { return path_; }
  bool Exists() const;
  // True when the lock file exists and parses as a lock; fills the fields from it.
  bool Read();
  // Writes (replacing) the lock with the current user, machine, program and time.
  bool Write() const;
  // Deletes the lock file when it exists; true when no lock file is left.
  bool Remove() const;

  std::string Author;
  std::string Machine;
  std::string ProductCode;
  std::string Version;
  std::string TimeStamp;

 private:
  std::filesystem::path path_;
};

// The lock path of a project path (either separator accepted).
std::filesystem::path GetProjectLockPath(const std::string& projectPath);

} // namespace vantrel
