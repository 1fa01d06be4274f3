// The project database's connect string (ZELTODBCConnect) as the definition file keeps it.
//
// The file keeps it without its password pairs, and an SQLite database in the definition
// file's own folder is named by its file name alone: the string then names the project's
// own database wherever the project is unpacked (a zipped project's database travels
// beside its definition file in the archive) or moved, never the folder of the run that
// saved it. Other drivers' Database is a database name, not a file, and stays as it is.
#pragma once

#include <string>

namespace vantrel::project_file {

// The form the definition file `definitionFile` keeps.
std::string StoredConnectString(const std::string& connect, const std::string& definitionFile);
// The stored form read back: an SQLite database named without a folder is the one in the
// definition file's folder.
std::string ResolveStoredConnectString(const std::string& stored, const std::string& definitionFile);
// The connect string with its SQLite database replaced by `file`; unchanged when it names
// no SQLite database.
std::string WithSqliteDatabaseFile(const std::string& connect, const std::string& file);

} // namespace vantrel::project_file
