#include "platform/zip/zip_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace vantrel::platform {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;          // PK\5\6
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;     // PK\6\6
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50; // PK\6\7
constexpr std::uint32_t kEntrySignature = 0x02014b50;        // PK\1\2
constexpr std::uint32_t kLocalSignature = 0x04034b50;        // PK\3\4
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint32_t kHeld32 = 0xFFFFFFFF; // "the value is in the zip64 extra field"
constexpr std::uint16_t kHeld16 = 0xFFFF;
// A central directory is a few hundred bytes a file; one this large is no archive of ours
// or a spreadsheet's, and is not read into memory.
constexpr std::uint64_t kLargestDirectory = 256ull << 20;
constexpr std::size_t kPiece = 1u << 20;

// A file opened for reading at offsets; closed with the object.
class ArchiveFile {
 public:
  explicit ArchiveFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
      size_ = static_cast<std::uint64_t>(info.st_size);
  }
  ~ArchiveFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }
  // Reads exactly `count` bytes at `offset`; false when the file ends before.
  bool ReadAt(std::uint64_t offset, void* target, std::size_t count) const {
    if (offset > size_ || count > size_ - offset) return false;
    auto* bytes = static_cast<char*>(target);
    while (count > 0) {
      const ssize_t read = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) return false;
      bytes += read;
      offset += static_cast<std::uint64_t>(read);
      count -= static_cast<std::size_t>(read);
    }
    return true;
  }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Little-endian fields of a record read into memory.
class Fields {
 public:
  Fields(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  bool Has(std::size_t at, std::size_t count) const { return at <= size_ && count <= size_ - at; }
  std::uint64_t Get(std::size_t at, std::size_t count) const {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes_[at + i];
    return value;
  }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(Get(at, 2)); }
  std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(Get(at, 4)); }
  std::uint64_t U64(std::size_t at) const { return Get(at, 8); }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
};

// Where the directory is and how many entries it holds.
struct DirectoryPlace {
  std::uint64_t entries = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t end = 0; // where the end records start: the directory lies before
};

// The end record: the last "PK\5\6" of the file's tail whose comment fits in the file.
std::optional<std::uint64_t> FindEndRecord(const ArchiveFile& file) {
  if (file.Size() < kEndSize) return std::nullopt;
  const std::uint64_t tailSize = std::min<std::uint64_t>(file.Size(), kEndSize + kLongestComment);
  const std::uint64_t tailStart = file.Size() - tailSize;
  std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
  if (!file.ReadAt(tailStart, tail.data(), tail.size())) return std::nullopt;
  const Fields fields(tail.data(), tail.size());
  for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    if (fields.U32(at) != kEndSignature) continue;
    if (at + kEndSize + fields.U16(at + 20) <= tail.size()) return tailStart + at;
  }
  return std::nullopt;
}

std::optional<DirectoryPlace> FindDirectory(const ArchiveFile& file) {
  const std::optional<std::uint64_t> endAt = FindEndRecord(file);
  if (!endAt) return std::nullopt;
  unsigned char end[kEndSize];
  if (!file.ReadAt(*endAt, end, sizeof end)) return std::nullopt;
  const Fields fields(end, sizeof end);
  if (fields.U16(4) != 0 || fields.U16(6) != 0 || fields.U16(8) != fields.U16(10)) return std::nullopt;
  DirectoryPlace place{fields.U16(10), fields.U32(16), fields.U32(12), *endAt};
  // A zip64 locator right before the end record points at the zip64 end record, whose
  // counts and offsets replace the 16- and 32-bit ones.
  unsigned char locator[kLocatorSize];
  if (*endAt >= kLocatorSize && file.ReadAt(*endAt - kLocatorSize, locator, sizeof locator) &&
      Fields(locator, sizeof locator).U32(0) == kZip64LocatorSignature) {
    const Fields located(locator, sizeof locator);
    const std::uint64_t recordAt = located.U64(8);
    unsigned char record[kZip64EndSize];
    if (located.U32(4) != 0 || located.U32(16) > 1 || recordAt > *endAt - kLocatorSize ||
        !file.ReadAt(recordAt, record, sizeof record))
      return std::nullopt;
    const Fields zip64(record, sizeof record);
    if (zip64.U32(0) != kZip64EndSignature || zip64.U32(16) != 0 || zip64.U32(20) != 0 ||
        zip64.U64(24) != zip64.U64(32))
      return std::nullopt;
    place = {zip64.U64(32), zip64.U64(48), zip64.U64(40), recordAt};
  } else if (fields.U16(10) == kHeld16 || fields.U32(12) == kHeld32 || fields.U32(16) == kHeld32) {
    return std::nullopt; // marked as zip64, without the records that say more
  }
  if (place.offset > place.end || place.size > place.end - place.offset || place.size > kLargestDirectory ||
      place.entries > place.size / kEntrySize)
    return std::nullopt;
  return place;
}

