#include "platform/temp_files/temp_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace vantrel::platform {
namespace {

std::vector<char> Template(const std::filesystem::path& folder, std::string_view stem,
                           std::string_view extension) {
  const std::string text = (folder / (std::string(stem) + "XXXXXX" + std::string(extension))).string();
  return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension) {
  std::error_code error;
  return CreateTempFile(folder, stem, extension, error);
}

std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension,
                                                    std::error_code& error) {
  error.clear();
  std::vector<char> name = Template(folder, stem, extension);
  const int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  close(fd);
  return std::filesystem::path(name.data());
}

std::optional<std::filesystem::path> CreateTempFolder(const std::filesystem::path& folder,
                                                      std::string_view stem) {
  std::vector<char> name = Template(folder, stem, {});
  if (mkdtemp(name.data()) == nullptr) return std::nullopt;
  return std::filesystem::path(name.data());
}

} // namespace vantrel::platform
