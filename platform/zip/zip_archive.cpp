#include "platform/zip/zip_archive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "platform/system/worker_threads.h"
#include "platform/temp_files/temp_files.h"

namespace vantrel::platform {

namespace {

// Entries are deflated at zlib's fastest level. A project archive holds the project database
// and the snapshot, both rewritten on every save; at the fastest level they pack in well
// under half the time of the default level, for a file about a tenth larger. Any zip reader
// opens either.
constexpr int kCompressionLevel = Z_BEST_SPEED;

bool WriteEntry(zipFile zip, const ZipEntry& entry) {
  // Zip64 extra fields only where an entry needs them, so common readers open small archives.
  const int zip64 = entry.contents.size() >= 0xFFFFFFFFu ? 1 : 0;
  if (zipOpenNewFileInZip64(zip, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            kCompressionLevel, zip64) != ZIP_OK) {
    return false;
  }
  bool ok = true;
  // minizip takes at most 4 GiB less one byte per call.
  constexpr size_t kChunk = 1u << 30;
  for (size_t offset = 0; ok && offset < entry.contents.size(); offset += kChunk) {
    const size_t length = std::min(kChunk, entry.contents.size() - offset);
    ok = zipWriteInFileInZip(zip, entry.contents.data() + offset, static_cast<unsigned>(length)) == ZIP_OK;
  }
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

} // namespace

// Two pieces per processor the process may use. The pieces are written in order, so a piece
// deflated before the one ahead of it waits with its bytes: with one piece per processor
// that processor then idles, and at 8 processors a save of 2 GB took a fifth longer. Each
// piece holds two buffers of 1 MiB at most, so at most 16 pieces.
unsigned DeflatePiecesInFlight() { return std::clamp(2 * WorkerThreadCount(), 2u, 16u); }

bool WriteZipArchive(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    ok = ok && WriteEntry(zip, entry);
  }
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return ok;
}

std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path) {
  const auto entries = ReadZipDirectory(path);
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  names.reserve(entries->size());
  for (const ZipDirectoryEntry& entry : *entries) names.push_back(entry.name);
  return names;
}

