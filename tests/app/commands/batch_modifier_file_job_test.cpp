// A new project made by the built program with a modifier file that replaces the items'
// modifiers (/MODR): the file's text is the item's in the saved project database, a text
// the item's line refuses is named with its line, and a modifier file that is not there
// fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class BatchModifierFileJobTest : public BatchJobTest {
 protected:
  int RunWithModifiers(const std::string& modifierFile) {
    WriteExampleDemand(Input() / "demand.csv");
    ProgramStart start;
    start.arguments = "Demand /NEWPROJ /INPUTDS=demand.csv '/INPUTDIR=" + Input().string() +
                      "' '/OUTPUTDIR=" + Out().string() + "' '/MODR=" + modifierFile + "' /B";
    return Run(start);
  }
};

TEST_F(BatchModifierFileJobTest, TheFilesModifierIsStoredForItsItem) {
  const std::string mods = (Input() / "mods.csv").string();
  std::filesystem::create_directories(Input());
  std::ofstream(mods) << "Region,Product,MODIFIER\nNorth,P1,\\EXSM\n";
  ASSERT_EQ(RunWithModifiers(mods), 0) << Output();
  EXPECT_EQ(Log(), "1");
  EXPECT_NE(Output().find("Imported 1 raw and 1 applied modifiers from " + mods), std::string::npos)
      << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Modifiers"), 1.0);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Modifiers m, ZELT_Items i WHERE m.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P1' AND m.Modifier LIKE '%EXSM%'"),
            1.0);
}

// Modifiers the items' lines refuse are each named by their text with the line, never as a
// bare error number; the items keep their lines, and the accepted modifier is stored.
TEST_F(BatchModifierFileJobTest, RefusedModifiersAreWordedWithTheirLine) {
  const std::string mods = (Input() / "mods.csv").string();
  std::filesystem::create_directories(Input());
  std::ofstream(mods) << "Region,Product,MODIFIER\nNorth,P1,\\SIMPLE \\HOLT\nNorth,P2,\\INDEXES\n"
                         "South,P3,\\LEADTIME=99\nSouth,P4,\\EXSM\n";
  ASSERT_EQ(RunWithModifiers(mods), 0) << Output();
  EXPECT_EQ(Log(), "1");
  for (const std::string& message : std::vector<std::string>{
           "Error - line P1 \\SIMPLE \\HOLT defines more than one model.",
           "Error - line P2 \\INDEXES: the group directives INDEXES, TOPDOWN and CALL belong on group lines "
           "only.",
           "Error - line P3 \\LEADTIME=99: the lead time must lie within the forecast horizon.",
           "Imported 4 raw and 1 applied modifiers from " + mods}) {
    EXPECT_NE(Stdout().find(message), std::string::npos) << message << "\n" << Output();
  }
  for (const char* number : {"Error 2405", "Error 2410", "Error 32884"})
    EXPECT_EQ(Output().find(number), std::string::npos) << number << "\n" << Output();
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Modifiers"), 1.0);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM ZELT_Modifiers m, ZELT_Items i WHERE m.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P4' AND m.Modifier LIKE '%EXSM%'"),
            1.0);
}

TEST_F(BatchModifierFileJobTest, AMissingModifierFileFailsTheRunByName) {
  const std::string missing = (Input() / "absent.csv").string();
  EXPECT_EQ(RunWithModifiers(missing), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(Stderr().find("absent.csv"), std::string::npos) << Output();
}

} // namespace
} // namespace vantrel
