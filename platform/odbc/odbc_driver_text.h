// How text reaches the driver a connect string names. Internal to platform/odbc.
//
// unixODBC passes the wide (UTF-16) entry points straight to a driver that has them; for a
// driver without them (Debian's SQLite driver) it narrows every UTF-16 unit to one byte, so
// "ħ" (U+0127) arrives as "'". Such a driver takes UTF-8 through the narrow entry points
// unchanged. A wide driver is spoken to wide: psqlODBC converts the narrow entry points'
// text by the process locale.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

// The value of a connect-string key (compared without regard to ASCII case), braces
// removed; empty when the key is absent.
std::string ConnectStringKeyValue(std::string_view connectString, std::string_view key);

// The shared object of the driver the connect string names, as the driver manager's
// configuration gives it: DRIVER= a driver of odbcinst.ini or a path, or DSN= a data source
// of odbc.ini. Empty when the configuration names none.
std::string DriverLibraryPath(std::string_view connectString);

// Whether the shared object exports the wide entry points. A library that cannot be loaded
// counts as wide: the driver manager's own default, and the connect then reports the fault.
bool LibraryHasWideEntryPoints(const std::string& libraryPath);

// Whether the driver of the connect string takes text through the wide entry points; true
// when no driver can be found for it.
bool DriverTakesWideText(std::string_view connectString);

} // namespace vantrel::platform
