// The main job end to end: the built program started without a display on a small example
// project, as a scheduler starts it. Needs the whole chain: new project, Read Data, forecast,
// batch override step, outputs, save and exit.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/platform/zip/raw_zip.h"

namespace vantrel {
namespace {

class MainJobTest : public BatchJobTest {
 protected:
  MainJobTest() { WriteExampleDemand(Input() / "demand.csv"); }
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
  EXPECT_EQ(Stderr(), "") << "a successful run prints no error";
}

// A settings warning goes to the run's own prompt: the run goes on without a window, and the
// warning is listed with the run's messages (printed after the summary), not lost.
TEST_F(MainJobTest, ASettingsWarningIsListedAndTheRunGoesOn) {
  WriteProgramSettings({"UserDefTempFolderPath=" + (dir_.path() / "no-such-temp").string()});
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "1");
  EXPECT_EQ(CountOf(Stdout(), "Warning - user-specified temporary folder"), 1) << Output();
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

// The saved example project (the bundled input, 315 items in three levels) runs again in
// the same folders: the nightly command opens the zipped project, reads the same input and
// stores the same forecasts for the same origin, leaving no lock or work folder behind.
TEST_F(MainJobTest, TheSavedExampleProjectRunsAgainWithTheSameForecasts) {
  std::filesystem::copy_file(VANTREL_EXAMPLE_DEMAND_PATH, Input() / "demand.csv",
                             std::filesystem::copy_options::overwrite_existing);
  const auto forecasts = [&] {
    const std::filesystem::path database = UnpackDatabase(SavedProject());
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, data::BuildSqliteConnectString(database.string(), "", 2));
    data::SqlQuery query(connection);
    EXPECT_TRUE(query.Execute("SELECT * FROM ZELT_View_Forecasts ORDER BY 1, 2, 3, 4, 5, 6, 7", false));
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < query.ColumnCount(); ++column)
        text += query.GetText(row, column) + ",";
      rows.push_back(text);
    }
    return rows;
  };
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::vector<std::string> first = forecasts();
  // 300 products forecast twelve months ahead.
  ASSERT_EQ(first.size(), 300u * 12);

  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_NE(Stdout().find("Items read: 315, forecast: 315, failed: 0"), std::string::npos) << Output();
  EXPECT_TRUE(forecasts() == first) << "the rerun changed the forecasts";
  EXPECT_FALSE(std::filesystem::exists(SavedProject().parent_path() / "Demand.~TProj"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path() / "tmp")) << "a work folder was left";
}

TEST_F(MainJobTest, MissingInputGivesTheFailureStatusAndLogZero) {
  std::ofstream(dir_.path() / "out" / "OUTPUT.RDY") << "";
  EXPECT_EQ(Run("missing.csv"), 1);
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
  EXPECT_TRUE(SavedProject().empty());
  EXPECT_NE(Stderr().find("missing.csv"), std::string::npos) << Output();
}

// A zipped project of a few KiB whose database entry inflates beyond the unpack limit of
// the settings file: the run fails (log "0", no ready file), the cause is named in the run's
// message list (the error file and the summary) and on standard error, and nothing that was
// unpacked is left in the temp folder.
TEST_F(MainJobTest, AZippedProjectOverTheUnpackLimitFailsNamingTheCause) {
  WriteProgramSettings({"MaxUnpackedProjectMB=1"});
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
  EXPECT_EQ(CountOf(Stderr(), cause), 1) << "named once: " << Output();
  std::string errorFile;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "out")) {
    if (entry.path().filename().string().ends_with(".err")) errorFile = ReadFile(entry.path());
  }
  EXPECT_NE(errorFile.find(cause), std::string::npos) << "the message list: " << errorFile;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "tmp")) {
    EXPECT_FALSE(entry.is_regular_file()) << "left behind: " << entry.path();
  }
}

// A zipped project whose entries keep their sizes and offsets in zip64 fields (as writers do
// for entries past 2 GiB) opens: the nightly run reads, forecasts and saves it.
TEST_F(MainJobTest, AZippedProjectWithZip64FieldsOpens) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  std::vector<testing_zip::RawZipEntry> entries;
  for (const platform::ZipEntry& entry : SavedProjectEntries())
    entries.push_back({entry.name, entry.contents, 0, true, {}});
  ASSERT_EQ(entries.size(), 3u);
  testing_zip::WriteRawZip(SavedProject(), entries);

  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_NE(Stdout().find("Items read: 6, forecast: 6, failed: 0"), std::string::npos) << Output();
  EXPECT_EQ(SavedProjectEntries().size(), 3u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path() / "tmp")) << "a work folder was left";
}

