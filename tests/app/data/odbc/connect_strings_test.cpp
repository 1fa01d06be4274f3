// Connect strings taken apart and built, and the Windows driver names mapped to the
// installed ones.
#include "app/data/odbc/connect_strings.h"

#include <gtest/gtest.h>

#include "app/data/odbc/odbc_drivers.h"

namespace vantrel::data {
namespace {

// Follows connect strings from text to key lookup and back. Parsing and quoting are checked
// against each other, since a value quoted by QuoteConnectStringValue has to come back unchanged
// from GetConnectStringValue. The builders for database files and the masking for logs rest on the
// same piece syntax, and the last test matches driver names with a list of installed drivers
// passed in, so it doesn't depend on the machine.
TEST(ConnectStringsTest, ParsesPiecesWithCaseFreeKeys) {
  const ConnectStringMap map = ParseConnectString("ODBC;DSN=Sales; Database = C:\\x.db ;x");
  // A piece without an equals sign still counts as a key with an empty value, so "ODBC" and "x"
  // make four with DSN and Database. Blanks around keys and values are dropped.
  ASSERT_EQ(map.size(), 4u);
  EXPECT_EQ(map.at("ODBC"), "");
  EXPECT_EQ(map.at("DSN"), "Sales");
  EXPECT_EQ(map.at("database"), "C:\\x.db");
  EXPECT_EQ(map.at("X"), "");

  EXPECT_EQ(GetConnectStringValue("DSN", "DSN=a;dsn=b"), "b"); // a later piece wins
  EXPECT_EQ(GetConnectStringValue("dbq", "DBQ=C:\\a.mdb;"), "C:\\a.mdb");
  EXPECT_EQ(ParseConnectString("a=1;;b=2").count(""), 1u); // the empty piece
  // Only the first equals sign splits a piece; later ones belong to the value.
  EXPECT_EQ(GetConnectStringValue("Pwd", "Uid=u;Pwd=a=b"), "a=b");
}

TEST(ConnectStringsTest, BracesQuoteValuesHoldingSemicolons) {
  // Inside braces a semicolon is text and a doubled closing brace stands for one, so {se;cr}}et}
  // reads as se;cr}et. The next check shows that parsing resumes correctly after the closing
  // brace.
  EXPECT_EQ(GetConnectStringValue("PWD", "UID=u;PWD={se;cr}}et};Server=s"), "se;cr}et");
  EXPECT_EQ(GetConnectStringValue("Server", "UID=u;PWD={se;cr}}et};Server=s"), "s");
  EXPECT_EQ(GetConnectStringValue("Driver", "Driver={SQLite3 ODBC Driver};Database=x"),
            "SQLite3 ODBC Driver");
  // An unclosed brace runs to the end rather than losing the text.
  EXPECT_EQ(GetConnectStringValue("PWD", "PWD={abc;def"), "abc;def");

  EXPECT_EQ(QuoteConnectStringValue("plain"), "plain");
  EXPECT_EQ(QuoteConnectStringValue("/data/a;b.db"), "{/data/a;b.db}");
  EXPECT_EQ(QuoteConnectStringValue("x}y"), "{x}}y}");
  // The Next key after each value shows that the quoted text ended where it should. The leading
  // blank is included because it would be trimmed if left unquoted.
  for (const char* value : {"a;b", "x}y", "{z}", " lead"}) {
    const std::string text = "K=" + QuoteConnectStringValue(value) + ";Next=1";
    EXPECT_EQ(GetConnectStringValue("K", text), value) << text;
    EXPECT_EQ(GetConnectStringValue("Next", text), "1") << text;
  }
}

TEST(ConnectStringsTest, MasksPasswordsForLogs) {
  const std::string masked = MaskConnectStringSecrets("DSN=x;UID=me;PWD={p;w};password=secret;Database=d");
  EXPECT_EQ(masked.find("secret"), std::string::npos);
  EXPECT_EQ(masked.find("p;w"), std::string::npos);
  // The braced password is masked as a whole, not cut at its inner semicolon. Keys keep their
  // spelling and order, and the result ends with a semicolon although the input did not.
  EXPECT_EQ(masked, "DSN=x;UID=me;PWD=***;password=***;Database=d;");
}

TEST(ConnectStringsTest, FileConnectStrings) {
  // DefaultDir is derived from the folder part of the file path.
  EXPECT_EQ(
      BuildAccessConnectString("C:\\Data\\Proj.mdb"),
      "ODBC;DBQ=C:\\Data\\Proj.mdb;DefaultDir=C:\\Data;Driver={Microsoft Access Driver (*.mdb, *.accdb)};"
      "DriverId=25;FIL=MS Access;;MaxBufferSize=2048;PageTimeout=5;");
  EXPECT_EQ(GetAccessDbFile(BuildAccessConnectString("C:\\Data\\Proj.mdb")), "C:\\Data\\Proj.mdb");
  EXPECT_TRUE(IsAccessConnectString(BuildAccessConnectString("Proj.mdb")));
  EXPECT_FALSE(IsAccessConnectString("FIL=MS access;"));
  EXPECT_EQ(GetSqliteDbFile("ODBC;DRIVER=SQLite3 ODBC Driver;Database={/tmp/a;b.db};LongNames=1;"),
            "/tmp/a;b.db");
}

// Section name and description are kept apart because they can differ: "SQLite3 ODBC Driver" is
// the description of the section SQLite3, and the lookup must return the section name.
platform::OdbcDriverInfo Driver(std::string name, std::string description) {
  return {std::move(name), {{"Description", std::move(description)}, {"Driver", "x.so"}}};
}

TEST(ConnectStringsTest, MapsWindowsDriverNamesToInstalledDrivers) {
  // The sections of a stock Debian odbcinst.ini.
  const std::vector<platform::OdbcDriverInfo> debian = {
      Driver("PostgreSQL ANSI", "PostgreSQL ODBC driver (ANSI version)"),
      Driver("PostgreSQL Unicode", "PostgreSQL ODBC driver (Unicode version)"),
      Driver("SQLite", "SQLite ODBC Driver"),
      Driver("SQLite3", "SQLite3 ODBC Driver"),
  };
  const struct {
    const char* name;
    const char* installed; // nullptr: none
  } cases[] = {
      {"SQLite3 ODBC Driver", "SQLite3"},
      {"{SQLite3 ODBC Driver}", "SQLite3"},
      {"Devart ODBC Driver for SQLite", "SQLite3"},
      {"sqlite3", "SQLite3"},
      {"SQLite", "SQLite"}, // installed under that very name
      {"PostgreSQL Unicode(x64)", "PostgreSQL Unicode"},
      {"PostgreSQL ODBC Driver(UNICODE)", "PostgreSQL Unicode"},
      {"PostgreSQL ANSI(x64)", "PostgreSQL ANSI"},
      {"Microsoft Access Driver (*.mdb, *.accdb)", nullptr},
      {"SQL Server", nullptr},
  };
  for (const auto& c : cases) {
    const auto found = FindInstalledDriverName(c.name, debian);
    if (c.installed == nullptr) {
      EXPECT_FALSE(found.has_value()) << c.name;
    } else {
      // value_or turns a failed lookup into a readable mismatch instead of an exception that would
      // end the remaining cases.
      EXPECT_EQ(found.value_or("<none>"), c.installed) << c.name;
    }
  }
  EXPECT_FALSE(FindInstalledDriverName("SQLite3 ODBC Driver", {}).has_value());
}

} // namespace
} // namespace vantrel::data
