// ODBC connect strings: taking them apart, building those of SQLite and Access files, and
// naming the database file of an open connection.
//
// A connect string is pieces separated by ";"; a piece is key=value or a bare key. Keys
// compare without regard to case, and a value in braces ({...}, with "}}" standing for "}")
// may hold ";" - the standard ODBC rules. As the program stores them, connect strings begin
// with "ODBC;", which OpenDatabaseConnection drops.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/connect_string_pieces.h"

namespace vantrel::platform {
class OdbcConnection;
}

namespace vantrel::data {

struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
// Key to value, keys without regard to case, in ascending key order.
using ConnectStringMap = std::map<std::string, std::string, NoCaseLess>;

// Splitting is the platform layer's (SplitConnectString: the pieces in order).
using platform::ConnectStringPiece;
using platform::SplitConnectString;
// The pieces joined again, each value braced when it needs to be.
std::string JoinConnectString(const std::vector<ConnectStringPiece>& pieces);
// The value as it can stand in a connect string: in braces when it holds ";", a brace or
// blanks at either end.
std::string QuoteConnectStringValue(std::string_view value);
// The connect string with every PWD and Password value replaced by "***", for logs and
// messages.
std::string MaskConnectStringSecrets(std::string_view connectString);
// The connect string without its PWD and Password pieces: the form that may be written to a
// file or shown; and those pieces alone, to be kept in memory and joined to an edited string.
std::string RemoveConnectStringSecrets(std::string_view connectString);
std::string ConnectStringSecrets(std::string_view connectString);

// The pieces as a map; a later piece with the same key replaces the value of an earlier one.
ConnectStringMap ParseConnectString(std::string_view connectString);
// The value of the key; empty when absent.
std::string GetConnectStringValue(std::string_view key, std::string_view connectString);
std::string GetAccessDbFile(std::string_view connectString); // DBQ
std::string GetSqliteDbFile(std::string_view connectString); // Database
// The FIL value holds "Access".
bool IsAccessConnectString(std::string_view connectString);
// The DRIVER value names an SQLite driver, so its Database value is a file; a server's
// Database value names a database there.
bool IsSqliteConnectString(std::string_view connectString);

// The file name of the connection's Access or SQLite database, or the database name the
// driver reports for other systems; empty when the connection is not open.
std::string GetDatabaseFileName(const platform::OdbcConnection& connection);

// The connect string of an SQLite file; empty when no SQLite driver is installed or the
// path or password holds a ";" (the driver cannot take one). The password is added only
// when not empty. useSqliteSetting is the UseSQLite setting (2
// prefers the other SQLite driver where it is installed).
std::string BuildSqliteConnectString(std::string_view path, std::string_view password, int useSqliteSetting);
std::string BuildAccessConnectString(std::string_view path);

} // namespace vantrel::data
