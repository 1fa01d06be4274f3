// A project whose input comes from a database connects to it again when a nightly run loads
// it, before anything is read: a connection that cannot be made fails the run by name and
// keeps the project saved the night before. (The load's cases, the connection that opens
// among them, are tested on the document.)
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DailyCycleInputDatabaseTest : public BatchJobTest {};

// The first night's project takes from the settings that its input is a database and that
// each load must reach it again; a project made in batch stores no connection to it.
TEST_F(DailyCycleInputDatabaseTest, AnInputDatabaseThatCannotBeReachedFailsTheRunByName) {
  WriteProgramSettings({"DataMode=ODBC", "CheckMostRecentODBC=1"});
  WriteExampleDemand(Input() / "demand.csv", 0, 36);
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  ASSERT_FALSE(SavedProject().empty());
  savedFirst_ = ReadFile(SavedProject());
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ExpectFailedKeepingProject(RunNightly(), "The connection to the ODBC data source cannot be restored.");
}

} // namespace
} // namespace vantrel