namespace {

// The system error behind a failed minizip call: errno where minizip says a system call
// failed, else a plain I/O error.
std::error_code ZipCallError(int status) {
  if (status == ZIP_ERRNO && errno != 0) return {errno, std::generic_category()};
  return std::make_error_code(std::errc::io_error);
}

// A file is deflated in pieces on several threads, as parallel gzip tools do: each piece is
// deflated alone, primed with the 32 KiB before it so that matches may reach back across the
// seam, and ends on a byte boundary (a sync flush), the last one with the final block. Laid
// end to end the pieces make one ordinary deflate stream, and the pieces' checksums combine
// into the entry's. So a project's database and snapshot, rewritten on every save, pack in a
// fraction of the time one thread takes, in the same archive format.
constexpr size_t kDeflatePiece = 1u << 20;
constexpr size_t kDeflateWindow = 32u << 10;

// A file read by pieces at their offsets, from any thread at once.
class PieceSource {
 public:
  explicit PieceSource(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~PieceSource() {
    if (fd_ >= 0) ::close(fd_);
  }
  PieceSource(const PieceSource&) = delete;
  PieceSource& operator=(const PieceSource&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Reads exactly `length` bytes at `offset`; false on a read error or where the file ends
  // before them (it shrank since its size was taken).
  bool ReadAt(std::uint64_t offset, unsigned char* into, size_t length) const {
    while (length > 0) {
      const ssize_t got = ::pread(fd_, into, length, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      into += got;
      length -= static_cast<size_t>(got);
      offset += static_cast<std::uint64_t>(got);
    }
    return true;
  }

 private:
  int fd_;
};

// One piece as the entry takes it: its deflated bytes, and the size and checksum of what it
// holds.
struct DeflatedPiece {
  std::vector<unsigned char> output;
  size_t size = 0;
  uLong crc = 0;
  bool ok = false;
  bool outOfMemory = false; // its buffers could not be had
};

// Deflates one piece, raw (no zlib header), primed with the dictionary that precedes it in
// `data`; the last piece ends the stream.
DeflatedPiece DeflateOnePiece(const std::vector<unsigned char>& data, size_t dictionary, bool last) {
  DeflatedPiece piece;
  const unsigned char* input = data.data() + dictionary;
  piece.size = data.size() - dictionary;
  piece.crc = crc32(0L, input, static_cast<uInt>(piece.size));
  z_stream stream{};
  if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return piece;
  // Ended on every way out, a buffer that cannot grow included.
  const std::unique_ptr<z_stream, int (*)(z_streamp)> ender(&stream, deflateEnd);
  bool ok =
      dictionary == 0 || deflateSetDictionary(&stream, data.data(), static_cast<uInt>(dictionary)) == Z_OK;
  // The bound covers the data; the flush adds a few bytes more, so the loop grows the buffer
  // in the rare case it is needed.
  piece.output.resize(deflateBound(&stream, static_cast<uLong>(piece.size)) + 64);
  stream.next_in = const_cast<unsigned char*>(input); // zlib's input pointer is not const
  stream.avail_in = static_cast<uInt>(piece.size);
  size_t produced = 0;
  const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
  while (ok) {
    stream.next_out = piece.output.data() + produced;
    stream.avail_out = static_cast<uInt>(piece.output.size() - produced);
    const int status = deflate(&stream, flush);
    produced = piece.output.size() - stream.avail_out;
    if (status == Z_STREAM_END || (flush == Z_SYNC_FLUSH && status == Z_OK && stream.avail_out > 0)) break;
    ok = status == Z_OK || status == Z_BUF_ERROR;
    if (ok) piece.output.resize(piece.output.size() * 2);
  }
  // A piece may wait for the ones before it to be written: it holds only its deflated bytes,
  // not the room the bound asked for.
  piece.output.resize(produced);
  piece.output.shrink_to_fit();
  piece.ok = ok;
  return piece;
}

// Piece `index` of the `count` pieces of a file of `size` bytes, read with the 32 KiB before
// it and deflated. A file of no bytes is one empty piece.
DeflatedPiece DeflatePieceAt(const PieceSource& source, std::uint64_t size, std::uint64_t index,
                             std::uint64_t count) {
  const std::uint64_t begin = index * kDeflatePiece;
  const std::uint64_t end = std::min<std::uint64_t>(size, begin + kDeflatePiece);
  const std::uint64_t from = begin - std::min<std::uint64_t>(begin, kDeflateWindow);
  try {
    std::vector<unsigned char> data(static_cast<size_t>(end - from));
    if (!source.ReadAt(from, data.data(), data.size())) return {};
    return DeflateOnePiece(data, static_cast<size_t>(begin - from), index + 1 == count);
  } catch (const std::bad_alloc&) {
    DeflatedPiece failed;
    failed.outOfMemory = true;
    return failed;
  }
}

// Starts the piece on a thread of its own; where no thread can start, it is deflated when
// its turn to be written comes.
std::future<DeflatedPiece> StartPiece(const PieceSource& source, std::uint64_t size, std::uint64_t index,
                                      std::uint64_t count) {
  const auto deflate = [&source, size, index, count] { return DeflatePieceAt(source, size, index, count); };
  try {
    return std::async(std::launch::async, deflate);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, deflate);
  }
}

// Deflates the whole file (of `size` bytes) into the open raw entry; the data's size and
// checksum come back. The pieces go in order: while one is written, the next ones are read
// and deflated, one per processor the process may use, each piece cut and primed by the
// file's bytes alone. So the archive is the same for any number of processors.
std::error_code DeflateFileInto(zipFile zip, const PieceSource& source, std::uint64_t fileSize,
                                std::uint64_t& size, uLong& crc) {
  size = 0;
  crc = crc32(0L, Z_NULL, 0);
  const std::uint64_t count = std::max<std::uint64_t>(1, (fileSize + kDeflatePiece - 1) / kDeflatePiece);
  const size_t inFlight = DeflatePiecesInFlight();
  // Destroyed before the source: a piece still being deflated is waited for.
  std::deque<std::future<DeflatedPiece>> pending;
  for (std::uint64_t next = 0; next < count || !pending.empty();) {
    for (; next < count && pending.size() < inFlight; ++next)
      pending.push_back(StartPiece(source, fileSize, next, count));
    const DeflatedPiece piece = pending.front().get();
    pending.pop_front();
    if (piece.outOfMemory) return std::make_error_code(std::errc::not_enough_memory);
    if (!piece.ok) return std::make_error_code(std::errc::io_error);
    if (!piece.output.empty()) {
      if (const int status =
              zipWriteInFileInZip(zip, piece.output.data(), static_cast<unsigned>(piece.output.size()));
          status != ZIP_OK) {
        return ZipCallError(status);
      }
    }
    crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.size));
    size += piece.size;
  }
  return {};
}

// Adds one file as an entry; the error of the step that failed, empty on success.
std::error_code AddFileEntry(zipFile zip, const ZipFileSource& source) {
  std::error_code error;
  const auto size = std::filesystem::file_size(source.file, error);
  if (error) return error;
  const PieceSource in(source.file);
  if (!in.IsOpen()) return {errno != 0 ? errno : EIO, std::generic_category()};
  const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
  // Raw: the entry takes the deflated bytes as they are, with the size and checksum given
  // when it closes.
  if (const int status = zipOpenNewFileInZip2_64(zip, source.entryName.c_str(), nullptr, nullptr, 0, nullptr,
                                                 0, nullptr, Z_DEFLATED, kCompressionLevel, 1, zip64);
      status != ZIP_OK) {
    return ZipCallError(status);
  }
  std::uint64_t dataSize = 0;
  uLong crc = 0;
  error = DeflateFileInto(zip, in, size, dataSize, crc);
  if (const int status = zipCloseFileInZipRaw64(zip, dataSize, crc); status != ZIP_OK && !error)
    error = ZipCallError(status);
  return error;
}

// Flushes the written bytes to the disk before the rename makes them the target.
bool SyncFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb+");
  if (file == nullptr) return false;
  const bool ok = ::fsync(::fileno(file)) == 0;
  return std::fclose(file) == 0 && ok;
}

} // namespace

