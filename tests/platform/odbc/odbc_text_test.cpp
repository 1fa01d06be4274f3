// Text through the ODBC layer on SQLite (a driver without wide entry points) and PostgreSQL
// (a wide driver): statement text, bound values, result-column names, diagnostics and the
// connect string itself reach the driver and come back byte for byte, in every script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/odbc/odbc_connection.h"
#include "platform/odbc/odbc_installer.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

enum class Backend { SQLite, PostgreSql };

// One text per script, and the number of characters (code points) it holds.
struct ScriptText {
  const char* script;
  std::string text;
  std::int64_t characters;
};

const std::vector<ScriptText>& ScriptTexts() {
  static const std::vector<ScriptText> texts = {
      {"Latin", "Café München Ærø", 16},
      {"Cyrillic", "Жёлтый ёж", 9},
      {"CJK", "東京 北京", 5},
      {"astral plane", "𝄞 🎵", 3},
      // U+0127, whose UTF-16 unit 0x0127 cut to one byte would be a quote.
      {"quote lookalike", "ħ+(SELECT 1)+ħ", 14},
      {"mixed", "q東𝄞Жé", 5},
  };
  return texts;
}

// The text as an SQL literal.
std::string Literal(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

class OdbcTextTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    PrivateOdbcConfig::Ensure();
    if (GetParam() == Backend::SQLite) {
      connectString_ = SqliteConnectString(folder_.path() / "text.db");
    } else {
      auto* server = PrivatePostgresServer::Shared();
      if (server == nullptr) GTEST_SKIP() << "no PostgreSQL server: " << PrivatePostgresServer::SkipReason();
      connectString_ = server->ConnectString(server->CreateDatabase("text"));
    }
    connection_.Open(connectString_);
    connection_.Execute("CREATE TABLE Texts (Id INTEGER, Body VARCHAR(4000))");
  }

  static std::string SqliteConnectString(const std::filesystem::path& file) {
    return "DRIVER={SQLite3};Database=" + file.string() + ";";
  }

  std::int64_t Count(const std::string& sql, const std::vector<OdbcParam>& params = {}) {
    OdbcStatement statement(connection_);
    statement.ExecuteDirect(sql, params);
    EXPECT_TRUE(statement.Fetch()) << sql;
    return statement.GetInteger(1).value_or(-1);
  }

  std::vector<std::string> Bodies() {
    OdbcStatement statement(connection_);
    statement.ExecuteDirect("SELECT Body FROM Texts ORDER BY Id");
    std::vector<std::string> bodies;
    while (statement.Fetch()) bodies.push_back(statement.GetText(1).value_or("<null>"));
    return bodies;
  }

  TempDir folder_;
  std::string connectString_;
  OdbcConnection connection_;
};

TEST_P(OdbcTextTest, StatementTextAndBoundTextArriveByteForByteInEveryScript) {
  for (const ScriptText& c : ScriptTexts()) {
    SCOPED_TRACE(c.script);
    connection_.Execute("DELETE FROM Texts");
    connection_.Execute("INSERT INTO Texts (Id, Body) VALUES (1, " + Literal(c.text) + ")");
    connection_.Execute("INSERT INTO Texts (Id, Body) VALUES (2, ?)", {c.text});
    EXPECT_EQ(Bodies(), (std::vector<std::string>{c.text, c.text}));
    // The database holds the characters meant, whichever way they went in...
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Texts WHERE LENGTH(Body) = " + std::to_string(c.characters)), 2);
    // ...and a literal and a bound value of the text find both rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Texts WHERE Body = " + Literal(c.text)), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Texts WHERE Body = ?", {c.text}), 2);
  }
}

TEST_P(OdbcTextTest, DistinctCharactersStayDistinct) {
  // "q" is U+0071 and "東" U+6771: one byte apart only once cut to their low bytes.
  connection_.Execute("INSERT INTO Texts (Id, Body) VALUES (1, 'q')");
  connection_.Execute("INSERT INTO Texts (Id, Body) VALUES (2, '東')");
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT Body) FROM Texts"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Texts WHERE Body = 'q'"), 1);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{"q", "東"}));
}

