// An SQLite database whose file cannot grow: past the file size limit (`ulimit -f`, in a
// forked child) and on a full file system (a small tmpfs, where this process may mount one).
// The failed statement is reported as the file and the system's reason, never as the SQL
// text with the driver's "disk I/O error"; other failures keep the statement and the
// driver's text.
#include "app/data/odbc/database_write_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/platform/file_size_limit.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/small_file_system.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::data {
namespace {

namespace fs = std::filesystem;

// How the rows go in: each insert committed at once, or all in one transaction whose commit
// writes them (160 KiB: more than the limit or the file system takes, less than SQLite's
// page cache, so in a transaction nothing is written before the commit).
enum class Writes { kAutocommit, kOneTransaction };

std::string WritesName(const ::testing::TestParamInfo<Writes>& info) {
  return info.param == Writes::kAutocommit ? "Autocommit" : "OneTransaction";
}

class DatabaseWriteFailuresTest : public ::testing::TestWithParam<Writes> {
 protected:
  void SetUp() override { platform::PrivateOdbcConfig::Ensure(); }

  // A connection to a new SQLite file at the path, telling its errors to prompt_.
  std::unique_ptr<platform::OdbcConnection> Open(const fs::path& file) {
    const std::string connect = BuildSqliteConnectString(file.string(), "", 0);
    auto connection = std::make_unique<platform::OdbcConnection>();
    connection->SetPrompt(prompt_);
    if (!connect.empty()) OpenDatabaseConnection(*connection, connect);
    return connection;
  }
  // Writes 40 rows of 4 KiB as the parameter says; the error of the call that failed, or
  // the error of an insert reported through the connection's prompt (`report`).
  std::optional<platform::OdbcError> WriteRows(platform::OdbcConnection& connection, bool report) {
    const std::string row(4096, 'x');
    const bool oneTransaction = GetParam() == Writes::kOneTransaction;
    std::string statement = "CREATE TABLE t (a TEXT)";
    try {
      connection.Execute(statement);
      if (oneTransaction) connection.BeginTransaction();
      statement = "INSERT INTO t (a) VALUES (?)";
      for (int i = 0; i < 40; ++i) connection.Execute(statement, {row});
      statement.clear();
      if (oneTransaction) connection.Commit();
    } catch (const platform::OdbcError& error) {
      if (report) ReportDatabaseError(connection, error, statement);
      return error;
    }
    return std::nullopt;
  }
  std::vector<std::string> Told() const {
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }

  platform::TempDir folder_;
  std::shared_ptr<platform::RecordingUserPrompt> prompt_ = std::make_shared<platform::RecordingUserPrompt>();
};

// What the child found: 0 when the write failed and was told as the file with "File too
// large" alone, else what went wrong.
enum ChildResult {
  kAsExpected = 0,
  kNoConnection = 1,
  kNothingFailed = 2,
  kNotAWriteFailure = 3,
  kOtherText = 4
};

TEST_P(DatabaseWriteFailuresTest, AWritePastTheFileSizeLimitIsTheFileAndFileTooLarge) {
  const fs::path file = folder_.path() / "limited.db";
  const int result = platform::RunUnderFileSizeLimit(128 * 1024, [&] {
    auto connection = Open(file);
    if (!connection->IsOpen()) return static_cast<int>(kNoConnection);
    const std::optional<platform::OdbcError> error = WriteRows(*connection, true);
    if (!error) return static_cast<int>(kNothingFailed);
    const auto failure = FindDatabaseWriteFailure(*connection, *error);
    if (!failure || failure->file != file.string() || failure->reason != std::errc::file_too_large)
      return static_cast<int>(kNotAWriteFailure);
    const std::string expected =
        "Error - the database file " + file.string() + " cannot be written: File too large.";
    return static_cast<int>(Told() == std::vector<std::string>{expected} ? kAsExpected : kOtherText);
  });
  ASSERT_NE(result, -1) << "the child did not run";
  EXPECT_EQ(result, kAsExpected);
}

TEST_P(DatabaseWriteFailuresTest, AWriteOnAFullFileSystemIsTheFileAndNoSpaceLeft) {
  const fs::path small = folder_.path() / "small";
  const platform::SmallFileSystem full(small, "64k");
  if (!full.Mounted()) GTEST_SKIP() << full.SkipReason();
  const fs::path file = small / "full.db";
  std::optional<DatabaseWriteFailure> failure;
  {
    auto connection = Open(file);
    ASSERT_TRUE(connection->IsOpen());
    const std::optional<platform::OdbcError> error = WriteRows(*connection, true);
    if (error) failure = FindDatabaseWriteFailure(*connection, *error);
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->file, file.string());
  EXPECT_EQ(failure->reason, std::errc::no_space_on_device);
  EXPECT_EQ(Told(), std::vector<std::string>{"Error - the database file " + file.string() +
                                             " cannot be written: No space left on device."});
}

// A statement that fails for another reason keeps its text and the driver's.
TEST_P(DatabaseWriteFailuresTest, OtherFailuresKeepTheStatementAndTheDriversText) {
  auto connection = Open(folder_.path() / "plain.db");
  ASSERT_TRUE(connection->IsOpen());
  try {
    connection->Execute("SELECT * FROM missing_table");
    FAIL() << "the statement ran";
  } catch (const platform::OdbcError& error) {
    EXPECT_FALSE(FindDatabaseWriteFailure(*connection, error).has_value());
    ReportDatabaseError(*connection, error, "SELECT * FROM missing_table");
  }
  const std::vector<std::string> told = Told();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front().rfind("SELECT * FROM missing_table\r\n\r\n", 0), 0u) << told.front();
  EXPECT_NE(told.front().find("missing_table"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(All, DatabaseWriteFailuresTest,
                         ::testing::Values(Writes::kAutocommit, Writes::kOneTransaction), WritesName);

} // namespace
} // namespace vantrel::data
