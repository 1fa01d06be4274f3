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
#include <system_error>
#include <utility>

#include "platform/temp_files/temp_files.h"

namespace vantrel::platform {

namespace {

bool WriteEntry(zipFile zip, const ZipEntry& entry) {
  // Zip64 extra fields only where an entry needs them, so common readers open small archives.
  const int zip64 = entry.contents.size() >= 0xFFFFFFFFu ? 1 : 0;
  if (zipOpenNewFileInZip64(zip, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION, zip64) != ZIP_OK) {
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
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  constexpr size_t kEndRecordSize = 22;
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

std::optional<std::vector<std::string>> ListZipEntries(const std::filesystem::path& path) {
  unzFile zip = unzOpen64(path.c_str());
  if (zip == nullptr) {
    if (IsEmptyArchive(path)) return std::vector<std::string>{};
    return std::nullopt;
  }
  unz_global_info64 global{};
  bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
  std::vector<std::string> names;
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
      const int next = unzGoToNextFile(zip);
      if (next == UNZ_END_OF_LIST_OF_FILE) break;
      ok = next == UNZ_OK;
    }
  }
  unzClose(zip);
  if (!ok || names.size() != global.number_entry) return std::nullopt;
  return names;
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
                                               nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, zip64);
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

ZipReader::ZipReader(const std::filesystem::path& path) {
  auto names = ListZipEntries(path);
  if (!names) return;
  names_ = std::move(*names);
  if (names_.empty()) return; // minizip does not open an archive without entries
  handle_ = unzOpen64(path.c_str());
  if (handle_ == nullptr) names_.clear();
}

ZipReader::~ZipReader() {
  if (handle_ != nullptr) unzClose(static_cast<unzFile>(handle_));
}

bool ZipReader::ExtractEntry(size_t index, const std::filesystem::path& target) {
  if (handle_ == nullptr || index >= names_.size() || !IsBareZipEntryName(names_[index])) return false;
  unzFile zip = static_cast<unzFile>(handle_);
  bool ok = unzGoToFirstFile(zip) == UNZ_OK;
  for (size_t i = 0; ok && i < index; ++i) ok = unzGoToNextFile(zip) == UNZ_OK;
  if (!ok || unzOpenCurrentFile(zip) != UNZ_OK) return false;

  const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const auto temporary = CreateTempFile(folder, "." + target.filename().string() + ".", ".part");
  if (!temporary) {
    unzCloseCurrentFile(zip);
    return false;
  }
  {
    std::ofstream out(*temporary, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(kFileChunk);
    int count = 0;
    while (ok && (count = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
      ok = static_cast<bool>(out.write(buffer.data(), count));
    }
    ok = ok && count == 0 && static_cast<bool>(out.flush());
  }
  // A wrong CRC is reported when the entry is closed.
  ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
  ok = ok && SyncFile(*temporary);
  std::error_code error;
  if (ok) {
    std::filesystem::rename(*temporary, target, error);
    ok = !error;
  }
  if (!ok) std::filesystem::remove(*temporary, error);
  return ok;
}

} // namespace vantrel::platform
