// What a shell command prints on its standard output, for tests that read their files back
// through another program (Python's csv, xml and workbook readers).
#pragma once

#include <cstdio>
#include <string>

namespace vantrel::platform {

// The command's whole standard output; empty when it could not be started.
inline std::string ReadCommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

} // namespace vantrel::platform