// The zip64 extra field's values, in their fixed order, for each header field marked as
// held there. False when a marked value is missing.
bool ApplyZip64Extra(const Fields& extra, ZipDirectoryEntry& entry, bool diskHeld) {
  const bool sizeHeld = entry.uncompressedSize == kHeld32;
  const bool compressedHeld = entry.compressedSize == kHeld32;
  const bool offsetHeld = entry.localHeaderOffset == kHeld32;
  for (std::size_t at = 0; extra.Has(at, 4);) {
    const std::uint16_t id = extra.U16(at);
    const std::size_t length = extra.U16(at + 2);
    const std::size_t data = at + 4;
    if (!extra.Has(data, length)) break;
    at = data + length;
    if (id != kZip64ExtraId) continue;
    std::size_t next = data;
    const auto take = [&](std::uint64_t& field) {
      if (next + 8 > data + length) return false;
      field = extra.U64(next);
      next += 8;
      return true;
    };
    if (sizeHeld && !take(entry.uncompressedSize)) return false;
    if (compressedHeld && !take(entry.compressedSize)) return false;
    if (offsetHeld && !take(entry.localHeaderOffset)) return false;
    if (diskHeld && (next + 4 > data + length || extra.U32(next) != 0)) return false;
    return true;
  }
  // No zip64 field: a marked value stays unknown, so the entry is not readable.
  return !sizeHeld && !compressedHeld && !offsetHeld && !diskHeld;
}

} // namespace

std::optional<std::vector<ZipDirectoryEntry>> ReadZipDirectory(const std::filesystem::path& path) {
  const ArchiveFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  const std::optional<DirectoryPlace> place = FindDirectory(file);
  if (!place) return std::nullopt;
  std::vector<unsigned char> directory(static_cast<std::size_t>(place->size));
  if (!file.ReadAt(place->offset, directory.data(), directory.size())) return std::nullopt;
  const Fields fields(directory.data(), directory.size());
  std::vector<ZipDirectoryEntry> entries;
  entries.reserve(static_cast<std::size_t>(place->entries));
  std::size_t at = 0;
  for (std::uint64_t n = 0; n < place->entries; ++n) {
    if (!fields.Has(at, kEntrySize) || fields.U32(at) != kEntrySignature) return std::nullopt;
    ZipDirectoryEntry entry;
    entry.flags = fields.U16(at + 8);
    entry.method = fields.U16(at + 10);
    entry.crc = fields.U32(at + 16);
    entry.compressedSize = fields.U32(at + 20);
    entry.uncompressedSize = fields.U32(at + 24);
    const std::size_t nameLength = fields.U16(at + 28);
    const std::size_t extraLength = fields.U16(at + 30);
    const std::size_t commentLength = fields.U16(at + 32);
    const std::uint16_t disk = fields.U16(at + 34);
    entry.localHeaderOffset = fields.U32(at + 42);
    const std::size_t name = at + kEntrySize;
    if (!fields.Has(name, nameLength + extraLength + commentLength)) return std::nullopt;
    entry.name.assign(reinterpret_cast<const char*>(directory.data() + name), nameLength);
    const Fields extra(directory.data() + name + nameLength, extraLength);
    if ((disk != 0 && disk != kHeld16) || !ApplyZip64Extra(extra, entry, disk == kHeld16))
      return std::nullopt;
    if (entry.localHeaderOffset >= place->offset) return std::nullopt; // data lie before the directory
    entries.push_back(std::move(entry));
    at = name + nameLength + extraLength + commentLength;
  }
  return entries;
}

