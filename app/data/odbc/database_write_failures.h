// A statement that failed because the database's file could not take a write: the disk (or
// the user's quota) is full, or the file reached the process's file size limit (`ulimit -f`).
// The planner can act on the system's reason and the file; the statement and the driver's
// text ("disk I/O error") tell him nothing, so a failure of this kind is reported as the
// file and the reason alone.
#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "platform/odbc/odbc_connection.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

struct DatabaseWriteFailure {
  std::string file;       // the database file
  std::error_code reason; // ENOSPC or EFBIG
};

// The write failure behind the error of a statement or a commit on an SQLite connection;
// nothing for any other error or database system. SQLite says "database or disk is full" (its
// code 13) for a full disk, but only "disk I/O error" (10) for a write past the file size
// limit: that one is told by the limit the process runs under, or else by a file system with
// less than one write's room left.
std::optional<DatabaseWriteFailure> FindDatabaseWriteFailure(const platform::OdbcConnection& connection,
                                                             const platform::OdbcError& error);

// "Error - the database file <file> cannot be written: <reason>."
std::string DescribeDatabaseWriteFailure(const DatabaseWriteFailure& failure);

} // namespace vantrel::data
