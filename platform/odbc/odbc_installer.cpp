#include "platform/odbc/odbc_installer.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/odbc/odbc_connection.h"
#include "platform/text/utf.h"

namespace vantrel::platform {

namespace {

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Narrow(const SQLWCHAR* text, SQLSMALLINT length) {
  const auto chars = static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0));
  return Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<const char16_t*>(text), chars));
}

// The attribute list is "key=value" pieces separated by NUL characters.
std::vector<std::pair<std::string, std::string>> SplitAttributes(const SQLWCHAR* list, SQLSMALLINT length) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::u16string_view all(reinterpret_cast<const char16_t*>(list),
                                static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)));
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find(u'\0', start);
    if (end == std::u16string_view::npos) end = all.size();
    const std::string piece = Utf16ToUtf8Lenient(all.substr(start, end - start));
    if (!piece.empty()) {
      const std::size_t equals = piece.find('=');
      out.emplace_back(piece.substr(0, equals), equals == std::string::npos ? "" : piece.substr(equals + 1));
    }
    start = end + 1;
  }
  return out;
}

} // namespace

std::string OdbcDriverInfo::Attribute(std::string_view key) const {
  for (const auto& [attributeKey, value] : attributes) {
    if (EqualsAsciiNoCase(attributeKey, key)) return value;
  }
  return {};
}

std::vector<OdbcDriverInfo> ListOdbcDrivers() {
  std::vector<OdbcDriverInfo> drivers;
  try {
    OdbcEnvironment environment;
    SQLWCHAR description[257];
    SQLWCHAR attributes[1025];
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
      SQLSMALLINT descriptionLength = 0, attributesLength = 0;
      const SQLRETURN rc = SQLDriversW(environment.Handle(), direction, description, 257, &descriptionLength,
                                       attributes, 1025, &attributesLength);
      if (!SQL_SUCCEEDED(rc)) break;
      direction = SQL_FETCH_NEXT;
      OdbcDriverInfo info;
      info.name = Narrow(description, std::min<SQLSMALLINT>(descriptionLength, 256));
      info.attributes = SplitAttributes(attributes, std::min<SQLSMALLINT>(attributesLength, 1024));
      drivers.push_back(std::move(info));
    }
  } catch (const OdbcError&) {
    drivers.clear(); // no driver manager: nothing is installed
  }
  return drivers;
}

bool UserDataSourceExists(std::string_view dsn) {
  const std::string dsnText(dsn);
  UWORD previousMode = ODBC_BOTH_DSN;
  SQLGetConfigMode(&previousMode);
  SQLSetConfigMode(ODBC_USER_DSN);
  char driver[512] = {};
  const int length =
      SQLGetPrivateProfileString(dsnText.c_str(), "Driver", "", driver, sizeof driver - 1, "odbc.ini");
  SQLSetConfigMode(previousMode);
  return length > 0;
}

bool WriteUserDataSource(std::string_view dsn, std::string_view driver,
                         const std::vector<std::pair<std::string, std::string>>& attributes,
                         std::string& error) {
  const std::string dsnText(dsn), driverText(driver);
  UWORD previousMode = ODBC_BOTH_DSN;
  SQLGetConfigMode(&previousMode);
  SQLSetConfigMode(ODBC_USER_DSN);
  bool ok = SQLWriteDSNToIni(dsnText.c_str(), driverText.c_str()) != 0;
  for (const auto& [key, value] : attributes) {
    if (!ok) break;
    ok = SQLWritePrivateProfileString(dsnText.c_str(), key.c_str(), value.c_str(), "odbc.ini") != 0;
  }
  if (!ok) {
    DWORD code = 0;
    char message[1025] = {};
    WORD length = 0;
    if (SQLInstallerError(1, &code, message, sizeof message - 1, &length) == SQL_SUCCESS) {
      error = message;
    } else {
      error = "The data source could not be written.";
    }
  }
  SQLSetConfigMode(previousMode);
  return ok;
}

} // namespace vantrel::platform
