#include "platform/zip/zip_archive.h"

#include <unistd.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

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

// True for an archive without entries: only the end record (signature PK\5\6, zero
// entries, then its comment). minizip refuses to open one.
bool IsEmptyArchive(const std::filesystem::path& path) {
  constexpr size_t kEndRecordSize = 22;
  constexpr std::uintmax_t kLongestComment = 0xFFFF;
  // Only a file no longer than the end record and its longest comment can be one; a larger
  // file is never read into memory to find out.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < kEndRecordSize || size > kEndRecordSize + kLongestComment) return false;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() < kEndRecordSize || bytes.compare(0, 4, "PK\x05\x06") != 0) return false;
  const auto byteAt = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at])); };
  const size_t entries = byteAt(10) | byteAt(11) << 8;
  const size_t commentLength = byteAt(20) | byteAt(21) << 8;
  return entries == 0 && bytes.size() == kEndRecordSize + commentLength;
}

} // namespace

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

namespace {

// The central directory's names and uncompressed sizes, in its order.
struct EntryList {
  std::vector<std::string> names;
  std::vector<std::uint64_t> sizes;
};

std::optional<EntryList> ReadEntryList(const std::filesystem::path& path) {
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) {
    if (IsEmptyArchive(path)) return EntryList{};
    return std::nullopt;
  }
  unz_global_info64 global{};
  bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
  EntryList list;
  std::vector<std::string>& names = list.names;
  if (ok && global.number_entry > 0) {
    ok = unzGoToFirstFile(zip) == UNZ_OK;
    while (ok) {
      unz_file_info64 info{};
      ok = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
      if (!ok) break;
      std::string name(info.size_filename, '\0');
      ok = unzGetCurrentFileInfo64(zip, nullptr, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                   nullptr, 0) == UNZ_OK;
      if (!ok) break;
      names.push_back(std::move(name));
      list.sizes.push_back(info.uncompressed_size);
      const int next = unzGoToNextFile(zip);
      if (next == UNZ_END_OF_LIST_OF_FILE) break;
      ok = next == UNZ_OK;
    }
  }
  unzClose(zip);
  if (!ok || names.size() != global.number_entry) return std::nullopt;
  return list;
}

} // namespace

std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path) {
  auto list = ReadEntryList(path);
  if (!list) return std::nullopt;
  return std::move(list->names);
}

namespace {

constexpr size_t kFileChunk = 1u << 20;

// The system error behind a failed minizip call: errno where minizip says a system call
// failed, else a plain I/O error.
std::error_code ZipCallError(int status) {
  if (status == ZIP_ERRNO && errno != 0) return {errno, std::generic_category()};
  return std::make_error_code(std::errc::io_error);
}

// Adds one file as an entry; the error of the step that failed, empty on success.
std::error_code AddFileEntry(zipFile zip, const ZipFileSource& source) {
  std::error_code error;
  const auto size = std::filesystem::file_size(source.file, error);
  if (error) return error;
  std::ifstream in(source.file, std::ios::binary);
  if (!in) return std::make_error_code(std::errc::io_error);
  const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
  if (const int status = zipOpenNewFileInZip64(zip, source.entryName.c_str(), nullptr, nullptr, 0, nullptr, 0,
                                               nullptr, Z_DEFLATED, kCompressionLevel, zip64);
      status != ZIP_OK) {
    return ZipCallError(status);
  }
  std::vector<char> buffer(kFileChunk);
  while (!error && in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto count = static_cast<unsigned>(in.gcount());
    if (count == 0) continue;
    if (const int status = zipWriteInFileInZip(zip, buffer.data(), count); status != ZIP_OK)
      error = ZipCallError(status);
  }
  if (!error && (!in.eof() || in.bad())) error = std::make_error_code(std::errc::io_error);
  if (const int status = zipCloseFileInZip(zip); status != ZIP_OK && !error) error = ZipCallError(status);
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

ZipReader::ZipReader(const std::filesystem::path& path) {
  auto list = ReadEntryList(path);
  if (!list) return;
  names_ = std::move(list->names);
  sizes_ = std::move(list->sizes);
  if (names_.empty()) return; // minizip does not open an archive without entries
  handle_ = unzOpen64(path.c_str());
  if (handle_ == nullptr) {
    names_.clear();
    sizes_.clear();
  }
}

ZipReader::~ZipReader() {
  if (handle_ != nullptr) unzClose(static_cast<unzFile>(handle_));
}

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

ZipExtractError ZipReader::CopyEntryData(const std::filesystem::path& file,
                                         const std::filesystem::path& folder, std::uint64_t declared,
                                         std::uint64_t& written) {
  unzFile zip = static_cast<unzFile>(handle_);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::vector<char> buffer(kFileChunk);
  for (;;) {
    const int count = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (count < 0) return ZipExtractError::Damaged;
    if (count == 0) break;
    const auto piece = static_cast<std::uint64_t>(count);
    // The declared size was checked against the limit and the free space; data beyond it
    // are never written, whatever the compressed stream holds.
    if (piece > declared - written) return ZipExtractError::Damaged;
    // Others write to the same file system: the rest must still fit with the reserve left.
    if (!HasRoomFor(folder, declared - written)) return ZipExtractError::NoSpace;
    if (!out.write(buffer.data(), count)) return ZipExtractError::WriteFailed;
    written += piece;
  }
  if (written != declared) return ZipExtractError::Damaged;
  return out.flush() ? ZipExtractError::None : ZipExtractError::WriteFailed;
}

ZipExtractResult ZipReader::ExtractEntry(size_t index, const std::filesystem::path& target,
                                         std::uint64_t maxBytes) {
  ZipExtractResult result = CheckDeclared({{index, target, maxBytes}}, kNoZipSizeLimit);
  if (!result) return result;
  unzFile zip = static_cast<unzFile>(handle_);
  bool found = unzGoToFirstFile(zip) == UNZ_OK;
  for (size_t i = 0; found && i < index; ++i) found = unzGoToNextFile(zip) == UNZ_OK;
  if (!found || unzOpenCurrentFile(zip) != UNZ_OK) {
    result.error = ZipExtractError::Damaged;
    return result;
  }
  const std::filesystem::path folder = FolderOf(target);
  const auto temporary = CreateTempFile(folder, "." + target.filename().string() + ".", ".part");
  if (!temporary) {
    unzCloseCurrentFile(zip);
    result.error = ZipExtractError::WriteFailed;
    return result;
  }
  std::uint64_t written = 0;
  ZipExtractError error = CopyEntryData(*temporary, folder, sizes_[index], written);
  // A wrong CRC is reported when the entry is closed.
  const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
  if (error == ZipExtractError::None && !closed) error = ZipExtractError::Damaged;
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
    if (handle_ == nullptr || entry.index >= names_.size()) {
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
