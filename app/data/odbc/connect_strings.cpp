/*
 * Takes connect strings apart, looks up or edits single values, and builds the strings that open
 * SQLite and Access files. The calls that mask, remove or extract passwords split the text, change
 * the pieces and join them again, so bracing is decided in one place. Look-ups go through a map
 * whose keys ignore case and which is built anew for each call. Nothing is remembered between
 * calls, but building an SQLite string can create the database file on disk.
 */
#include "app/data/odbc/connect_strings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/odbc_drivers.h"
#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

// Keys that differ only in case rank as equal, so "dbq" finds an entry stored as "DBQ", and a
// second spelling overwrites the value instead of adding an entry.
bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  return platform::CompareNoCase(a, b) < 0;
}

namespace {

bool IsSecretKey(std::string_view key) {
  return platform::EqualsNoCase(key, "PWD") || platform::EqualsNoCase(key, "Password");
}

} // namespace

// Inside braces a closing brace is doubled, since a single one would end the value: "a;b}" becomes
// "{a;b}}}". An opening brace is copied once. An empty value comes back unchanged.
std::string QuoteConnectStringValue(std::string_view value) {
  const bool needsBraces = value.find_first_of(";{}") != std::string_view::npos ||
                           (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!needsBraces) return std::string(value);
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

// Each piece ends in ";", the last one too, so two joined results can be appended to each other
// directly. A bare key such as "ODBC" is written without "=".
std::string JoinConnectString(const std::vector<ConnectStringPiece>& pieces) {
  std::string out;
  for (const auto& piece : pieces) {
    out += piece.key;
    if (piece.hasValue) out += "=" + QuoteConnectStringValue(piece.value);
    out += ';';
  }
  return out;
}

std::string MaskConnectStringSecrets(std::string_view connectString) {
  std::vector<ConnectStringPiece> pieces = SplitConnectString(connectString);
  for (auto& piece : pieces) {
    if (IsSecretKey(piece.key) && piece.hasValue) piece.value = "***";
  }
  return JoinConnectString(pieces);
}

std::string RemoveConnectStringSecrets(std::string_view connectString) {
  std::vector<ConnectStringPiece> pieces = SplitConnectString(connectString);
  std::erase_if(pieces, [](const ConnectStringPiece& piece) { return IsSecretKey(piece.key); });
  return JoinConnectString(pieces);
}

std::string ConnectStringSecrets(std::string_view connectString) {
  std::vector<ConnectStringPiece> pieces = SplitConnectString(connectString);
  std::erase_if(pieces, [](const ConnectStringPiece& piece) { return !IsSecretKey(piece.key); });
  return JoinConnectString(pieces);
}

ConnectStringMap ParseConnectString(std::string_view connectString) {
  ConnectStringMap map;
  for (auto& piece : SplitConnectString(connectString)) map[piece.key] = std::move(piece.value);
  return map;
}

// An absent key and a key with an empty value give the same result. The whole string is parsed on
// each call, so a caller needing several keys does better with ParseConnectString.
std::string GetConnectStringValue(std::string_view key, std::string_view connectString) {
  const ConnectStringMap map = ParseConnectString(connectString);
  const auto found = map.find(std::string(key));
  return found == map.end() ? std::string() : found->second;
}

std::string GetAccessDbFile(std::string_view connectString) {
  return GetConnectStringValue("DBQ", connectString);
}

std::string GetSqliteDbFile(std::string_view connectString) {
  return GetConnectStringValue("Database", connectString);
}

// Case counts in the value, though not in the key: "FIL=MS Access", as BuildAccessConnectString
// writes it, matches, but "ms access" does not.
bool IsAccessConnectString(std::string_view connectString) {
  return GetConnectStringValue("FIL", connectString).find("Access") != std::string::npos;
}

bool IsSqliteConnectString(std::string_view connectString) {
  return platform::ToLowerText(GetConnectStringValue("DRIVER", connectString)).find("sqlite") !=
         std::string::npos;
}

std::string GetDatabaseFileName(const platform::OdbcConnection& connection) {
  if (!connection.IsOpen()) return {};
  const DbmsKind kind = DetectDbms(connection);
  // For these two systems the name is cut from the path in the connect string; a string without
  // that key gives an empty name.
  if (kind == DbmsKind::Access || kind == DbmsKind::SQLite) {
    const std::string path = kind == DbmsKind::Access ? GetAccessDbFile(connection.ConnectString())
                                                      : GetSqliteDbFile(connection.ConnectString());
    return path.empty() ? std::string() : app::GetPathFileName(path);
  }
  return connection.GetInfoText(platform::odbc_codes::kInfoDatabaseName);
}

std::string BuildSqliteConnectString(std::string_view path, std::string_view password, int useSqliteSetting) {
  // The SQLite driver reads each value up to the next ";" and knows no braces, so a ";" in
  // the path or password cannot be passed; it could also smuggle in further keys.
  if (path.find(';') != std::string_view::npos || password.find(';') != std::string_view::npos) return {};
  const bool sqliteInstalled = IsOdbcDriverInstalled("sqlite", "odbc");
  const bool devartInstalled = IsOdbcDriverInstalled("devart", "sqlite");
  const std::string quotedPath(path);
  // The other driver is taken only when it is installed and the setting is 2. With any other
  // setting the result depends on the SQLite3 driver alone.
  if (devartInstalled && useSqliteSetting == 2) {
    // This driver does not create a missing file itself.
    if (!std::filesystem::exists(std::filesystem::path(path))) std::ofstream(std::string(path)).close();
    return "ODBC;DRIVER={Devart ODBC Driver for SQLite};Direct=True;Database=" + quotedPath +
           ";Synchronous=Normal;Journal Mode=Default;String Types=Unicode;";
  }
  if (!sqliteInstalled) return {};
  std::string text = "ODBC;DRIVER=SQLite3 ODBC Driver;Database=" + quotedPath +
                     ";LongNames=1;Timeout=1000;NoTXN=0;SyncPragma=NORMAL;StepAPI=0;";
  if (!password.empty()) text += "Password=" + std::string(password) + ";";
  return text;
}

std::string BuildAccessConnectString(std::string_view path) {
  // "C:\data\x.mdb" gives the folder "C:\data". A path without a backslash leaves DefaultDir
  // empty, and a forward slash does not count as a separator.
  const std::size_t slash = path.find_last_of('\\');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  return "ODBC;DBQ=" + QuoteConnectStringValue(path) + ";DefaultDir=" + QuoteConnectStringValue(folder) +
         ";Driver={Microsoft Access Driver (*.mdb, *.accdb)};DriverId=25;FIL=MS Access;;MaxBufferSize=2048;"
         "PageTimeout=5;";
}

} // namespace vantrel::data
