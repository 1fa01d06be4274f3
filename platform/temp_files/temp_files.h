// Temporary files and folders, created race-free: the name is chosen and the file or folder
// created in one step (mkstemps/mkdtemp), readable and writable by the user only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace vantrel::platform {

// Creates an empty file "<folder>/<stem>XXXXXX<extension>" (X: random characters) and
// returns its path; nullopt when it cannot be created. `extension` includes its dot or is
// empty.
std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension = {});
// The same; `error` receives the system error when the file cannot be created (cleared
// otherwise).
std::optional<std::filesystem::path> CreateTempFile(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view extension,
                                                    std::error_code& error);

// Creates a folder "<folder>/<stem>XXXXXX" and returns its path; nullopt on failure.
std::optional<std::filesystem::path> CreateTempFolder(const std::filesystem::path& folder,
                                                      std::string_view stem);

// A private temp folder that belongs to one object: made by CreateTempFolder (or taken over
// from a process that ended), held under an exclusive flock on the folder itself while the
// object lives, and removed with everything in it by Remove or the destructor. The flock
// tells other processes that the folder is in use; the kernel drops it when its process
// ends, however it ends, so a folder left behind can be told from one in use.
class OwnedTempFolder {
 public:
  OwnedTempFolder() = default;
  // Creates "<parent>/<stem>XXXXXX"; an empty object when it cannot be created.
  static OwnedTempFolder Create(const std::filesystem::path& parent, std::string_view stem);
  // Takes over a folder left behind: a real folder (no link) of this user, closed to
  // others, that no living process holds. An empty object otherwise.
  static OwnedTempFolder Adopt(const std::filesystem::path& folder);
  ~OwnedTempFolder();
  OwnedTempFolder(OwnedTempFolder&& other) noexcept;
  OwnedTempFolder& operator=(OwnedTempFolder&& other) noexcept;
  OwnedTempFolder(const OwnedTempFolder&) = delete;
  OwnedTempFolder& operator=(const OwnedTempFolder&) = delete;

  bool empty() const { return path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  // Removes the folder with its contents; the object is empty afterwards. True when no
  // folder is left.
  bool Remove();

 private:
  OwnedTempFolder(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::filesystem::path path_;
  int fd_ = -1; // the open folder that carries the flock
};

} // namespace vantrel::platform
