#include "app/data/project_db/schema/zelt_archive_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {
namespace {

// The first 100 bytes of an SQLite file: the magic text, the page size at 16 (big-endian,
// 1 meaning 65536) and the page count at 28.
constexpr std::size_t kHeaderSize = 100;
constexpr std::string_view kMagic{"SQLite format 3\0", 16};

std::uint32_t BigEndian(const std::array<char, kHeaderSize>& bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// No write permission for anyone: the driver would open it and fail at the first write.
bool WithoutWritePermission(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string DescribeArchiveCheck(ArchiveCheck check) {
  switch (check) {
    case ArchiveCheck::Ready:
      return "is ready";
    case ArchiveCheck::NotConnected:
      return "cannot be opened";
    case ArchiveCheck::Directory:
      return "is a folder, not a database file";
    case ArchiveCheck::NotADatabase:
      return "is not an SQLite database";
    case ArchiveCheck::Truncated:
      return "is shorter than its header says (the file was cut off)";
    case ArchiveCheck::ReadOnly:
      return "cannot be written (the file or its folder is read-only)";
    case ArchiveCheck::Locked:
      return "is in use by another process";
    case ArchiveCheck::ForeignDatabase:
      return "belongs to another program (it holds tables, none of them a project's)";
    case ArchiveCheck::NewerVersion:
      return "was changed by a newer version of the program";
    case ArchiveCheck::DepthMismatch:
      return "stores a hierarchy of another depth";
    case ArchiveCheck::TablesMissing:
      return "cannot take the tables of the project's items";
  }
  return "cannot be used";
}

ArchiveCheck CheckSqliteArchiveFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    // The driver makes the file; its folder must take it.
    return WithoutWritePermission(file.parent_path().empty() ? "." : file.parent_path())
               ? ArchiveCheck::ReadOnly
               : ArchiveCheck::Ready;
  }
  if (std::filesystem::is_directory(status)) return ArchiveCheck::Directory;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return ArchiveCheck::NotADatabase;
  if (size > 0) {
    std::array<char, kHeaderSize> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), header.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    const std::size_t compared = std::min(got, kMagic.size());
    if (compared == 0 || std::string_view(header.data(), compared) != kMagic.substr(0, compared))
      return ArchiveCheck::NotADatabase;
    if (got < kHeaderSize) return ArchiveCheck::Truncated;
    const std::uint32_t pageSize = BigEndian(header, 16, 2) == 1 ? 65536 : BigEndian(header, 16, 2);
    if (pageSize < 512 || size % pageSize != 0) return ArchiveCheck::Truncated;
    // The page count holds only while its "valid for" number equals the change counter.
    const bool countValid = BigEndian(header, 92, 4) == BigEndian(header, 24, 4);
    if (countValid && size < static_cast<std::uint64_t>(pageSize) * BigEndian(header, 28, 4))
      return ArchiveCheck::Truncated;
  }
  if (WithoutWritePermission(file) ||
      WithoutWritePermission(file.parent_path().empty() ? "." : file.parent_path()))
    return ArchiveCheck::ReadOnly;
  return ArchiveCheck::Ready;
}

ArchiveCheck CheckOpenedSqliteArchive(CZeltDb& db) {
  // Taking the write lock and giving it back at once changes nothing; it fails while another
  // process writes or holds the database.
  if (!db.ExecuteSql("BEGIN IMMEDIATE", false)) return ArchiveCheck::Locked;
  (void)db.ExecuteSql("ROLLBACK", false); // gives the probe's lock back; nothing was written
  const int tables = db.QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view')");
  const int own = db.QueryInt(
      "SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND UPPER(name) LIKE 'ZELT\\_%' "
      "ESCAPE '\\'");
  if (tables > 0 && own == 0) return ArchiveCheck::ForeignDatabase;
  if (db.SchemaUpgrade().StoredSchemaVersion() > ZeltSchemaUpgrade::kSchemaVersion)
    return ArchiveCheck::NewerVersion;
  return ArchiveCheck::Ready;
}

} // namespace vantrel::data
