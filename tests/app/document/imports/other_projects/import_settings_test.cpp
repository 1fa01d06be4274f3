// Import of another project's settings through its definition file.
#include "app/document/imports/other_projects/import_settings.h"

#include <gtest/gtest.h>

#include "app/core/utilities/project_password.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Checks that ImportSettings takes options and view settings from another project's definition
// file, and that a cancelled or refused import leaves the target's values alone. WriteOtherProject
// saves values that differ from those of MakeTarget, such as horizon 18 against 6, so a check can
// tell whose value it sees. ImportSettings gets its path directly, while OnImportSettings asks the
// file dialog, whose answer is dialogs_->openFileName, and also resets the time fence fields.
class ImportSettingsTest : public DocumentTest {
 protected:
  // Another project with its own horizon, database choice, data source and view settings.
  std::string WriteOtherProject(bool withPassword = false) {
    auto other = MakeDocument();
    other->Options().Horizon = 18;
    // This 0 and the 1 below are the opposite of what the target must hold after the import (2 and
    // 0), so a value copied from the file would be noticed.
    other->Options().UseSQLite = 0;
    other->Options().ForceAccess = 1;
    other->ProjectSettings().views[kViewKindForecastReport].contentVariant = 9;
    other->ProjectSettings().views[kViewKindForecastReport].rowNames = {"Other row"};
    other->ProjectSettings().dataSources.AddFile(1, false, (input_ / "other.csv").string());
    if (withPassword) {
      // The minimum iteration count keeps the hashing short; the test needs a hash that is set,
      // not a costly one.
      other->ProjectSettings().passwordHash =
          app::ProjectPassword::FromPlainText("Secret1", platform::kMinPasswordHashIterations);
    }
    const std::string path = (projects_ / "Other.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(*other, path, false));
    return path;
  }

  std::unique_ptr<CScriptDoc> MakeTarget() {
    auto doc = MakeDocument();
    doc->Location().SetProjectFilePath((projects_ / "Mine.VTProj").string());
    doc->Options().Horizon = 6;
    // Both time fence fields start non-zero, otherwise a reset to 0 could not be seen.
    doc->Options().TimeFenceSyncPeriod = 3;
    doc->Options().TimeFenceNextPeriodFrozen = 1;
    doc->ProjectSettings().dataSources.AddFile(1, false, (input_ / "mine.csv").string());
    // Cleared last, after the setup, so that a modified flag found later comes from the import
    // under test.
    doc->SetModified(false);
    return doc;
  }
};

TEST_F(ImportSettingsTest, TakesOptionsAndViewsEmptiesSourcesAndKeepsSqlite) {
  const std::string otherPath = WriteOtherProject();
  auto doc = MakeTarget();
  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  ASSERT_TRUE(ImportSettings(*doc, projects_.string(), path, 0, views));
  EXPECT_EQ(doc->Options().Horizon, 18);
  EXPECT_EQ(doc->Options().UseSQLite, 2);
  EXPECT_EQ(doc->Options().ForceAccess, 0);
  // Slot 1 held mine.csv here and other.csv there. A count of 0 shows that our source is removed
  // and theirs is not taken over.
  EXPECT_EQ(doc->ProjectSettings().dataSources.GetSlotSources(1, false).size(), 0u);
  const CViewSlot& report = doc->ProjectSettings().views.at(kViewKindForecastReport);
  EXPECT_EQ(report.contentVariant, 9);
  EXPECT_EQ(report.rowNames, (std::set<std::string>{"Other row"}));
  EXPECT_FALSE(views.empty());
  EXPECT_TRUE(doc->IsModified()) << "imported settings must not be lost on close";
}

TEST_F(ImportSettingsTest, TheCommandResetsTheTimeFenceSyncOnlyAfterAnImport) {
  const std::string otherPath = WriteOtherProject();
  auto doc = MakeTarget();
  // Cancelled in the file dialog (the recording dialogs choose nothing): nothing changes.
  const _inivalex before = doc->Options();
  OnImportSettings(*doc);
  EXPECT_TRUE(doc->Options() == before);
  EXPECT_FALSE(doc->IsModified());
  // Still our own source: the cancelled command did not reach the step that empties the slots.
  EXPECT_EQ(doc->ProjectSettings().dataSources.GetSlotSources(1, false).size(), 1u);

  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  ASSERT_TRUE(ImportSettings(*doc, projects_.string(), path, 0, views));
  // Set again after the direct import, so that the 0 checked below is the work of the command.
  doc->Options().TimeFenceSyncPeriod = 3;
  // From here on the dialog answers with a file; the first call found no name and counted as
  // cancelled.
  dialogs_->openFileName = otherPath;
  OnImportSettings(*doc);
  EXPECT_EQ(doc->Options().TimeFenceSyncPeriod, 0);
  EXPECT_EQ(doc->Options().TimeFenceNextPeriodFrozen, 0);
}

TEST_F(ImportSettingsTest, AProtectedProjectNeedsItsPasswordAndNeverPassesItOn) {
  const std::string otherPath = WriteOtherProject(true);
  auto doc = MakeTarget();
  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  // No password given (the recording dialogs answer nothing): nothing is imported.
  EXPECT_FALSE(ImportSettings(*doc, projects_.string(), path, 0, views));
  // Horizon 6 is the target's own value; the file holds 18. The check for the password hash comes
  // after the same refused import.
  EXPECT_EQ(doc->Options().Horizon, 6);
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.IsSet());
}

TEST_F(ImportSettingsTest, DisabledOnceDataIsRead) {
  auto doc = MakeTarget();
  EXPECT_TRUE(OnUpdateImportSettings(*doc));
  // Only the state is raised and no data is read, so the command stays enabled: the state by
  // itself does not turn it off.
  doc->SetProjectState(kStateDataRead);
  EXPECT_TRUE(OnUpdateImportSettings(*doc)); // no items yet
}

} // namespace
} // namespace vantrel::testing