namespace {

// Where the entry's data start: after its local header, its name and its extra field.
std::optional<std::uint64_t> DataStart(const ArchiveFile& file, const ZipDirectoryEntry& entry) {
  unsigned char local[kLocalSize];
  if (!file.ReadAt(entry.localHeaderOffset, local, sizeof local)) return std::nullopt;
  const Fields fields(local, sizeof local);
  if (fields.U32(0) != kLocalSignature) return std::nullopt;
  const std::uint64_t start = entry.localHeaderOffset + kLocalSize + fields.U16(26) + fields.U16(28);
  if (start > file.Size() || entry.compressedSize > file.Size() - start) return std::nullopt;
  return start;
}

// Stored data: the compressed bytes are the data.
ZipDataError CopyStored(const ArchiveFile& file, std::uint64_t start, const ZipDirectoryEntry& entry,
                        ZipDataSink sink, void* context, uLong& crc) {
  if (entry.compressedSize != entry.uncompressedSize) return ZipDataError::Damaged;
  std::vector<char> buffer(kPiece);
  for (std::uint64_t done = 0; done < entry.compressedSize;) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, entry.compressedSize - done));
    if (!file.ReadAt(start + done, buffer.data(), count)) return ZipDataError::Damaged;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(count));
    if (!sink(context, buffer.data(), count)) return ZipDataError::Sink;
    done += count;
  }
  return ZipDataError::None;
}

struct InflateStream {
  z_stream stream{};
  bool ready = false;
  InflateStream() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
  ~InflateStream() {
    if (ready) inflateEnd(&stream);
  }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
};

// Deflated data: inflated piece by piece, never past the declared size.
ZipDataError Inflate(const ArchiveFile& file, std::uint64_t start, const ZipDirectoryEntry& entry,
                     ZipDataSink sink, void* context, uLong& crc) {
  InflateStream inflater;
  if (!inflater.ready) return ZipDataError::Damaged;
  z_stream& stream = inflater.stream;
  std::vector<unsigned char> input(kPiece);
  std::vector<unsigned char> output(kPiece);
  std::uint64_t read = 0;
  std::uint64_t written = 0;
  int status = Z_OK;
  bool outputFull = false; // the last call filled the output: the inflater may hold more
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0 && !outputFull) {
      if (read == entry.compressedSize) return ZipDataError::Damaged; // the stream never ends
      const auto count =
          static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, entry.compressedSize - read));
      if (!file.ReadAt(start + read, input.data(), count)) return ZipDataError::Damaged;
      read += count;
      stream.next_in = input.data();
      stream.avail_in = static_cast<uInt>(count);
    }
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // Without input the inflater had nothing more to give: the next round reads on.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_OK;
    if (status != Z_OK && status != Z_STREAM_END) return ZipDataError::Damaged;
    outputFull = stream.avail_out == 0;
    const std::size_t produced = output.size() - stream.avail_out;
    if (produced > entry.uncompressedSize - written) return ZipDataError::Damaged;
    if (produced > 0) {
      crc = crc32(crc, output.data(), static_cast<uInt>(produced));
      if (!sink(context, reinterpret_cast<const char*>(output.data()), produced)) return ZipDataError::Sink;
      written += produced;
    }
  }
  return written == entry.uncompressedSize ? ZipDataError::None : ZipDataError::Damaged;
}

} // namespace

ZipDataError ReadZipEntryDataInto(const std::filesystem::path& archive, const ZipDirectoryEntry& entry,
                                  ZipDataSink sink, void* context) {
  const ArchiveFile file(archive);
  if (!file.IsOpen() || (entry.flags & 0x0001) != 0) return ZipDataError::Damaged;
  const std::optional<std::uint64_t> start = DataStart(file, entry);
  if (!start) return ZipDataError::Damaged;
  uLong crc = crc32(0L, Z_NULL, 0);
  ZipDataError error = ZipDataError::Damaged;
  if (entry.method == 0) {
    error = CopyStored(file, *start, entry, sink, context, crc);
  } else if (entry.method == Z_DEFLATED) {
    error = Inflate(file, *start, entry, sink, context, crc);
  }
  if (error == ZipDataError::None && crc != entry.crc) error = ZipDataError::Damaged;
  return error;
}

} // namespace vantrel::platform