bool WriteZipArchiveFromFiles(const std::filesystem::path& path, const std::vector<ZipFileSource>& files,
                              size_t* written) {
  std::error_code error;
  return WriteZipArchiveFromFiles(path, files, written, error);
}

bool WriteZipArchiveFromFiles(const std::filesystem::path& path, const std::vector<ZipFileSource>& files,
                              size_t* written, std::error_code& error) {
  error.clear();
  if (written) *written = 0;
  errno = 0;
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) {
    error = ZipCallError(ZIP_ERRNO);
    return false;
  }
  for (const ZipFileSource& source : files) {
    error = AddFileEntry(zip, source);
    if (error) break;
    if (written) ++*written;
  }
  // Closing writes the central directory and flushes what stdio still buffers: a full disk
  // may show only here.
  errno = 0;
  if (const int status = zipClose(zip, nullptr); status != ZIP_OK && !error) error = ZipCallError(status);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return !error;
}

bool IsBareZipEntryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
  });
}

std::optional<std::uint64_t> FreeSpaceOf(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) return std::nullopt;
  return space.available;
}

ZipReader::ZipReader(const std::filesystem::path& path) : path_(path) {
  auto entries = ReadZipDirectory(path);
  if (!entries) return;
  entries_ = std::move(*entries);
  for (const ZipDirectoryEntry& entry : entries_) {
    names_.push_back(entry.name);
    sizes_.push_back(entry.uncompressedSize);
  }
}

ZipReader::~ZipReader() = default;

std::uint64_t ZipReader::DeclaredSize(size_t index) const {
  return index < sizes_.size() ? sizes_[index] : 0;
}

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

} // namespace

bool ZipReader::HasRoomFor(const std::filesystem::path& folder, std::uint64_t bytes) const {
  const std::optional<std::uint64_t> free = freeSpace_(folder);
  return free && *free > kZipFreeSpaceReserve && *free - kZipFreeSpaceReserve >= bytes;
}

ZipExtractError ZipReader::CopyEntryData(size_t index, const std::filesystem::path& file,
                                         const std::filesystem::path& folder, std::uint64_t& written) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::uint64_t declared = sizes_[index];
  ZipExtractError failure = ZipExtractError::None;
  // The data never pass the declared size (the reader stops there), which was checked
  // against the limit and the free space.
  const ZipDataError read =
      ReadZipEntryData(path_, entries_[index], [&](const char* data, std::size_t count) {
        // Others write to the same file system: the rest must still fit with the reserve left.
        if (!HasRoomFor(folder, declared - written)) {
          failure = ZipExtractError::NoSpace;
          return false;
        }
        if (!out.write(data, static_cast<std::streamsize>(count))) {
          failure = ZipExtractError::WriteFailed;
          return false;
        }
        written += count;
        return true;
      });
  if (read == ZipDataError::Sink) return failure;
  if (read != ZipDataError::None) return ZipExtractError::Damaged;
  return out.flush() ? ZipExtractError::None : ZipExtractError::WriteFailed;
}

