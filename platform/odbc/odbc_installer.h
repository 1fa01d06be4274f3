// The installed ODBC drivers and user data sources (unixODBC's odbcinst.ini and odbc.ini;
// ODBCSYSINI and ODBCINI move them, which the tests use).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel::platform {

struct OdbcDriverInfo {
  std::string name; // the section name in odbcinst.ini, which connect strings use
  std::vector<std::pair<std::string, std::string>> attributes; // Description=..., Driver=...
  // The value of an attribute (key compared without regard to ASCII case); empty when absent.
  std::string Attribute(std::string_view key) const;
};

// Every installed driver (SQLDrivers); empty when the driver manager cannot be asked.
std::vector<OdbcDriverInfo> ListOdbcDrivers();

// Writes a user data source through the ODBC installer: a section named dsn with
// Driver=driver and the given attributes. On failure returns false and sets error to the
// installer's message.
bool WriteUserDataSource(std::string_view dsn, std::string_view driver,
                         const std::vector<std::pair<std::string, std::string>>& attributes,
                         std::string& error);

// Whether the user's odbc.ini holds a data source of that name.
bool UserDataSourceExists(std::string_view dsn);

} // namespace vantrel::platform
