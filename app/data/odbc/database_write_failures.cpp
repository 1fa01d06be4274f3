#include "app/data/odbc/database_write_failures.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"

namespace vantrel::data {
namespace {

// SQLite's primary result codes (the driver's native error; extended codes keep them in the
// low byte).
constexpr int kSqliteIoError = 10;
constexpr int kSqliteFull = 13;

// The most SQLite writes to a file at once: a page of the largest page size with the record
// around it in the rollback journal, and a journal header.
constexpr std::uintmax_t kLargestWrite = 65536 + 8 + 512;

// True when the process runs under a file size limit. SQLite writes a transaction's pages
// where they belong, past the file's end too, so the size the file has when a write failed
// does not show how near it came to the limit: an I/O error under a limit is the limit's.
bool UnderFileSizeLimit() {
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// True when the file system of the database's folder has less than one write's room left
// for this process (root may use the blocks kept back for it).
bool FileSystemFull(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  struct statvfs space {};
  if (statvfs(folder.empty() ? "." : folder.c_str(), &space) != 0) return false;
  const std::uintmax_t blocks = geteuid() == 0 ? space.f_bfree : space.f_bavail;
  return blocks * space.f_frsize < kLargestWrite;
}

} // namespace

std::optional<DatabaseWriteFailure> FindDatabaseWriteFailure(const platform::OdbcConnection& connection,
                                                             const platform::OdbcError& error) {
  if (DetectDbms(connection) != DbmsKind::SQLite) return std::nullopt;
  const std::string file = GetSqliteDbFile(connection.ConnectString());
  if (file.empty()) return std::nullopt;
  const int code = error.NativeError() & 0xFF;
  if (code == kSqliteFull) return DatabaseWriteFailure{file, {ENOSPC, std::generic_category()}};
  if (code != kSqliteIoError) return std::nullopt;
  if (UnderFileSizeLimit()) return DatabaseWriteFailure{file, {EFBIG, std::generic_category()}};
  if (FileSystemFull(file)) return DatabaseWriteFailure{file, {ENOSPC, std::generic_category()}};
  return std::nullopt;
}

std::string DescribeDatabaseWriteFailure(const DatabaseWriteFailure& failure) {
  return "Error - the database file " + failure.file + " cannot be written: " + failure.reason.message() +
         ".";
}

} // namespace vantrel::data
