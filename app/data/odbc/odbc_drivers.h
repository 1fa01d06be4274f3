// Installed ODBC drivers and user data sources.
//
// Connect strings that the program stores name drivers by their Windows names ("SQLite3
// ODBC Driver", "PostgreSQL Unicode(x64)", ...). On Linux the drivers are registered under
// other names ("SQLite3", "PostgreSQL Unicode"), so a name that is not installed is
// replaced by the installed driver that stands for it when a connection is opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/odbc_installer.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {

// True when an installed driver's name or Description, lower-cased, holds both words
// (passed in lower case).
bool IsOdbcDriverInstalled(std::string_view word1, std::string_view word2);

// The installed driver that the name stands for: the driver of that name (any case), or
// for an SQLite or PostgreSQL driver named otherwise, the installed one of the same family
// (SQLite 3; PostgreSQL Unicode unless the name asks for ANSI). nullopt when none fits.
std::optional<std::string> FindInstalledDriverName(std::string_view name,
                                                   const std::vector<platform::OdbcDriverInfo>& drivers);

// The connect string with its DRIVER value replaced by the installed driver it stands for;
// unchanged when it names no driver or the driver is installed or unknown.
std::string UseInstalledDriver(std::string_view connectString);

// Registers the connect string as a user data source named dsnName (a DSN value in the
// string wins). Passwords are never written. The installer's message is shown through the
// prompt on failure.
[[nodiscard]] bool CreateUserDsn(std::string_view connectString, std::string_view dsnName,
                                 platform::UserPrompt& prompt);

} // namespace vantrel::data
