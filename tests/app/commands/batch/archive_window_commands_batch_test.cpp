// The archive's window commands sent through the batch chain to a real document on its
// SQLite project database: a batch run has no window, so each one fails the run by name and
// the archive is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/commands/batch/batch_chain.h"
#include "app/document/database/archive_commands.h"
#include "app/document/document/seams/document_commands.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ArchiveControlPanelBatchTest : public SqliteProjectTest {
 protected:
  // The command is offered once forecasts are made; sent in the batch run it fails the run,
  // names itself and leaves the archive's items as they were.
  void ExpectFailsByName(int id, const std::string& name) {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_TRUE(OnAddToArchive(*doc)); // the archive holds the project's items
    doc->SetProjectState(kStateForecastMade);
    BatchChain chain(doc->RunSession());
    chain.Bind(*doc);
    ASSERT_TRUE(chain.Registry().Update(id).enabled);
    const double items = Number(*doc, "SELECT COUNT(*) FROM ZELT_Items");
    RunAsBatch();
    CommandMessage message;
    message.id = id;
    chain.Send(message);
    EXPECT_TRUE(RunStopped());
    EXPECT_TRUE(HasMessage(*doc, name)) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items"), items);
  }
};

TEST_F(ArchiveControlPanelBatchTest, ViewArchiveFailsTheBatchRunByName) {
  ExpectFailsByName(ID_ZELT_DATABASE_INFO, "View archive");
}

TEST_F(ArchiveControlPanelBatchTest, LoadingArchivedOverridesFailsTheBatchRunByName) {
  ExpectFailsByName(ID_ZELT_IMPORT_OVERRIDES, "Load archived overrides");
}

TEST_F(ArchiveControlPanelBatchTest, LoadingArchivedForecastsFailsTheBatchRunByName) {
  ExpectFailsByName(ID_ZELT_IMPORT_ARCH_FORECASTS, "Load archived forecasts");
}

} // namespace
} // namespace vantrel::testing
