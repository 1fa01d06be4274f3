// The session log's phase times of a saved project worked on through the document: the open,
// the data read, the archiving and the save each store how long they took when they end, so
// the session log's lines tell those spans instead of zero. The first night's project comes
// from the built program.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "app/document/database/archive_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_log.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/commands/daily_cycle_fixture.h"

namespace vantrel {
namespace {

class SessionPhasesJobTest : public BatchJobTest {};

TEST_F(SessionPhasesJobTest, OpenReadArchiveAndSaveEachStoreTheirSpanWhenTheyEnd) {
  WriteExampleDemand(Input() / "demand.csv", 0, 36);
  ASSERT_EQ(Run("demand.csv"), 0) << Output();
  const std::filesystem::path project = SavedProject();
  ASSERT_FALSE(project.empty());

  const auto work = [&project](CScriptDoc& doc) -> ::testing::AssertionResult {
    const RunStatistics& run = doc.Statistics();
    EXPECT_GT(run.PhaseDays(kPhaseOpen), 0.0) << "the open that just ended";
    for (const SessionPhase phase : {kPhaseRead, kPhaseArchive, kPhaseSave})
      EXPECT_EQ(run.PhaseDays(phase), 0.0) << "phase " << phase << " has not run in this document";

    DataSourceList history;
    history.sources = doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true);
    if (!ReadData(doc, history, false)) return ::testing::AssertionFailure() << "the read failed";
    EXPECT_GT(run.PhaseDays(kPhaseRead), 0.0);
    if (!OnAddToArchive(doc)) return ::testing::AssertionFailure() << "the archiving failed";
    EXPECT_GT(run.PhaseDays(kPhaseArchive), 0.0);
    const std::string target = doc.Location().IsZipped()
                                   ? doc.GetZipWorkFolder() + project.stem().string() + ".VTProj"
                                   : project.string();
    if (!SaveProject(doc, target)) return ::testing::AssertionFailure() << "the save failed";
    EXPECT_GT(run.PhaseDays(kPhaseSave), 0.0);
    // No phase takes anything like a day.
    for (int phase = 0; phase < kPhaseCount; ++phase)
      EXPECT_LT(run.PhaseDays(static_cast<SessionPhase>(phase)), 0.01) << "phase " << phase;
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(ChangeSavedProject(dir_.path(), project, work));
}

} // namespace
} // namespace vantrel