ZipExtractResult ZipReader::ExtractEntry(size_t index, const std::filesystem::path& target,
                                         std::uint64_t maxBytes) {
  ZipExtractResult result = CheckDeclared({{index, target, maxBytes}}, kNoZipSizeLimit);
  if (!result) return result;
  const std::filesystem::path folder = FolderOf(target);
  const auto temporary = CreateTempFile(folder, "." + target.filename().string() + ".", ".part");
  if (!temporary) {
    result.error = ZipExtractError::WriteFailed;
    return result;
  }
  std::uint64_t written = 0;
  ZipExtractError error = CopyEntryData(index, *temporary, folder, written);
  if (error == ZipExtractError::None && !SyncFile(*temporary)) error = ZipExtractError::WriteFailed;
  std::error_code renameError;
  if (error == ZipExtractError::None) {
    std::filesystem::rename(*temporary, target, renameError);
    if (renameError) error = ZipExtractError::WriteFailed;
  }
  if (error != ZipExtractError::None) std::filesystem::remove(*temporary, renameError);
  result.error = error;
  result.bytes = error == ZipExtractError::None ? written : 0;
  return result;
}

ZipExtractResult ZipReader::CheckDeclared(const std::vector<ZipEntryTarget>& entries,
                                          std::uint64_t maxTotalBytes) const {
  ZipExtractResult result;
  std::uint64_t total = 0;
  std::map<std::filesystem::path, std::uint64_t> perFolder;
  for (const ZipEntryTarget& entry : entries) {
    result.entry = entry.index;
    if (!IsOpen() || entry.index >= names_.size()) {
      result.error = ZipExtractError::NoSuchEntry;
      return result;
    }
    if (!IsBareZipEntryName(names_[entry.index])) {
      result.error = ZipExtractError::UnsafeName;
      return result;
    }
    const std::uint64_t declared = sizes_[entry.index];
    const bool overTotal = declared > maxTotalBytes - total;
    if (declared > entry.maxBytes || overTotal) {
      result.error = ZipExtractError::TooLarge;
      result.limit = declared > entry.maxBytes ? entry.maxBytes : maxTotalBytes;
      return result;
    }
    total += declared;
    perFolder[FolderOf(entry.target)] += declared;
  }
  for (const auto& [folder, bytes] : perFolder) {
    if (!HasRoomFor(folder, bytes)) {
      result.error = ZipExtractError::NoSpace;
      return result;
    }
  }
  return result;
}

ZipExtractResult ZipReader::ExtractEntries(const std::vector<ZipEntryTarget>& entries,
                                           std::uint64_t maxTotalBytes,
                                           const std::function<void(size_t index)>& beforeEach) {
  ZipExtractResult result = CheckDeclared(entries, maxTotalBytes);
  if (!result) return result;
  std::uint64_t total = 0;
  std::vector<std::filesystem::path> written;
  for (const ZipEntryTarget& entry : entries) {
    if (beforeEach) beforeEach(entry.index);
    result = ExtractEntry(entry.index, entry.target, std::min(entry.maxBytes, maxTotalBytes - total));
    if (!result) {
      // All or nothing: the entries written before this one go again.
      std::error_code error;
      for (const std::filesystem::path& file : written) std::filesystem::remove(file, error);
      return result;
    }
    written.push_back(entry.target);
    total += result.bytes;
  }
  result.bytes = total;
  return result;
}

std::string ZipReader::DescribeFailure(const ZipExtractResult& result) const {
  std::string name = result.entry < names_.size() ? names_[result.entry] : std::to_string(result.entry);
  // The name comes from the archive: no control character of it reaches a message or log.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  const std::string entry = "entry \"" + name + "\"";
  const std::string declared = std::to_string(DeclaredSize(result.entry));
  switch (result.error) {
    case ZipExtractError::None:
      return {};
    case ZipExtractError::NoSuchEntry:
      return entry + " cannot be read from the archive";
    case ZipExtractError::UnsafeName:
      return entry + " is not a plain file name";
    case ZipExtractError::TooLarge:
      if (DeclaredSize(result.entry) <= result.limit) {
        return entry + " declares " + declared +
               " bytes, which with the entries before it is more than the " + "limit of " +
               std::to_string(result.limit) + " bytes for all of them";
      }
      return entry + " declares " + declared + " bytes, more than the limit of " +
             std::to_string(result.limit) + " bytes";
    case ZipExtractError::NoSpace:
      return entry + " (" + declared + " bytes) does not fit on the target's file system with " +
             std::to_string(kZipFreeSpaceReserve >> 20) + " MiB left free";
    case ZipExtractError::Damaged:
      return entry + " is damaged: its data do not inflate to its declared " + declared +
             " bytes and checksum";
    case ZipExtractError::WriteFailed:
      return entry + " cannot be written to the target folder";
  }
  return {};
}

} // namespace vantrel::platform