// The database entry declares 2,151,329,792 bytes in its zip64 field: past the unpack limit
// of the settings file, the run refuses the project naming that size before anything is
// written to the temp folder.
TEST_F(MainJobTest, AZip64DeclaredSizePastTheUnpackLimitIsRefusedBeforeWriting) {
  WriteProgramSettings({"MaxUnpackedProjectMB=1024"});
  const std::filesystem::path project = dir_.path() / "Big.VTZip";
  testing_zip::WriteRawZip(
      project, {{"Big.VTProj", "<Project/>", 0, true, {}}, {"Big.db", "x", 0, true, 2'151'329'792ull}});
  ProgramStart start;
  start.arguments = "'" + project.string() + "' '/OUTPUTDIR=" + Out().string() + "' /B";
  EXPECT_EQ(Run(start), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_NE(Stderr().find("\"Big.db\" declares 2151329792 bytes, more than the limit of 1073741824 bytes "
                          "(setting MaxUnpackedProjectMB)"),
            std::string::npos)
      << Output();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path() / "tmp")) {
    EXPECT_FALSE(entry.is_regular_file()) << "written: " << entry.path();
  }
}

// A run that fails exits with 1 (never by a signal) and says why on standard error: every
// message of the run, its causes among them. The batch log says "0" where it can be written.
struct FailureCase {
  const char* name;
  std::function<ProgramStart(const std::filesystem::path& dir)> start;
  std::vector<std::string> causes; // texts standard error holds
  bool logWritten;                 // <dir>/out/VntU.log holds "0"
};

class FailedRun : public MainJobTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRun, ExitsWithOneAndNamesItsCauseOnStandardError) {
  std::ofstream(dir_.path() / "plain.txt") << "a file, not a folder";
  EXPECT_EQ(Run(GetParam().start(dir_.path())), 1) << Output();
  EXPECT_EQ(run_.signal, 0) << Output();
  EXPECT_EQ(run_.errors.rfind("The batch run failed:\n", 0), 0u) << Output();
  for (const std::string& cause : GetParam().causes)
    EXPECT_NE(run_.errors.find(cause), std::string::npos) << cause;
  EXPECT_NE(run_.out.find("the batch run failed"), std::string::npos) << Output();
  EXPECT_EQ(ReadFile(dir_.path() / "out" / "VntU.log"), GetParam().logWritten ? "0" : "");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "OUTPUT.RDY"));
}

INSTANTIATE_TEST_SUITE_P(
    All, FailedRun,
    ::testing::Values(
        // Status files that cannot be written, by a cause that holds for root too.
        FailureCase{"OutputFolderIsAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.outputFolder = (dir / "plain.txt").string();
                      return start;
                    },
                    {"plain.txt/VntU.log cannot be written: Not a directory."},
                    false},
        FailureCase{"OutputFolderBelowAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.outputFolder = (dir / "plain.txt" / "out").string();
                      return start;
                    },
                    {"plain.txt/out/VntU.log cannot be written: Not a directory."},
                    false},
        // Past the file size limit a write fails with EFBIG instead of killing the program.
        FailureCase{"NoFileMayGrow",
                    [](const std::filesystem::path&) {
                      ProgramStart start;
                      start.fileSizeLimit = 0;
                      return start;
                    },
                    {"VntU.log cannot be written: File too large."},
                    false},
        FailureCase{"TheDatabaseOutgrowsTheFileSizeLimit",
                    [](const std::filesystem::path&) {
                      ProgramStart start;
                      start.fileSizeLimit = 64 * 1024;
                      return start;
                    },
                    {"project database"},
                    true},
        // A temp folder that cannot take the project's work files.
        FailureCase{"TempFolderIsAFile",
                    [](const std::filesystem::path& dir) {
                      ProgramStart start;
                      start.tempFolder = (dir / "plain.txt").string();
                      return start;
                    },
                    {"plain.txt/", "Not a directory"},
                    true},
        // The fatal error of a read names what stopped it.
        FailureCase{
            "NoUsableData",
            [](const std::filesystem::path& dir) {
              std::ofstream(dir / "input" / "empty.csv") << "";
              ProgramStart start;
              start.input = "empty.csv";
              return start;
            },
            {"The automatic run was stopped by a fatal error: No data usable for forecasting was found."},
            true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vantrel
