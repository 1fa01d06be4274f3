// The zip layer: minizip over zlib behind two calls, one that writes an archive and one that
// reads its table of entries. Callers never see minizip's handles or status codes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

struct ZipEntry {
  std::string name; // path inside the archive, '/' between folders
  std::string contents;
};

// Writes a new archive holding the entries in order, compressed with deflate; an existing
// file is replaced. False when the file cannot be created or any entry cannot be written
// (the partly written file is then removed).
bool WriteZipArchive(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// The names of the archive's entries in the order of its central directory. nullopt when
// the file is not a readable archive: it cannot be opened, an entry's information cannot be
// read, or fewer entries can be read than the archive declares (a cut-off file). An archive
// without entries lists none.
std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path);

} // namespace vantrel::platform
