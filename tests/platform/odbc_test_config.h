// A private ODBC configuration for test programs: an odbcinst.ini that registers the
// Debian SQLite 3 and PostgreSQL Unicode drivers under their stock Debian names, and an
// empty user odbc.ini, in a temporary folder that ODBCSYSINI and ODBCINI point at. Tests
// then never depend on, or change, the machine's own ODBC configuration.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform {

class PrivateOdbcConfig {
 public:
  // Sets the configuration up on first use, before any ODBC handle of the process.
  static const PrivateOdbcConfig& Ensure() {
    static const PrivateOdbcConfig config;
    return config;
  }
  const std::filesystem::path& Folder() const { return folder_.path(); }
  std::filesystem::path UserIni() const { return folder_.path() / "odbc.ini"; }

  // The driver's full path where Debian installs it, else the bare name for the loader.
  static std::string DriverPath(const std::string& file) {
    for (const char* folder :
         {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib/odbc/"}) {
      if (std::filesystem::exists(std::string(folder) + file)) return folder + file;
    }
    return file;
  }

 private:
  PrivateOdbcConfig() {
    std::ofstream drivers(folder_.path() / "odbcinst.ini");
    drivers << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << DriverPath("libsqlite3odbc.so")
            << "\nSetup=" << DriverPath("libsqlite3odbc.so") << "\nUsageCount=1\n\n"
            << "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver="
            << DriverPath("psqlodbcw.so") << "\nUsageCount=1\n";
    drivers.close();
    std::ofstream(UserIni()).close();
    setenv("ODBCSYSINI", folder_.path().c_str(), 1);
    setenv("ODBCINI", UserIni().c_str(), 1);
  }

  TempDir folder_;
};

} // namespace vantrel::platform
