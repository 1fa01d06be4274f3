// The temporary files that unpacking a zipped project produced for an import: removed
// when the holder goes, whichever way the import ends.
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
  void RemoveAll() {
    std::error_code error;
    for (const std::string& file : files) std::filesystem::remove(file, error);
    files.clear();
  }
  std::vector<std::string> files;
};

} // namespace vantrel