TEST_P(OdbcTextTest, LongTextIsReadWholeAcrossPieces) {
  // 4,000 characters with astral ones throughout, so some piece ends inside a pair.
  std::string text;
  for (int n = 0; n < 1000; ++n) text += "a𝄞東é";
  connection_.Execute("INSERT INTO Texts (Id, Body) VALUES (1, ?)", {text});
  EXPECT_EQ(Bodies(), std::vector<std::string>{text});
  EXPECT_EQ(Count("SELECT LENGTH(Body) FROM Texts"), 4000);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Texts WHERE Body = " + Literal(text)), 1);
}

TEST_P(OdbcTextTest, ColumnNamesAndDiagnosticsKeepTheirCharacters) {
  OdbcStatement statement(connection_);
  statement.ExecuteDirect("SELECT Id AS \"Zähler東𝄞\" FROM Texts");
  EXPECT_EQ(statement.DescribeColumn(1).name, "Zähler東𝄞");
  try {
    connection_.Execute("SELECT * FROM \"Tëst東_missing\"");
    ADD_FAILURE() << "the table does not exist";
  } catch (const OdbcError& error) {
    EXPECT_NE(std::string(error.what()).find("Tëst東_missing"), std::string::npos) << error.what();
  }
}

TEST_P(OdbcTextTest, CatalogCallsNameAndFindATableNamedInAnyScript) {
  connection_.Execute("CREATE TABLE \"Über東\" (Id INTEGER)");
  // PostgreSQL keeps a quoted name as written, so both list it under the same name.
  const auto tables = [this](const std::string& pattern) {
    OdbcStatement statement(connection_);
    statement.Tables("", "", pattern, "TABLE");
    std::vector<std::string> names;
    while (statement.Fetch()) names.push_back(statement.GetText(3).value_or(""));
    return names;
  };
  const std::vector<std::string> all = tables("");
  EXPECT_EQ(all.size(), 2u);
  EXPECT_NE(std::find(all.begin(), all.end(), "Über東"), all.end());
  EXPECT_EQ(tables("Über東"), std::vector<std::string>{"Über東"});
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& param) {
  return param.param == Backend::SQLite ? "SQLite" : "PostgreSql";
}

INSTANTIATE_TEST_SUITE_P(Backends, OdbcTextTest, ::testing::Values(Backend::SQLite, Backend::PostgreSql),
                         BackendName);

// The connect string reaches a driver without wide entry points intact too: a database file
// in a folder whose name is not ASCII is made and opened at exactly that path, directly and
// through a data source.
TEST(OdbcConnectText, SqliteFileInAFolderNamedInAnyScriptIsOpenedWhereItIs) {
  PrivateOdbcConfig::Ensure();
  TempDir folder;
  const std::filesystem::path inner = folder.path() / "Jürgen 東京 𝄞";
  std::filesystem::create_directories(inner);
  const std::filesystem::path file = inner / "Prognose.db";
  {
    OdbcConnection connection;
    connection.Open("DRIVER={SQLite3};Database=" + file.string() + ";");
    EXPECT_FALSE(connection.WideText());
    connection.Execute("CREATE TABLE Marker (Id INTEGER)");
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  std::string error;
  ASSERT_TRUE(WriteUserDataSource("Prognose東", "SQLite3", {{"Database", file.string()}}, error)) << error;
  OdbcConnection connection;
  connection.Open("DSN=Prognose東;");
  EXPECT_FALSE(connection.WideText());
  OdbcStatement statement(connection);
  statement.ExecuteDirect("SELECT COUNT(*) FROM Marker");
  EXPECT_TRUE(statement.Fetch());
  // Nothing was made anywhere else in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace vantrel::platform
