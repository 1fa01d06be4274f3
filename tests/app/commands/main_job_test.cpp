// The main job end to end: the built program started without a display on a small example
// project, as a scheduler starts it. Needs the whole chain: new project, Read Data, forecast,
// batch override step, outputs, save and exit.
#include <gtest/gtest.h>

#include <fstream>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/version/file_version.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

// Two regions with two products each, 36 months: a trend, a seasonal and two level series.
void WriteExample(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 36; ++m) out << ",M" << m;
  out << '\n';
  const char* rows[] = {"North,P1", "North,P2", "South,P3", "South,P4"};
  for (int r = 0; r < 4; ++r) {
    out << rows[r] << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < 36; ++m) {
      const int value = r == 0   ? 100 + 3 * m
                        : r == 1 ? 200 + (m % 12 < 6 ? 40 : -40)
                                 : 50 + r * 10 + (m * 7) % 5;
      out << ',' << value;
    }
    out << '\n';
  }
}

class MainJobTest : public BatchJobTest {
 protected:
  MainJobTest() { WriteExample(dir_.path() / "input" / "demand.csv"); }
};

TEST_F(MainJobTest, BatchRunReadsForecastsSavesAndReportsSuccess) {
  std::ofstream(dir_.path() / "out" / "VntU.log") << "0";
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "1");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  const std::filesystem::path saved = SavedProject();
  ASSERT_FALSE(saved.empty()) << "the project is saved";
  EXPECT_GT(std::filesystem::file_size(saved), 0u);
  // Four end items and two region groups forecast, none failed.
  EXPECT_NE(Stdout().find("Items read: 6, forecast: 6, failed: 0"), std::string::npos) << Output();
}

TEST_F(MainJobTest, SavedProjectHoldsItsProjectDatabaseWithTheForecasts) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::filesystem::path database = UnpackDatabase(SavedProject());
  ASSERT_FALSE(database.empty()) << "the saved project packs Demand.db";
  // The temporary database the read made was moved to the project's name, not copied.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "tmp")) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.rfind("Temp", 0) == 0 && entry.path().extension() == ".db") << entry.path();
  }
  const std::string connect = data::BuildSqliteConnectString(database.string(), "", 2);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  platform::OdbcConnection connection;
  ASSERT_TRUE(data::OpenDatabaseConnection(connection, connect).IsOpen());
  const auto count = [&](const std::string& sql) { return data::QueryIntValue(connection, sql); };
  // Four end items; North/P1's history is 100 + 3m for m = 0 .. 35: 36 x 100 + 3 x 630.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_Items"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_History"), 4 * 36);
  EXPECT_EQ(count("SELECT SUM(h.Hist_Value) FROM ZELT_History h, ZELT_Items i WHERE h.ItemId = i.ItemId AND "
                  "i.ItemId0 = 'North' AND i.ItemId1 = 'P1'"),
            5490);
  // Twelve months ahead (the default horizon) from the origin December 2023, for each item.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts"), 4 * 12);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE Origin_Year = 2023 AND Origin_Period = 12 "
                  "AND Lead_Time BETWEEN 1 AND 12 AND FC_Value IS NOT NULL"),
            4 * 12);
  // The trend item keeps rising beyond its last value, 205.
  EXPECT_EQ(count("SELECT COUNT(*) FROM ZELT_View_Forecasts WHERE ItemId1 = 'P1' AND FC_Value > 205"), 12);
}

TEST_F(MainJobTest, MissingInputGivesTheFailureStatusAndLogZero) {
  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY") << "";
  EXPECT_EQ(Run("missing.csv"), 1);
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  EXPECT_TRUE(SavedProject().empty());
}

// A zipped project of a few KiB whose database entry inflates beyond the unpack limit of
// the settings file: the run fails (log "0", no ready file), the cause is named in the run's
// message list (the error file and the summary) and on standard error, and nothing that was
// unpacked is left in the temp folder.
TEST_F(MainJobTest, AZippedProjectOverTheUnpackLimitFailsNamingTheCause) {
  // The settings file in the program's folder of the personal documents, named after the
  // major version stamped into the program.
  const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH);
  ASSERT_TRUE(version && !version->parts.empty());
  const std::filesystem::path settings =
      dir_.path() / "docs" / "Vantrel" / ("Vantrel Zelt v" + std::to_string(version->parts[0]));
  std::filesystem::create_directories(settings);
  std::ofstream(settings / "VantrelZelt.INI") << "[Vsn]\r\nMaxUnpackedProjectMB=1\r\n";
  const std::filesystem::path project = dir_.path() / "Big.VTZip";
  ASSERT_TRUE(platform::WriteZipArchive(
      project, {{"Big.VTProj", "<Project/>"}, {"Big.db", std::string(3u << 20, '\0')}}));
  ASSERT_LT(std::filesystem::file_size(project), 64u * 1024);
  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY") << "";

  ProgramStart start;
  start.arguments = "'" + project.string() + "' '/OUTPUTDIR=" + Out().string() + "' /ELOG /B";
  EXPECT_EQ(Run(start), 1) << Output();
  const std::string cause = "\"Big.db\" declares 3145728 bytes, more than the limit of 1048576 bytes";
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  EXPECT_NE(Stderr().find(cause), std::string::npos) << Output();
  EXPECT_NE(Stdout().find(cause), std::string::npos) << Output();
  std::string errorFile;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "out")) {
    if (entry.path().filename().string().ends_with(".err")) errorFile = ReadFile(entry.path());
  }
  EXPECT_NE(errorFile.find(cause), std::string::npos) << "the message list: " << errorFile;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "tmp")) {
    EXPECT_FALSE(entry.is_regular_file()) << "left behind: " << entry.path();
  }
}

} // namespace
} // namespace vantrel
