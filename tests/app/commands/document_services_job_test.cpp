// The document services in a batch run of the program: command 3598 is handled, and a
// project database lost between two commands fails the next writing command visibly (the
// run's log says 0) instead of ending the run as a success.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/commands/vnt_app.h"
#include "app/core/items/item.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/helper_index.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

class DatabaseSafeguardsJobTest : public ::testing::Test {
 protected:
  DatabaseSafeguardsJobTest() {
    DestroyAppSettings();
    for (const char* folder : {"docs", "common", "input", "out"})
      std::filesystem::create_directories(dir_.path() / folder);
    std::ofstream out(dir_.path() / "input" / "demand.csv");
    out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
    for (int m = 1; m <= 24; ++m) out << ",M" << m;
    out << "\nNorth,P1,one,2022,1,12,12";
    for (int m = 1; m <= 24; ++m) out << ',' << 100 + m % 3;
    out << "\nNorth,P2,two,2022,1,12,12";
    for (int m = 1; m <= 24; ++m) out << ',' << 50 + m % 4;
    out << '\n';
  }
  ~DatabaseSafeguardsJobTest() override { DestroyAppSettings(); }

  // The batch run: the project made new, read and forecast, not saved.
  bool Run(CVntApp& app) {
    if (!app.InitApplication()) return false;
    app.InitInstance({"Demand", "/NEWPROJ", "/INPUTDS=demand.csv",
                      "/INPUTDIR=" + (dir_.path() / "input").string(),
                      "/OUTPUTDIR=" + (dir_.path() / "out").string(), "/NOSAVE", "/B"});
    return app.Document() != nullptr && !app.RunSession().Failed();
  }

  platform::TempDir dir_;
  platform::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", (dir_.path() / "docs").string()};
  platform::ScopedEnv common_{"VANTREL_COMMON_DOCS", (dir_.path() / "common").string()};
};

TEST_F(DatabaseSafeguardsJobTest, TheRefreshCommandIsHandledInABatchRun) {
  std::stringstream out;
  CVntApp app(out);
  ASSERT_TRUE(Run(app)) << out.str();
  EXPECT_EQ(RebuildHelperIndex(*app.Document()), 0) << "the read left no helpers to index";
  app.Chain().Send({ID_REFRESH_NAVIGATOR});
  EXPECT_TRUE(app.Chain().Unhandled().empty());
  EXPECT_FALSE(app.RunSession().Failed());
  EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(DatabaseSafeguardsJobTest, ALostDatabaseFailsTheNextWritingCommand) {
  std::stringstream out;
  CVntApp app(out);
  ASSERT_TRUE(Run(app)) << out.str();
  CScriptDoc& doc = *app.Document();
  if (!doc.Database().IsConnected()) GTEST_SKIP() << "the run keeps no project database (no SQLite driver)";
  doc.Database().Close(); // the connection drops between two commands
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  app.Chain().Send({ID_FILE_SAVE});
  EXPECT_TRUE(app.RunSession().Failed());
  const std::string lost = platform::GetResourceString(platform::kIdsDatabaseConnectionLost);
  const auto messages = app.RunMessages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), lost), messages.end()) << out.str();
  EXPECT_NE(app.ExitInstance(), 0);
}

} // namespace
} // namespace vantrel
