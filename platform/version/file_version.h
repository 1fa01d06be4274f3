// File versions of our binaries. Every shipped binary carries its four-part version in an
// ELF note (section ".note.vantrel.version": owner "Vantrel", type 1, four 16-bit parts,
// most significant first), stamped at build time. ReadFileVersion finds that note in any
// file without loading or running it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::platform {

struct FileVersion {
  std::array<uint16_t, 4> parts{}; // major, minor, build, revision

  // "major.minor.build.revision" in decimal.
  std::string ToString() const;
  auto operator<=>(const FileVersion&) const = default;
};

// The version note of the file, or nothing when the file cannot be read, is not a
// well-formed ELF file (32 or 64 bit, either byte order) or carries no version note.
std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& path);

} // namespace vantrel::platform
