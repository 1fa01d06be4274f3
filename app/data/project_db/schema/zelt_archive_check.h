// Whether a project database can be opened and used: the one result of opening, upgrading
// and checking it, with the reason a file is refused. The file checks run before the driver
// touches the file and the database checks change nothing, so a refused file stays exactly
// as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::data {

class CZeltDb;

enum class ArchiveCheck {
  Ready,           // open, with the tables and views of the project's items
  NotConnected,    // no connection could be made (driver, server or connect string)
  Directory,       // a folder stands where the database file should be
  NotADatabase,    // the file is no SQLite database (another program's file)
  Truncated,       // the file is shorter than its own header says
  ReadOnly,        // the file or its folder cannot be written
  Locked,          // another process holds the database
  ForeignDatabase, // a database of another program: tables, none of this program's
  NewerVersion,    // a newer version of this program has changed the database
  DepthMismatch,   // the database stores another number of hierarchy levels
  TablesMissing,   // the tables, views or first rows could not be made
};

inline bool IsReady(ArchiveCheck check) { return check == ArchiveCheck::Ready; }

// What is wrong, to follow "The project database <name> ": "cannot be opened", "is a folder"...
std::string DescribeArchiveCheck(ArchiveCheck check);

// The SQLite file before it is opened: a missing file passes (the driver makes a new, empty
// database), as does an empty one; a folder, a file of another kind, a cut-off database or
// one that cannot be written is refused.
ArchiveCheck CheckSqliteArchiveFile(const std::filesystem::path& file);

// An SQLite database just opened: held by another process, another program's database, or
// changed by a newer version of this program. Nothing is written.
ArchiveCheck CheckOpenedSqliteArchive(CZeltDb& db);

} // namespace vantrel::data
