/*
 * Matches the driver names in connect strings to the drivers installed on this machine and
 * registers connect strings as user data sources. UseInstalledDriver and CreateUserDsn both
 * resolve their driver through FindInstalledDriverName, which tries the plain name first and then
 * word sets for the driver's family. The list of installed drivers is fetched again on each call,
 * so no state is kept between calls. A name that nothing fits is passed on instead of being
 * dropped.
 */
#include "app/data/odbc/odbc_drivers.h"

#include <algorithm>

#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

namespace {

// The name and Description, lower-cased, for word searches.
std::string DriverText(const platform::OdbcDriverInfo& driver) {
  return app::ToLowerAscii(driver.name + " " + driver.Attribute("Description"));
}

// Plain substring search with no word boundaries, so the text and the words must have the same
// case; "sqlite" is also found inside "sqlite3".
bool HasWords(const std::string& text, const std::vector<std::string_view>& words) {
  return std::all_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// Removes braces wherever they stand, then trims, so "{SQLite3}" from a connect string can be
// compared with the registered name "SQLite3".
std::string StripBraces(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c != '{' && c != '}') out += c;
  }
  return std::string(app::TrimWhiteSpace(out));
}

} // namespace

bool IsOdbcDriverInstalled(std::string_view word1, std::string_view word2) {
  const auto drivers = platform::ListOdbcDrivers();
  return std::any_of(drivers.begin(), drivers.end(), [&](const auto& driver) {
    return HasWords(DriverText(driver), {word1, word2});
  });
}

std::optional<std::string> FindInstalledDriverName(std::string_view name,
                                                   const std::vector<platform::OdbcDriverInfo>& drivers) {
  const std::string wanted = StripBraces(name);
  for (const auto& driver : drivers) {
    if (platform::EqualsNoCase(driver.name, wanted)) return driver.name;
  }
  // Reached only when no driver has the exact name. "SQLite3 ODBC Driver" contains "sqlite", so a
  // driver registered as "SQLite3" fits the first word set. A name of neither family leaves the
  // list of tries empty and ends in nullopt.
  const std::string lower = app::ToLowerAscii(wanted);
  // Each family lists the word sets to try, best first.
  std::vector<std::vector<std::string_view>> tries;
  if (lower.find("sqlite") != std::string::npos) {
    tries = {{"sqlite3"}, {"sqlite"}};
  } else if (lower.find("postgres") != std::string::npos) {
    if (lower.find("ansi") != std::string::npos) {
      tries = {{"postgresql", "ansi"}, {"postgresql"}};
    } else {
      tries = {{"postgresql", "unicode"}, {"postgresql"}};
    }
  }
  // The word sets form the outer loop so that a better set wins over a driver's place in the list:
  // a Unicode driver listed last is still taken before an ANSI one listed first.
  for (const auto& words : tries) {
    for (const auto& driver : drivers) {
      if (HasWords(DriverText(driver), words)) return driver.name;
    }
  }
  return std::nullopt;
}

std::string UseInstalledDriver(std::string_view connectString) {
  std::vector<ConnectStringPiece> pieces = SplitConnectString(connectString);
  const auto driverPiece = std::find_if(pieces.begin(), pieces.end(), [](const ConnectStringPiece& piece) {
    return piece.hasValue && platform::EqualsNoCase(piece.key, "DRIVER");
  });
  if (driverPiece == pieces.end()) return std::string(connectString);
  const auto installed = FindInstalledDriverName(driverPiece->value, platform::ListOdbcDrivers());
  // This comparison is exact while the lookup ignores case, so "sqlite3" is rewritten to the
  // registered spelling "SQLite3". Returning early keeps the caller's text as it was, without
  // splitting and joining it again.
  if (!installed || *installed == driverPiece->value) return std::string(connectString);
  driverPiece->value = *installed;
  return JoinConnectString(pieces);
}

bool CreateUserDsn(std::string_view connectString, std::string_view dsnName, platform::UserPrompt& prompt) {
  ConnectStringMap map = ParseConnectString(connectString);
  if (map.find("DSN") == map.end()) map["DSN"] = std::string(dsnName);
  const std::string dsn = map["DSN"];
  std::string driver;
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const auto& [key, value] : map) {
    if (platform::FindNoCase(key, "DRIVER") != std::string::npos) {
      driver = StripBraces(value);
      continue;
    }
    // The DSN is the section itself; a password never goes into odbc.ini.
    if (key.empty() || platform::EqualsNoCase(key, "DSN") || platform::EqualsNoCase(key, "ODBC") ||
        platform::EqualsNoCase(key, "PWD") || platform::EqualsNoCase(key, "Password")) {
      continue;
    }
    // A line break would start a new line, and so a new key or section, in odbc.ini.
    if (key.find_first_of("\r\n=[]") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
      // Nothing has been written yet at this point, because the data source is stored only after
      // all the pairs have passed.
      platform::AskUser(prompt,
                        "The connect string cannot be stored as a data source: the value of " + key +
                            " holds a line break.",
                        platform::PromptButtons::Ok, platform::PromptIcon::Error);
      return false;
    }
    attributes.emplace_back(key, value);
  }
  // Without a driver the function ends with false and shows no prompt, unlike the other two
  // failures.
  if (driver.empty()) return false;
  // An unknown driver keeps its own name, without braces, and the installer call below decides
  // whether it is accepted.
  driver = FindInstalledDriverName(driver, platform::ListOdbcDrivers()).value_or(driver);
  std::string error;
  if (!platform::WriteUserDataSource(dsn, driver, attributes, error)) {
    platform::AskUser(prompt, error, platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  return true;
}

} // namespace vantrel::data
