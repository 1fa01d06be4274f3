// The independent .xls reader (xls_oracle.py over Python's xlrd) as the tests call it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/platform/command_output.h"

namespace vantrel::app::testing {

inline constexpr const char* kPython = "/usr/bin/python3";

inline bool HaveXlrd() {
  return std::system((std::string(kPython) + " -c 'import xlrd' 2>/dev/null").c_str()) == 0;
}

// What xlrd sees in the file (at most `limit` cells per sheet); a non-object when the script
// could not run.
inline nlohmann::json RunXlsOracle(const std::filesystem::path& file, int limit) {
  const std::filesystem::path script = VANTREL_XLS_ORACLE;
  const std::string command =
      std::string(kPython) + " '" + script.string() + "' '" + file.string() + "' " + std::to_string(limit);
  return nlohmann::json::parse(vantrel::platform::ReadCommandOutput(command), nullptr, false);
}

} // namespace vantrel::app::testing
