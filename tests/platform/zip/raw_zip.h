// Zip archives built byte by byte, for the fields a writer may choose that our own writer
// never does: sizes and offsets marked 0xFFFFFFFF and given in a zip64 extra field (as
// writers do for entries past 2 GiB), a declared size other than the data's, zip64 end
// records, and entries of gigabytes of zeros kept as holes of a sparse file.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing_zip {

struct RawZipEntry {
  std::string name;
  std::string data;        // stored (method 0) as it is
  std::uint64_t zeros = 0; // or this many zero bytes, left as a hole (checksum 0: not for reading out)
  bool zip64 = false;      // sizes and local header offset in the entry's zip64 extra field
  std::optional<std::uint64_t> declaredSize; // the uncompressed size declared, when not the data's
};

inline void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes the archive; `zip64End` adds the zip64 end record and its locator, with the end
// record's own fields marked as held there.
inline void WriteRawZip(const std::filesystem::path& path, const std::vector<RawZipEntry>& entries,
                        bool zip64End = false) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::uint64_t position = 0;
  std::string directory;
  for (const RawZipEntry& entry : entries) {
    const std::uint64_t size = entry.zeros > 0 ? entry.zeros : entry.data.size();
    const std::uint64_t declared = entry.declaredSize.value_or(size);
    const auto crc = static_cast<std::uint32_t>(
        entry.zeros > 0 ? 0
                        : crc32(0L, reinterpret_cast<const Bytef*>(entry.data.data()),
                                static_cast<uInt>(entry.data.size())));
    std::string local = "PK\x03\x04";
    PutLittle(local, 20, 2); // version needed
    PutLittle(local, 0, 2);  // flags
    PutLittle(local, 0, 2);  // stored
    PutLittle(local, 0, 4);  // time and date
    PutLittle(local, crc, 4);
    PutLittle(local, entry.zip64 ? 0xFFFFFFFFu : size, 4);
    PutLittle(local, entry.zip64 ? 0xFFFFFFFFu : declared, 4);
    PutLittle(local, entry.name.size(), 2);
    std::string localExtra;
    if (entry.zip64) {
      PutLittle(localExtra, 1, 2);
      PutLittle(localExtra, 16, 2);
      PutLittle(localExtra, declared, 8);
      PutLittle(localExtra, size, 8);
    }
    PutLittle(local, localExtra.size(), 2);
    local += entry.name + localExtra;
    const std::uint64_t offset = position;
    out.seekp(static_cast<std::streamoff>(position));
    out.write(local.data(), static_cast<std::streamsize>(local.size()));
    position += local.size();
    if (entry.zeros > 0) {
      position += entry.zeros; // a hole: nothing written
    } else {
      out.write(entry.data.data(), static_cast<std::streamsize>(entry.data.size()));
      position += entry.data.size();
    }

    std::string header = "PK\x01\x02";
    PutLittle(header, 45, 2); // made by
    PutLittle(header, 45, 2); // needed
    PutLittle(header, 0, 2);
    PutLittle(header, 0, 2);
    PutLittle(header, 0, 4);
    PutLittle(header, crc, 4);
    PutLittle(header, entry.zip64 ? 0xFFFFFFFFu : size, 4);
    PutLittle(header, entry.zip64 ? 0xFFFFFFFFu : declared, 4);
    PutLittle(header, entry.name.size(), 2);
    std::string extra;
    if (entry.zip64) {
      PutLittle(extra, 1, 2);
      PutLittle(extra, 24, 2);
      PutLittle(extra, declared, 8);
      PutLittle(extra, size, 8);
      PutLittle(extra, offset, 8);
    }
    PutLittle(header, extra.size(), 2);
    PutLittle(header, 0, 2); // comment
    PutLittle(header, 0, 2); // disk
    PutLittle(header, 0, 2); // internal attributes
    PutLittle(header, 0, 4); // external attributes
    PutLittle(header, entry.zip64 ? 0xFFFFFFFFu : offset, 4);
    directory += header + entry.name + extra;
  }
  const std::uint64_t directoryAt = position;
  std::string tail = directory;
  if (zip64End) {
    const std::uint64_t recordAt = directoryAt + directory.size();
    tail += "PK\x06\x06";
    PutLittle(tail, 44, 8);
    PutLittle(tail, 45, 2);
    PutLittle(tail, 45, 2);
    PutLittle(tail, 0, 4);
    PutLittle(tail, 0, 4);
    PutLittle(tail, entries.size(), 8);
    PutLittle(tail, entries.size(), 8);
    PutLittle(tail, directory.size(), 8);
    PutLittle(tail, directoryAt, 8);
    tail += "PK\x06\x07";
    PutLittle(tail, 0, 4);
    PutLittle(tail, recordAt, 8);
    PutLittle(tail, 1, 4);
  }
  tail += "PK\x05\x06";
  PutLittle(tail, 0, 2);
  PutLittle(tail, 0, 2);
  PutLittle(tail, zip64End ? 0xFFFFu : entries.size(), 2);
  PutLittle(tail, zip64End ? 0xFFFFu : entries.size(), 2);
  PutLittle(tail, zip64End ? 0xFFFFFFFFu : directory.size(), 4);
  PutLittle(tail, zip64End ? 0xFFFFFFFFu : directoryAt, 4);
  PutLittle(tail, 0, 2);
  out.seekp(static_cast<std::streamoff>(directoryAt));
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
}

} // namespace vantrel::testing_zip
