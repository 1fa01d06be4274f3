// The document services in the program's batch run: command 3598 has its handler in the
// run's registry, and a project database that cannot be reached when the save comes fails
// the run visibly (the run's log says 0) instead of a definition file being written without
// the database's part and the run ending as a success. Each document of the run has the
// program's report writers in a table of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/vnt_app.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

class DatabaseSafeguardsJobTest : public ::testing::Test {
 protected:
  DatabaseSafeguardsJobTest() {
    app_.RunSession().SetMode(RunMode::Batch);
    CAppSettings& settings = app_.RunSession().Settings();
    settings.Paths.ProjectDirectory = dir_.path().string() + "/";
    settings.Options.OutputDirectory = dir_.path().string() + "/";
    settings.BatchOptions = settings.Options;
    app_.CreateDocument("Demo");
  }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  platform::TempDir dir_;
  std::stringstream out_;
  CVntApp app_{out_};
};

TEST_F(DatabaseSafeguardsJobTest, TheLabelRefreshIsACommandOfTheRun) {
  app_.Chain().Send({ID_REFRESH_NAVIGATOR});
  EXPECT_TRUE(app_.Chain().Unhandled().empty());
  EXPECT_FALSE(app_.RunSession().Failed());
}

TEST_F(DatabaseSafeguardsJobTest, ASaveWithoutItsDatabaseFailsTheRun) {
  platform::PrivateOdbcConfig::Ensure();
  // The project's database sits in a folder that is gone (a share that dropped).
  const std::string connect =
      data::BuildSqliteConnectString((dir_.path() / "gone" / "Demo.db").string(), "", 0);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  app_.Document()->ProjectSettings().ZELTODBCConnect = connect;
  app_.Chain().Send({ID_FILE_SAVE});
  EXPECT_TRUE(app_.RunSession().Failed());
  const std::string lost = platform::GetResourceString(platform::kIdsDatabaseConnectionLost);
  const std::vector<std::string> messages = app_.RunMessages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), lost), messages.end())
      << ::testing::PrintToString(messages);
  app_.WriteStatusFiles();
  EXPECT_EQ(ReadAll(dir_.path() / "VntU.log"), "0");
}

// Every document of the program has the writer of every table report kind, in a table of
// its own: what one document's table loses, the next document of the run still has.
TEST_F(DatabaseSafeguardsJobTest, EachDocumentOfTheRunHasEveryReportWriterInATableOfItsOwn) {
  CScriptDoc& first = *app_.Document();
  std::vector<std::string> names = {"WriteOverrideRepositoryReport"};
  for (int kind = 0; kind < 32; ++kind) {
    const std::string name = ReportWriterName(first, kind);
    // The item report is the numeric output's writer in item-report mode.
    if (!name.empty() && name != "WriteItemReport") names.push_back(name);
  }
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) EXPECT_TRUE(first.ReportWriters().Has(name)) << name;
  first.ReportWriters().Register("WriteOutlierReport", {});

  app_.CreateDocument("Other");
  EXPECT_TRUE(app_.Document()->ReportWriters().Has("WriteOutlierReport"));
  for (const std::string& name : names) EXPECT_TRUE(app_.Document()->ReportWriters().Has(name)) << name;
}

} // namespace
} // namespace vantrel
