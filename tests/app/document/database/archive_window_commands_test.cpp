// The commands that open the archive's windows: when each is offered, that it shows its
// window, and that without a window it fails saying so.
#include "app/document/database/archive_window_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/document/imports/overrides/archived_forecast_import.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// The commands are plain functions called on a document. What they see is set through the items_,
// database_ and dialogs_ members of the base fixture, and the outcome is read from the return
// value, the dialog counters and the document's messages.
class ArchiveControlPanelCommandTest : public DocumentTest {
 protected:
  // Sets just the item count, project state and connection. A test that depends on archivedItems
  // or pending has to set them itself after this call.
  std::unique_ptr<CScriptDoc> Project(int state, int items, bool connected) {
    auto doc = MakeDocument();
    items_->count = items;
    doc->SetProjectState(state);
    database_->connected = connected;
    return doc;
  }
  // Looks for a substring in all messages so far, so an empty text would match any entry. Tests
  // that call several commands on one document need texts that do not contain each other.
  static bool Said(const CScriptDoc& doc, const std::string& text) {
    for (const MessageEntry& entry : doc.Messages().Entries())
      if (entry.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ArchiveControlPanelCommandTest, ViewArchiveIsOfferedWithDataReadItemsAndNothingInTheWay) {
  struct Row {
    int state;
    int items;
    bool connected;
    bool recalculationPending;
    bool offered;
  };
  // The first two rows are the offered cases. Each later row changes one input of the first: the
  // state, the item count, the connection, then the pending recalculation.
  const Row table[] = {
      {kStateDataRead, 3, true, false, true},       {kStateForecastMade, 3, true, false, true},
      {kStateScriptDefined, 3, true, false, false}, {kStateDataRead, 0, true, false, false},
      {kStateDataRead, 3, false, false, false},     {kStateDataRead, 3, true, true, false},
  };
  for (const Row& row : table) {
    SCOPED_TRACE("state " + std::to_string(row.state) + " items " + std::to_string(row.items));
    auto doc = Project(row.state, row.items, row.connected);
    // Both branches set the mark, so no row relies on how a new document starts.
    if (row.recalculationPending) {
      doc->RunState().MarkRecalculationPending();
    } else {
      doc->RunState().RecalculationDone();
    }
    EXPECT_EQ(OnUpdateZeltDatabaseInfo(*doc), row.offered);
  }
}

TEST_F(ArchiveControlPanelCommandTest, LoadingOverridesNeedsForecastsAndArchivedItems) {
  struct Row {
    int state;
    bool connected;
    int archivedItems;
    bool offered;
  };
  const Row table[] = {
      {kStateForecastMade, true, 1, true},
      {kStateForecastMade, true, 0, false}, // an archive without items holds no sets
      {kStateDataRead, true, 5, false},
      {kStateForecastMade, false, 5, false},
  };
  for (const Row& row : table) {
    // The project's own item count stays at 3, which leaves the state, the connection and the
    // archived item count to decide.
    auto doc = Project(row.state, 3, row.connected);
    database_->archivedItems = row.archivedItems;
    EXPECT_EQ(OnUpdateZeltImportOverrides(*doc), row.offered) << row.state << " " << row.archivedItems;
  }
}

TEST_F(ArchiveControlPanelCommandTest, LoadingArchivedForecastsWaitsForPendingItems) {
  auto doc = Project(kStateForecastMade, 3, true);
  EXPECT_TRUE(OnUpdateZeltImportArchForecasts(*doc));
  database_->pending = {PendingExport::Items};
  EXPECT_FALSE(OnUpdateZeltImportArchForecasts(*doc));
  // Pending is cleared before the state drops, so the last refusal can come from the state alone.
  database_->pending.clear();
  doc->SetProjectState(kStateDataRead);
  EXPECT_FALSE(OnUpdateZeltImportArchForecasts(*doc));
}

TEST_F(ArchiveControlPanelCommandTest, TheWindowsAreShownOnTheDocument) {
  auto doc = Project(kStateForecastMade, 3, true);
  EXPECT_TRUE(OnZeltDatabaseInfo(*doc));
  EXPECT_TRUE(OnZeltImportOverrides(*doc));
  EXPECT_EQ(dialogs_->controlPanelsShown, 1);
  EXPECT_EQ(dialogs_->overrideSetImportsShown, 1);
  EXPECT_TRUE(doc->Messages().Empty());
}

// A batch run has no window: each command fails and names itself; nothing is shown.
TEST_F(ArchiveControlPanelCommandTest, WithoutAWindowEachCommandFailsByName) {
  RunAsBatch();
  // These are the values under which the commands succeed with a window, so the batch run is what
  // makes them fail.
  auto doc = Project(kStateForecastMade, 3, true);
  EXPECT_FALSE(OnZeltDatabaseInfo(*doc));
  EXPECT_TRUE(Said(*doc, "View archive"));
  EXPECT_FALSE(OnZeltImportOverrides(*doc));
  EXPECT_TRUE(Said(*doc, "Load archived overrides"));
  // This command returns a number, and -1 would count as true in a boolean check, so the value
  // itself is compared.
  EXPECT_EQ(OnZeltImportArchForecasts(*doc), -1);
  EXPECT_TRUE(Said(*doc, "Load archived forecasts"));
  EXPECT_EQ(dialogs_->controlPanelsShown + dialogs_->overrideSetImportsShown, 0);
}

// A window that could not be shown is a failure too, not a silent success.
TEST_F(ArchiveControlPanelCommandTest, AWindowThatCannotBeShownFails) {
  auto doc = Project(kStateForecastMade, 3, true);
  dialogs_->windowsShown = false;
  EXPECT_FALSE(OnZeltDatabaseInfo(*doc));
  EXPECT_TRUE(Said(*doc, "View archive"));
}

} // namespace
} // namespace vantrel::testing
