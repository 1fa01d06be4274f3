// The temporary files that opening another project unpacked (a zipped project's definition
// and database): removed when the holder goes out of scope, whichever way the import ends.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel {

class UnpackedFiles {
 public:
  UnpackedFiles() = default;
  UnpackedFiles(const UnpackedFiles&) = delete;
  UnpackedFiles& operator=(const UnpackedFiles&) = delete;
  ~UnpackedFiles() { RemoveAll(); }
  // Removes the files now (a file already gone is no error).
  void RemoveAll() {
    std::error_code error;
    for (const std::string& file : files) std::filesystem::remove(file, error);
    files.clear();
  }
  std::vector<std::string> files;
};

} // namespace vantrel
