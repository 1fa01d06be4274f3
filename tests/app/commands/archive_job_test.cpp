// The saved project run again, as a nightly scheduler runs it: the built program started on
// the same project folder several times, the project database carried from run to run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class ArchiveJobTest : public BatchJobTest {
 protected:
  ArchiveJobTest() { WriteExampleDemand(Input() / "demand.csv"); }

  // The commands of a scheduler that starts in the test's folder and names the input and
  // output folders relative to it.
  int RunRelative(const std::string& switches) {
    ProgramStart start;
    start.arguments = "Demand " + switches + " /INPUTDIR=input /OUTPUTDIR=out /B";
    return Run(start);
  }

  bool LockFileLeft() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (entry.path().extension() == ".~TProj") return true;
    }
    return false;
  }

  // The distinct forecast origins (year x 100 + period) the saved project's archive holds.
  double OriginCount() {
    return Number("SELECT COUNT(DISTINCT Origin_Year * 100 + Origin_Period) FROM ZELT_View_Forecasts");
  }
};

// The first run stores its data source by the folder it was started in; a second run of
// the same commands reads, forecasts, archives and saves the project again.
TEST_F(ArchiveJobTest, ASecondRunWithRelativeFoldersReadsForecastsAndSaves) {
  ASSERT_EQ(RunRelative("/NEWPROJ /INPUTDS=demand.csv"), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_FALSE(LockFileLeft()) << "the lock goes with the program";
  const std::string first = ReadFile(SavedProject());

  ASSERT_EQ(RunRelative(""), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_NE(Stdout().find("Items read: 6, forecast: 6, failed: 0"), std::string::npos) << Output();
  EXPECT_TRUE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(ReadFile(SavedProject()), first) << "the project is saved again";
  EXPECT_FALSE(LockFileLeft());
  EXPECT_EQ(OriginCount(), 1) << "the same origin, archived once more";
}

// The nightly command of the absolute folders, run three times: the third run reads two
// more months, and with one origin to retain only the newest origin's forecasts remain.
TEST_F(ArchiveJobTest, RetainingOneOriginKeepsOnlyTheNewestForecasts) {
  WriteProgramSettings({"ArchivedOriginsToRetain=1"});
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(OriginCount(), 1);

  WriteExampleDemand(Input() / "demand.csv", 0, 38);
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(OriginCount(), 1) << "December 2023 purged";
  EXPECT_EQ(Number("SELECT MIN(Origin_Year * 100 + Origin_Period) FROM ZELT_View_Forecasts"), 202402);
  EXPECT_FALSE(LockFileLeft());
}

// With one origin to retain, the night of the next month cuts at the origin before it: that
// origin's forecasts stay (only older ones go), its integer forecasts go with the older ones.
TEST_F(ArchiveJobTest, TheRetentionPurgeTakesTheIntegerForecastsOfTheCutOrigin) {
  WriteProgramSettings({"ArchivedOriginsToRetain=1", "ArchiveIntForecasts=1"});
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const double first = Number("SELECT MAX(Abs_Period_Orig) FROM ZELT_Export");
  const std::string ofFirstOrigin =
      " f, ZELT_Export e WHERE f.ExportId = e.ExportId AND e.Abs_Period_Orig = " +
      std::to_string(static_cast<int>(first));
  ASSERT_GT(Number("SELECT COUNT(*) FROM ZELT_Int_Forecasts" + ofFirstOrigin), 0) << "integer forecasts kept";

  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_EQ(Number("SELECT MAX(Abs_Period_Orig) FROM ZELT_Export"), first + 1);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Int_Forecasts" + ofFirstOrigin), 0) << "the cut origin's go";
  EXPECT_GT(Number("SELECT COUNT(*) FROM ZELT_Stats s, ZELT_Forecasts f, ZELT_Export e WHERE s.ForecastId = "
                   "f.ForecastId AND s.ExportId = e.ExportId AND e.Abs_Period_Orig = " +
                   std::to_string(static_cast<int>(first))),
            0)
      << "the cut origin's forecasts stay";
  EXPECT_GT(
      Number("SELECT COUNT(*) FROM ZELT_Int_Forecasts f, ZELT_Export e WHERE f.ExportId = e.ExportId AND "
             "e.Abs_Period_Orig = " +
             std::to_string(static_cast<int>(first) + 1)),
      0)
      << "the new origin's stay";
}

// An output folder that does not exist is found before the run does any work: the nightly
// run fails naming it, reads and forecasts nothing, and the saved project stays as it was.
TEST_F(ArchiveJobTest, AMissingOutputFolderFailsTheRunBeforeItReadsOrSaves) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::string saved = ReadFile(SavedProject());
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  const std::filesystem::path missing = dir_.path() / "no-such-output";
  ProgramStart start;
  start.arguments = "Demand '/INPUTDIR=" + Input().string() + "' '/OUTPUTDIR=" + missing.string() + "' /B";
  EXPECT_EQ(Run(start), 1) << Output();
  EXPECT_NE(Stderr().find("Error - unable to create or access folder " + missing.string()), std::string::npos)
      << Output();
  EXPECT_NE(Stdout().find("Items read: 0, forecast: 0"), std::string::npos) << Output();
  EXPECT_TRUE(ReadFile(SavedProject()) == saved) << "the saved project changed";
  EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing was written in its place";
  EXPECT_FALSE(LockFileLeft());
}

// The input moved to another folder named by INPUTDIR: the load takes the copy there for the
// stored source, as the read does.
TEST_F(ArchiveJobTest, TheInputFolderOfTheRunStandsInForAMovedSource) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::filesystem::path moved = dir_.path() / "moved";
  std::filesystem::create_directories(moved);
  std::filesystem::rename(Input() / "demand.csv", moved / "demand.csv");
  ProgramStart start;
  start.arguments = "Demand '/INPUTDIR=" + moved.string() + "' '/OUTPUTDIR=" + Out().string() + "' /B";
  ASSERT_EQ(Run(start), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_NE(Stdout().find("Items read: 6, forecast: 6, failed: 0"), std::string::npos) << Output();
}

// A saved project whose input has gone: the run fails and says why on the summary line, in
// the session log and in the project's log, and leaves no lock behind.
TEST_F(ArchiveJobTest, AProjectThatCannotBeOpenedSaysWhyEverywhere) {
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  std::filesystem::remove(Input() / "demand.csv");
  EXPECT_EQ(RunNightly("/ELOG /PLOG"), 1) << Output();
  EXPECT_EQ(Log(), "0");
  const std::string cause = "demand.csv is not available";
  EXPECT_NE(Stdout().find("the batch run failed: "), std::string::npos) << Output();
  const std::string summary = Stdout().substr(Stdout().find("the batch run failed"));
  EXPECT_NE(summary.substr(0, summary.find('\n')).find(cause), std::string::npos) << Output();
  EXPECT_NE(ReadFile(Out() / "Demand.log").find(cause), std::string::npos) << "the session log";
  const std::filesystem::path projectLog = SavedProject().parent_path() / "Demand.log";
  EXPECT_NE(ReadFile(projectLog).find(cause), std::string::npos) << "the project log";
  EXPECT_FALSE(LockFileLeft());
}

} // namespace
} // namespace vantrel
