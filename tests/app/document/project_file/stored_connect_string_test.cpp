#include "app/document/project_file/stored_connect_string.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::project_file {
namespace {

TEST(StoredConnectStringTest, TheDatabaseBesideTheDefinitionLosesItsFolderAndFindsItAgain) {
  const std::string definition = "/tmp/VantrelZelt-Ab12Cd/Sales.VTProj";
  const std::string sqlite = "ODBC;DRIVER=SQLite3 ODBC Driver;Database=";
  struct Case {
    const char* name;
    std::string connect; // in memory
    std::string stored;  // in the definition file
  };
  const Case cases[] = {
      {"beside the definition", sqlite + "/tmp/VantrelZelt-Ab12Cd/Sales.db;LongNames=1;",
       sqlite + "Sales.db;LongNames=1;"},
      {"elsewhere", sqlite + "/data/Shared.db;LongNames=1;", sqlite + "/data/Shared.db;LongNames=1;"},
      {"in a folder below", sqlite + "/tmp/VantrelZelt-Ab12Cd/old/Sales.db;",
       sqlite + "/tmp/VantrelZelt-Ab12Cd/old/Sales.db;"},
      {"a server's database name", "ODBC;DRIVER=PostgreSQL Unicode;Server=db1;Database=Sales;",
       "ODBC;DRIVER=PostgreSQL Unicode;Server=db1;Database=Sales;"},
      {"no database", "ODBC;", "ODBC;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredConnectString(c.connect, definition), c.stored);
    EXPECT_EQ(ResolveStoredConnectString(c.stored, definition), c.connect);
  }
  // No password is ever stored.
  EXPECT_EQ(StoredConnectString(sqlite + "/tmp/VantrelZelt-Ab12Cd/Sales.db;Password=secret;", definition),
            sqlite + "Sales.db;");
  // Unpacked by another run, the stored string names that run's copy.
  EXPECT_EQ(ResolveStoredConnectString(sqlite + "Sales.db;", "/tmp/VantrelZelt-Zz99Yy/Sales.VTProj"),
            sqlite + "/tmp/VantrelZelt-Zz99Yy/Sales.db;");
  EXPECT_EQ(WithSqliteDatabaseFile(sqlite + "/old/run/Sales.db;LongNames=1;", "/new/Sales.db"),
            sqlite + "/new/Sales.db;LongNames=1;");
  EXPECT_EQ(WithSqliteDatabaseFile("ODBC;DSN=Archive;", "/new/Sales.db"), "ODBC;DSN=Archive;");
}

} // namespace
} // namespace vantrel::project_file
