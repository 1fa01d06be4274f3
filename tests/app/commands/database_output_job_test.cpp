// The numeric output of a batch run of the built program into a database table (data mode
// 18 of the section [Report]): without a stored connect string the run writes a new SQLite
// file "<output folder>/<default output name>.db", read back with Python's sqlite3. The
// example's P1 starts at 100 in January 2021 and rises by 3 a month over 36 months.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DatabaseOutputJobTest : public BatchJobTest {
 protected:
  void SetUp() override {
    WriteProgramSettings({"[Report]", "DataMode=18"});
    WriteExampleDemand(Input() / "demand.csv");
  }
  int RunWith(const std::string& switches) {
    ProgramStart start;
    start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                      "' '/OUTPUTDIR=" + Out().string() + "' /B " + switches;
    return Run(start);
  }
};

TEST_F(DatabaseOutputJobTest, DataModeEighteenWritesEveryProductIntoAnSqliteFileInTheOutputFolder) {
  ASSERT_EQ(RunWith(""), 0) << Output();
  EXPECT_EQ(Log(), "1") << Output();
  const std::filesystem::path file = Out() / "!Demand Numeric Output.db";
  ASSERT_TRUE(std::filesystem::exists(file)) << Output();
  // The table is named after the project; one row per product and period of the final
  // forecast (12 months of 2024), P1's first at 100 + 3 x 36 = 208.
  const ProgramRun read = RunPythonOn(
      "import sqlite3, sys\n"
      "db = sqlite3.connect(sys.argv[1])\n"
      "print([r[0] for r in db.execute(\"SELECT name FROM sqlite_master WHERE type='table'\")])\n"
      "print([r[0] for r in db.execute('SELECT DISTINCT ItemId1 FROM Demand ORDER BY 1')])\n"
      "print(db.execute(\"SELECT COUNT(*) FROM Demand WHERE ItemId1='P1'\").fetchone()[0])\n"
      "print(round(db.execute(\"SELECT FC_Value FROM Demand WHERE ItemId1='P1' AND FC_Year=2024 \"\n"
      "                      \"AND FC_Period=1\").fetchone()[0]))\n",
      "read_table.py", file);
  ASSERT_TRUE(read.errors.empty()) << read.errors << "\n" << Output();
  EXPECT_EQ(read.out, "['Demand']\n['P1', 'P2', 'P3', 'P4']\n12\n208\n");
}

TEST_F(DatabaseOutputJobTest, RefusedTableNamesFailTheRunWithoutWritingATable) {
  // A batch run cannot ask for another name: the run fails and names the refusal.
  for (const std::string title : {"x; DROP TABLE y", "select", "ZELT_Items"}) {
    SCOPED_TRACE(title);
    std::filesystem::remove_all(Out());
    std::filesystem::create_directories(Out());
    EXPECT_EQ(RunWith("'/TITLE=" + title + "'"), 1) << Output();
    EXPECT_EQ(Log(), "0") << Output();
    EXPECT_NE(Stderr().find("table name contains characters that are not allowed"), std::string::npos)
        << Output();
    // The file was opened for the table, which was never made.
    const ProgramRun read = RunPythonOn(
        "import glob, os, sqlite3, sys\n"
        "for f in glob.glob(os.path.dirname(sys.argv[1]) + '/*.db'):\n"
        "    print(list(sqlite3.connect(f).execute(\"SELECT name FROM sqlite_master\")))\n",
        "list_tables.py", Out() / "x");
    EXPECT_EQ(read.out.find("Demand"), std::string::npos) << read.out;
    EXPECT_EQ(read.out.find("'y'"), std::string::npos) << read.out;
  }
}

} // namespace
} // namespace vantrel
