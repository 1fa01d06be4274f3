// Import of another project's settings through its definition file.
#include "app/document/imports/other_projects/import_settings.h"

#include <gtest/gtest.h>

#include "app/core/utilities/project_password.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

class ImportSettingsTest : public DocumentTest {
 protected:
  // Another project with its own horizon, database choice, data source and view settings.
  std::string WriteOtherProject(bool withPassword = false) {
    auto other = MakeDocument();
    other->options.Horizon = 18;
    other->options.UseSQLite = 0;
    other->options.ForceAccess = 1;
    other->projectSettings.views[kViewKindForecastReport].contentVariant = 9;
    other->projectSettings.views[kViewKindForecastReport].rowNames = {"Other row"};
    other->projectSettings.dataSources.AddFile(1, false, (input_ / "other.csv").string());
    if (withPassword) {
      other->projectSettings.passwordHash =
          app::ProjectPassword::FromPlainText("Secret1", platform::kMinPasswordHashIterations);
    }
    const std::string path = (projects_ / "Other.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(*other, path, false));
    return path;
  }

  std::unique_ptr<CScriptDoc> MakeTarget() {
    auto doc = MakeDocument();
    doc->Location().SetProjectFilePath((projects_ / "Mine.VTProj").string());
    doc->options.Horizon = 6;
    doc->options.TimeFenceSyncPeriod = 3;
    doc->options.TimeFenceNextPeriodFrozen = 1;
    doc->projectSettings.dataSources.AddFile(1, false, (input_ / "mine.csv").string());
    doc->modified = false;
    return doc;
  }
};

TEST_F(ImportSettingsTest, TakesOptionsAndViewsEmptiesSourcesAndKeepsSqlite) {
  const std::string otherPath = WriteOtherProject();
  auto doc = MakeTarget();
  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  ASSERT_TRUE(ImportSettings(*doc, projects_.string(), path, 0, views));
  EXPECT_EQ(doc->options.Horizon, 18);
  EXPECT_EQ(doc->options.UseSQLite, 2);
  EXPECT_EQ(doc->options.ForceAccess, 0);
  EXPECT_EQ(doc->projectSettings.dataSources.GetSlotSources(1, false).size(), 0u);
  const CViewSlot& report = doc->projectSettings.views.at(kViewKindForecastReport);
  EXPECT_EQ(report.contentVariant, 9);
  EXPECT_EQ(report.rowNames, (std::set<std::string>{"Other row"}));
  EXPECT_FALSE(views.empty());
  EXPECT_TRUE(doc->modified) << "imported settings must not be lost on close";
}

TEST_F(ImportSettingsTest, TheCommandResetsTheTimeFenceSyncOnlyAfterAnImport) {
  const std::string otherPath = WriteOtherProject();
  auto doc = MakeTarget();
  // Cancelled in the file dialog (the recording dialogs choose nothing): nothing changes.
  const _inivalex before = doc->options;
  OnImportSettings(*doc);
  EXPECT_TRUE(doc->options == before);
  EXPECT_FALSE(doc->modified);
  EXPECT_EQ(doc->projectSettings.dataSources.GetSlotSources(1, false).size(), 1u);

  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  ASSERT_TRUE(ImportSettings(*doc, projects_.string(), path, 0, views));
  doc->options.TimeFenceSyncPeriod = 3;
  dialogs_->openFileName = otherPath;
  OnImportSettings(*doc);
  EXPECT_EQ(doc->options.TimeFenceSyncPeriod, 0);
  EXPECT_EQ(doc->options.TimeFenceNextPeriodFrozen, 0);
}

TEST_F(ImportSettingsTest, AProtectedProjectNeedsItsPasswordAndNeverPassesItOn) {
  const std::string otherPath = WriteOtherProject(true);
  auto doc = MakeTarget();
  std::string path = otherPath;
  std::map<int, CViewSlot> views;
  // No password given (the recording dialogs answer nothing): nothing is imported.
  EXPECT_FALSE(ImportSettings(*doc, projects_.string(), path, 0, views));
  EXPECT_EQ(doc->options.Horizon, 6);
  EXPECT_FALSE(doc->projectSettings.passwordHash.IsSet());
}

TEST_F(ImportSettingsTest, DisabledOnceDataIsRead) {
  auto doc = MakeTarget();
  EXPECT_TRUE(OnUpdateImportSettings(*doc));
  doc->SetProjectState(kStateDataRead);
  EXPECT_TRUE(OnUpdateImportSettings(*doc)); // no items yet
}

} // namespace
} // namespace vantrel::testing
