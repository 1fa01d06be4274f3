// The environment of a batch run whose ODBC driver refuses the inserts into one table: a
// private driver configuration in the folder names the refusing test driver, which passes
// everything else on to the real SQLite driver.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/odbc_test_config.h"

namespace vantrel {

inline std::string RefusingTableEnvironment(const std::filesystem::path& folder, const std::string& table) {
  const std::filesystem::path odbc = folder / "odbc";
  std::filesystem::create_directories(odbc);
  std::ofstream(odbc / "odbcinst.ini") << "[SQLite3]\nDescription=SQLite3 ODBC driver refusing " << table
                                       << "\nDriver=" << VANTREL_REFUSING_DRIVER_PATH << "\n";
  std::ofstream(odbc / "odbc.ini").close();
  return "ODBCSYSINI='" + odbc.string() + "' ODBCINI='" + (odbc / "odbc.ini").string() +
         "' VANTREL_TEST_REAL_DRIVER='" + platform::PrivateOdbcConfig::DriverPath("libsqlite3odbc.so") +
         "' VANTREL_TEST_REFUSED_TABLE=" + table;
}

} // namespace vantrel
