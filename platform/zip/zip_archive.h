// The zip layer: minizip over zlib behind two calls, one that writes an archive and one that
// reads its table of entries. Callers never see minizip's handles or status codes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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

// --- Whole files in and out (project archives) -----------------------------------------
// A file on disk stored under an entry name.
struct ZipFileSource {
  std::filesystem::path file;
  std::string entryName;
};

// Writes a new archive holding the files in order, each read from disk in pieces and
// deflated. `written` (when given) receives how many files went in before a failure. False
// when the archive cannot be created or a file cannot be read or added (the partly written
// archive is then removed).
bool WriteZipArchiveFromFiles(const std::filesystem::path& path, const std::vector<ZipFileSource>& files,
                              size_t* written = nullptr);
// The same; `error` receives the system error that stopped the archive (ENOSPC for a full
// disk, EFBIG past the file size limit), a plain I/O error where the zip layer names none.
bool WriteZipArchiveFromFiles(const std::filesystem::path& path, const std::vector<ZipFileSource>& files,
                              size_t* written, std::error_code& error);

// True for an entry name that is a plain file name: not empty, no "/" or "\\", no drive
// colon, not "." or "..", no control character. Only such names can be written out below a
// folder without any chance of leaving it.
bool IsBareZipEntryName(std::string_view name);

// Reads one archive. The entry list is read when the archive opens; an archive whose list
// cannot be read whole does not open.
class ZipReader {
 public:
  explicit ZipReader(const std::filesystem::path& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  const std::vector<std::string>& EntryNames() const { return names_; }

  // Writes entry `index` out to `target` through a temp file beside it and a rename, so a
  // failed write leaves an existing target as it was. Refuses (false, nothing written) an
  // entry whose name is not a bare file name; the caller chooses the target's name.
  bool ExtractEntry(size_t index, const std::filesystem::path& target);

 private:
  void* handle_ = nullptr;
  std::vector<std::string> names_;
};

} // namespace vantrel::platform
