// The zip layer: minizip over zlib behind a few calls that write archives, list their entries
// and write entries out. Callers never see minizip's handles or status codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/zip/zip_directory.h"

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

// The pieces of 1 MiB a file is deflated in side by side, each read and deflated on a thread
// of its own and its deflated bytes held until it is written: two per processor this process
// may run on (its CPU affinity), at most 16.
unsigned DeflatePiecesInFlight();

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

// --- Reading archives whose contents nobody vouches for -----------------------------------
// Free bytes for this user on the file system that holds `folder`; nullopt when they
// cannot be measured.
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)>;
std::optional<std::uint64_t> FreeSpaceOf(const std::filesystem::path& folder);

inline constexpr std::uint64_t kNoZipSizeLimit = std::numeric_limits<std::uint64_t>::max();
// Space an unpack leaves free on the target's file system, for the database and the other
// programs that write there.
inline constexpr std::uint64_t kZipFreeSpaceReserve = 64ull << 20;

enum class ZipExtractError {
  None,
  NoSuchEntry, // the archive did not open, or has no such entry
  UnsafeName,  // the entry's name is not a bare file name
  TooLarge,    // the entry declares, or inflates to, more bytes than its limit allows
  NoSpace,     // the target's file system has too little space left (or cannot say)
  Damaged,     // the data do not inflate, or not to the declared size and checksum
  WriteFailed, // the target folder does not take the file
};

// What an extraction did: the error (None on success), the entry it concerns, the bytes
// written out (none are left after a failure) and, for TooLarge, the limit that held.
struct ZipExtractResult {
  ZipExtractError error = ZipExtractError::None;
  size_t entry = 0;
  std::uint64_t bytes = 0;
  std::uint64_t limit = 0;
  explicit operator bool() const { return error == ZipExtractError::None; }
};

// One entry to write out: its index, the file it becomes (the caller chooses the name) and
// its own limit in bytes.
struct ZipEntryTarget {
  size_t index = 0;
  std::filesystem::path target;
  std::uint64_t maxBytes = kNoZipSizeLimit;
};

// Reads one archive. The entry list is read when the archive opens; an archive whose list
// cannot be read whole does not open. Sizes and offsets past 4 GiB are read from the
// entries' zip64 fields (zip_directory.h).
//
// Declared sizes are never trusted alone: an entry that declares more than its limit, or
// more than the target's file system can take, is refused before anything is written, and
// the inflated bytes are counted while they are written, so an entry that inflates beyond
// its declared size or its limit stops there. Entries are streamed in pieces, never held
// in memory whole.
class ZipReader {
 public:
  explicit ZipReader(const std::filesystem::path& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // An archive whose directory was read whole and that holds at least one entry.
  bool IsOpen() const { return !entries_.empty(); }
  const std::vector<std::string>& EntryNames() const { return names_; }
  // The uncompressed size the entry declares (from its zip64 field where it has one); 0 for
  // no such entry.
  std::uint64_t DeclaredSize(size_t index) const;
  // In place of the file system's own free space (tests).
  void SetFreeSpaceQuery(FreeSpaceQuery query) { freeSpace_ = std::move(query); }

  // Writes entry `index` out to `target` through a temp file beside it and a rename, so a
  // failed write leaves an existing target as it was. Refuses, with nothing written, an
  // entry whose name is not a bare file name, whose declared size is over `maxBytes`, or
  // that does not fit on the target's file system with the reserve left free; stops (and
  // removes the temp file) when the data inflate beyond the declared size or `maxBytes`,
  // or the free space runs short while writing.
  ZipExtractResult ExtractEntry(size_t index, const std::filesystem::path& target,
                                std::uint64_t maxBytes = kNoZipSizeLimit);

  // Writes several entries in order, each within its own limit and all together within
  // `maxTotalBytes`. The names and declared sizes of all of them are checked against the
  // limits and the free space before the first is written; when any fails, the targets this
  // call wrote are removed again. `beforeEach` (when given) hears of each entry as it
  // starts, for progress.
  ZipExtractResult ExtractEntries(const std::vector<ZipEntryTarget>& entries, std::uint64_t maxTotalBytes,
                                  const std::function<void(size_t index)>& beforeEach = {});

  // The failure in words, naming the entry: "entry \"p.db\" declares 2147483648 bytes, more
  // than the limit of 1048576 bytes". Empty for a success.
  std::string DescribeFailure(const ZipExtractResult& result) const;

 private:
  ZipExtractResult CheckDeclared(const std::vector<ZipEntryTarget>& entries,
                                 std::uint64_t maxTotalBytes) const;
  bool HasRoomFor(const std::filesystem::path& folder, std::uint64_t bytes) const;
  ZipExtractError CopyEntryData(size_t index, const std::filesystem::path& file,
                                const std::filesystem::path& folder, std::uint64_t& written);

  std::filesystem::path path_;
  std::vector<ZipDirectoryEntry> entries_;
  std::vector<std::string> names_;
  std::vector<std::uint64_t> sizes_;
  FreeSpaceQuery freeSpace_ = FreeSpaceOf;
};

} // namespace vantrel::platform
