// The pieces of an ODBC connect string ("key=value;" with values in braces where they hold
// ";" or braces), split the way the driver manager reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

struct ConnectStringPiece {
  std::string key;   // trimmed
  std::string value; // trimmed, braces removed
  bool hasValue = false;
};

// The pieces in order, empty pieces between two ";" included (key "").
std::vector<ConnectStringPiece> SplitConnectString(std::string_view text);

} // namespace vantrel::platform
