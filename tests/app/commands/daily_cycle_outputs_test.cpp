// What the nightly run of a saved project is asked for besides its forecasts, through the
// built program: a hot list read from a file and a layout the project keeps. A request the
// run cannot meet fails it by name and leaves the saved project as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DailyCycleOutputsTest : public BatchJobTest {
 protected:
  // The first night's project, saved; the output folder emptied for the next run.
  void MakeProject() {
    WriteExampleDemand(Input() / "demand.csv", 0, 36);
    ASSERT_EQ(Run("demand.csv"), 0) << Output();
    ASSERT_FALSE(SavedProject().empty());
    savedFirst_ = ReadFile(SavedProject());
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }
};

// A hot-list file or a layout that is not there: the run fails naming it, and a run
// without the request goes on as before.
TEST_F(DailyCycleOutputsTest, AMissingHotListOrLayoutFailsTheRunByName) {
  MakeProject();
  const struct {
    const char* switches;
    const char* cause;
  } requests[] = {
      {"'/HOTLIST=no such list.csv'", "no such list.csv"},
      {"/LAYOUT=Weekly", "Weekly"},
      {"/BOOKMARK=Weekly", "Weekly"},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.switches);
    ExpectFailedKeepingProject(RunNightly(request.switches), request.cause);
  }
  ASSERT_EQ(RunNightly(), 0) << Output();
  EXPECT_EQ(Log(), "1");
}

} // namespace
} // namespace vantrel
