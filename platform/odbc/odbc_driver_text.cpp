#include "platform/odbc/odbc_driver_text.h"

#include <dlfcn.h>
#include <odbcinst.h>

#include <algorithm>
#include <array>

#include "platform/odbc/connect_string_pieces.h"
#include "platform/text/text_case.h"

namespace vantrel::platform {

namespace {

// One value of the driver manager's configuration files ("odbc.ini" or "odbcinst.ini");
// empty when absent.
std::string ProfileValue(const std::string& section, const char* key, const char* file) {
  std::array<char, 4096> buffer{};
  const int length = SQLGetPrivateProfileString(section.c_str(), key, "", buffer.data(),
                                                static_cast<int>(buffer.size()), file);
  if (length <= 0) return {};
  return std::string(buffer.data(), std::min(static_cast<std::size_t>(length), buffer.size() - 1));
}

// A driver given as a path is the library itself; a name is looked up in odbcinst.ini.
std::string LibraryOfDriver(const std::string& driver) {
  if (driver.empty() || driver.front() == '/') return driver;
  return ProfileValue(driver, "Driver", "odbcinst.ini");
}

} // namespace

std::string ConnectStringKeyValue(std::string_view connectString, std::string_view key) {
  for (const ConnectStringPiece& piece : SplitConnectString(connectString)) {
    if (piece.hasValue && EqualsNoCase(piece.key, key)) return piece.value;
  }
  return {};
}

std::string DriverLibraryPath(std::string_view connectString) {
  // DRIVER= wins over DSN=, as in the driver manager.
  const std::string driver = ConnectStringKeyValue(connectString, "DRIVER");
  if (!driver.empty()) return LibraryOfDriver(driver);
  const std::string dsn = ConnectStringKeyValue(connectString, "DSN");
  if (dsn.empty()) return {};
  return LibraryOfDriver(ProfileValue(dsn, "Driver", "odbc.ini"));
}

bool LibraryHasWideEntryPoints(const std::string& libraryPath) {
  if (libraryPath.empty()) return true;
  void* library = dlopen(libraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return true;
  const bool wide =
      dlsym(library, "SQLExecDirectW") != nullptr && dlsym(library, "SQLDriverConnectW") != nullptr;
  dlclose(library);
  return wide;
}

bool DriverTakesWideText(std::string_view connectString) {
  return LibraryHasWideEntryPoints(DriverLibraryPath(connectString));
}

} // namespace vantrel::platform
