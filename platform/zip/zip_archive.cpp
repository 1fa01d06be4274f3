#include "platform/zip/zip_archive.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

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

} // namespace vantrel::platform
