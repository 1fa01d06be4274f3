// Temporary files and folders, created race-free: the name is chosen and the file or folder
// created in one step (mkstemps/mkdtemp), readable and writable by the user only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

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

} // namespace vantrel::platform
