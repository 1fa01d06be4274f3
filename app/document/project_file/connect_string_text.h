// The few connect-string operations the project definition file needs: reading one key,
// leaving the password keys out before a connect string is written to the file, and
// building the SQLite connect string of a project database file.
//
// A connect string is "ODBC;" followed by "key=value;" pairs; a value may be enclosed in
// braces, and then holds any character but "}" (so a path with ";" stays one value).
// Connect strings may hold a password: never log them.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::project_file {

inline constexpr const char* kConnectPrefix = "ODBC;";
inline constexpr const char* kSqliteDriverName = "SQLite3";

// The value of the key (letter case ignored), braces removed; empty when absent.
std::string GetConnectStringValue(std::string_view key, std::string_view connect);

// The connect string without its `PWD` and `Password` pairs (letter case ignored); every
// other pair is kept as written, in order, and the prefix as it stood (an empty text stays
// empty).
std::string RemoveConnectStringPasswords(std::string_view connect);

// "ODBC;Driver=SQLite3;Database=<file>;" and "Password=<password>;" when one is given;
// values holding ";", "{", "}" or blanks at either end are enclosed in braces.
std::string BuildSqliteConnectString(std::string_view databaseFile, std::string_view password);

} // namespace vantrel::project_file
