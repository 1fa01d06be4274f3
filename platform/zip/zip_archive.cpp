#include "platform/zip/zip_archive.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <thread>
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

// A piece per processor the process may use: more pieces than processors would deflate no
// sooner and hold two buffers of 1 MiB each more per piece at the peak of a save.
unsigned DeflatePieceGroupSize() { return std::clamp(WorkerThreadCount(), 1u, 8u); }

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

struct DeflatePiece {
  std::vector<unsigned char> input;
  std::vector<unsigned char> output;
  uLong crc = 0;
  bool last = false;
  bool ok = false;
};

// Deflates one piece, raw (no zlib header), primed with `dictionary`.
void DeflateOnePiece(DeflatePiece& piece, const std::vector<unsigned char>& dictionary) {
  piece.crc = crc32(0L, piece.input.data(), static_cast<uInt>(piece.input.size()));
  z_stream stream{};
  if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  bool ok = dictionary.empty() ||
            deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size())) == Z_OK;
  // The bound covers the data; the flush adds a few bytes more, so the loop grows the buffer
  // in the rare case it is needed.
  piece.output.resize(deflateBound(&stream, static_cast<uLong>(piece.input.size())) + 64);
  stream.next_in = piece.input.data();
  stream.avail_in = static_cast<uInt>(piece.input.size());
  size_t produced = 0;
  const int flush = piece.last ? Z_FINISH : Z_SYNC_FLUSH;
  while (ok) {
    stream.next_out = piece.output.data() + produced;
    stream.avail_out = static_cast<uInt>(piece.output.size() - produced);
    const int status = deflate(&stream, flush);
    produced = piece.output.size() - stream.avail_out;
    if (status == Z_STREAM_END || (flush == Z_SYNC_FLUSH && status == Z_OK && stream.avail_out > 0)) break;
    ok = status == Z_OK || status == Z_BUF_ERROR;
    if (ok) piece.output.resize(piece.output.size() * 2);
  }
  deflateEnd(&stream);
  piece.output.resize(produced);
  piece.ok = ok;
}

// Reads the next piece of `in`; false on a read error. The piece is the last when the file
// ends with it.
bool ReadPiece(std::ifstream& in, DeflatePiece& piece) {
  piece.input.resize(kDeflatePiece);
  in.read(reinterpret_cast<char*>(piece.input.data()), static_cast<std::streamsize>(kDeflatePiece));
  piece.input.resize(static_cast<size_t>(in.gcount()));
  if (in.bad() || (!in && !in.eof())) return false;
  piece.last = in.eof() || in.peek() == std::ifstream::traits_type::eof();
  if (piece.last) in.clear(std::ios::eofbit);
  return true;
}

// The last 32 KiB that came before the piece after `piece`.
std::vector<unsigned char> WindowAfter(const std::vector<unsigned char>& before, const DeflatePiece& piece) {
  std::vector<unsigned char> window;
  if (piece.input.size() < kDeflateWindow) {
    const size_t keep = std::min(before.size(), kDeflateWindow - piece.input.size());
    window.assign(before.end() - static_cast<std::ptrdiff_t>(keep), before.end());
  }
  const size_t take = std::min(piece.input.size(), kDeflateWindow);
  window.insert(window.end(), piece.input.end() - static_cast<std::ptrdiff_t>(take), piece.input.end());
  return window;
}

// Deflates the whole of `in` into the open raw entry; the data's size and checksum come back.
std::error_code DeflateFileInto(zipFile zip, std::ifstream& in, std::uint64_t& size, uLong& crc) {
  size = 0;
  crc = crc32(0L, Z_NULL, 0);
  std::vector<DeflatePiece> group(DeflatePieceGroupSize());
  std::vector<unsigned char> window;
  for (bool done = false; !done;) {
    // A group of pieces, read in turn, each primed with what came before it.
    std::vector<std::vector<unsigned char>> dictionaries;
    size_t count = 0;
    while (count < group.size() && !done) {
      DeflatePiece& piece = group[count];
      if (!ReadPiece(in, piece)) return std::make_error_code(std::errc::io_error);
      dictionaries.push_back(window);
      window = WindowAfter(window, piece);
      done = piece.last;
      ++count;
    }
    {
      std::vector<std::jthread> workers;
      for (size_t n = 1; n < count; ++n) {
        try {
          workers.emplace_back([&, n] { DeflateOnePiece(group[n], dictionaries[n]); });
        } catch (const std::system_error&) {
          DeflateOnePiece(group[n], dictionaries[n]); // no thread to spare: this one does it
        }
      }
      DeflateOnePiece(group[0], dictionaries[0]);
    }
    for (size_t n = 0; n < count; ++n) {
      const DeflatePiece& piece = group[n];
      if (!piece.ok) return std::make_error_code(std::errc::io_error);
      if (!piece.output.empty()) {
        if (const int status =
                zipWriteInFileInZip(zip, piece.output.data(), static_cast<unsigned>(piece.output.size()));
            status != ZIP_OK) {
          return ZipCallError(status);
        }
      }
      crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.input.size()));
      size += piece.input.size();
    }
  }
  return {};
}

// Adds one file as an entry; the error of the step that failed, empty on success.
std::error_code AddFileEntry(zipFile zip, const ZipFileSource& source) {
  std::error_code error;
  const auto size = std::filesystem::file_size(source.file, error);
  if (error) return error;
  std::ifstream in(source.file, std::ios::binary);
  if (!in) return std::make_error_code(std::errc::io_error);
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
  error = DeflateFileInto(zip, in, dataSize, crc);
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
