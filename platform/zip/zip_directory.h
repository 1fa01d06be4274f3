// The central directory of a zip archive and the data of its entries, read by this layer
// itself rather than through minizip: the system's minizip keeps the 32-bit fields of an
// entry whose sizes or offset are marked as held in its zip64 extra field (0xFFFFFFFF), so
// it takes such an entry for one of 4294967295 bytes and cannot read an entry past 4 GiB.
// Here the zip64 end record and each entry's zip64 extra field give the true values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

// One entry as the central directory describes it.
struct ZipDirectoryEntry {
  std::string name;
  std::uint16_t flags = 0;  // bit 0: encrypted
  std::uint16_t method = 0; // 0 stored, 8 deflated
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t localHeaderOffset = 0;
};

// The entries of the archive in the order of its central directory. nullopt when the file
// cannot be read or is no whole archive: no end record, a directory that lies outside the
// file or holds fewer entries than the end record declares, an entry whose zip64 field
// lacks a value its header marks as held there, or an archive spread over several disks.
// An archive without entries gives an empty list.
std::optional<std::vector<ZipDirectoryEntry>> ReadZipDirectory(const std::filesystem::path& path);

// Why the data of an entry could not be read out.
enum class ZipDataError {
  None,
  Damaged, // the data are cut off, do not inflate, or not to the declared size and checksum
  Sink,    // the sink refused a piece
};

// Reads the data of the entry from the archive, inflates them and hands them to `sink` in
// pieces; the sink returns false to stop. Never hands on more than the entry's declared
// uncompressed size: data that inflate beyond it are damaged. The whole data must match the
// declared size and checksum; the sink has then had all of them.
template <typename Sink>
ZipDataError ReadZipEntryData(const std::filesystem::path& archive, const ZipDirectoryEntry& entry,
                              Sink sink);

// The non-template worker behind ReadZipEntryData.
using ZipDataSink = bool (*)(void* context, const char* data, std::size_t size);
ZipDataError ReadZipEntryDataInto(const std::filesystem::path& archive, const ZipDirectoryEntry& entry,
                                  ZipDataSink sink, void* context);

template <typename Sink>
ZipDataError ReadZipEntryData(const std::filesystem::path& archive, const ZipDirectoryEntry& entry,
                              Sink sink) {
  return ReadZipEntryDataInto(
      archive, entry,
      [](void* context, const char* data, std::size_t size) {
        return (*static_cast<Sink*>(context))(data, size);
      },
      &sink);
}

} // namespace vantrel::platform
