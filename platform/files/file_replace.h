// Replacing program files safely while programs may be running from them.
//
// A file is never overwritten in place (a running binary would change under its process):
// the new content goes to a temp file in the destination's folder and is renamed over the
// destination. A running program marks the files it uses by holding a shared flock on
// "<file>.lock" beside each of them (ProgramLock); a file whose lock cannot be taken
// exclusively is "in use", and copying over it or deleting it fails with ETXTBSY.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::platform {

// True when "<path>.lock" exists and another process holds a lock on it.
bool IsFileInUse(const std::filesystem::path& path);

// Whether a source that is a link is read through (copied whatever leads to it) or refused:
// a symbolic link, and a file with more than one hard link, whose content another name
// (perhaps outside the source's folder) also reaches.
enum class SourceLinks { kFollow, kRefuse };

// Copies source over destination (temp file + rename), keeping the source's permission
// bits and modification time. Returns 0 or the errno of the failure (ETXTBSY when the
// destination is in use, ELOOP for a refused symbolic link, EMLINK for a refused hard-linked
// file, EISDIR for a source that is not a regular file); on failure the destination is
// unchanged.
int CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination,
                      SourceLinks links = SourceLinks::kFollow);

// Deletes the file. Returns 0 or the errno of the failure (ETXTBSY when it is in use).
int DeleteFileUnlessInUse(const std::filesystem::path& path);

// A file is read-only when its owner may not write it.
bool IsReadOnly(const std::filesystem::path& path);

// Gives the owner write permission, leaving the other bits and the times alone. True when
// the file then exists and is not read-only.
bool MakeWritable(const std::filesystem::path& path);

// Held by a running program for the files it runs from: a shared flock on "<file>.lock"
// for each, created when missing, released when the object goes away.
class ProgramLock {
 public:
  explicit ProgramLock(const std::vector<std::filesystem::path>& files);
  ~ProgramLock();
  ProgramLock(const ProgramLock&) = delete;
  ProgramLock& operator=(const ProgramLock&) = delete;

  // True when every file's lock was taken.
  bool held() const { return held_; }

 private:
  std::vector<int> descriptors_;
  bool held_ = true;
};

} // namespace vantrel::platform
