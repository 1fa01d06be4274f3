// The rebuild question of a project that opens with changed input, on the real document and
// project database: which choices it offers and what it keeps.
#include "app/document/database/archive_export.h"
#include "app/ui/collaboration/project_opts_dlg.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class RebuildQuestion : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    bool changed = false;
    ASSERT_TRUE(ExportItemsToArchive(*doc_, true, changed)) << ::testing::PrintToString(MessageTexts(*doc_));
    choices_.RestoreSettings = choices_.RestoreHotList = choices_.RestoreModifiers =
        choices_.RestoreOverrides = 1;
  }
  std::unique_ptr<CScriptDoc> doc_;
  BatchJobChoices choices_;
};

constexpr int kBoxes[] = {IDC_REBUILD_HOT_LIST, IDC_REBUILD_SETTINGS, IDC_REBUILD_MODIFIERS,
                          IDC_REBUILD_OVERRIDES};

// Without a saved forecast to keep the rebuild is the only choice; with one, keeping it
// switches the four carry-over boxes off and leaves their answers as they were.
TEST_F(RebuildQuestion, KeepingIsOfferedOnlyWithASavedForecast) {
  choices_.ProjectRecalc = 1;
  CProjectOptsDlg rebuildOnly(*doc_, choices_, false);
  rebuildOnly.OnInitDialog();
  EXPECT_FALSE(rebuildOnly.IsEnabled(IDC_REBUILD_KEEP));
  EXPECT_TRUE(rebuildOnly.IsChecked(IDC_REBUILD_RECALC));
  EXPECT_FALSE(rebuildOnly.IsChecked(IDC_REBUILD_KEEP));
  rebuildOnly.OnClicked(IDC_REBUILD_KEEP, true); // disabled: nothing happens
  EXPECT_EQ(choices_.ProjectRecalc, 1);
  for (const int box : kBoxes) EXPECT_TRUE(rebuildOnly.IsEnabled(box)) << box;

  choices_.ProjectRecalc = 0;
  CProjectOptsDlg keep(*doc_, choices_, true);
  keep.OnInitDialog();
  EXPECT_TRUE(keep.IsChecked(IDC_REBUILD_KEEP));
  for (const int box : kBoxes) EXPECT_FALSE(keep.IsEnabled(box)) << box;
  keep.OnClicked(IDC_REBUILD_RECALC, true);
  EXPECT_EQ(choices_.ProjectRecalc, 1);
  keep.OnClicked(IDC_REBUILD_MODIFIERS, false);
  keep.OnClicked(IDC_REBUILD_KEEP, true);
  EXPECT_EQ(choices_.ProjectRecalc, 0);
  EXPECT_EQ(choices_.RestoreModifiers, 0);
  EXPECT_EQ(choices_.RestoreSettings, 1);
  EXPECT_EQ(choices_.RestoreHotList, 1);
  EXPECT_EQ(choices_.RestoreOverrides, 1);
}

// The overrides are not offered to a child without forecasting, nor while the statistical
// forecasts are locked; the hot list not after an export in another hierarchy.
TEST_F(RebuildQuestion, OverridesAndHotListFollowTheProject) {
  struct Case {
    const char* name;
    int collabType;
    int locked;
    std::vector<int> levelOrder;
    bool overrides, hotList;
  };
  for (const Case& c : {Case{"ordinary", 0, 0, {0, 1}, true, true},
                        Case{"child without forecasting", 1, 0, {0, 1}, false, true},
                        Case{"child with forecasting", 2, 0, {0, 1}, true, true},
                        Case{"locked forecasts", 0, 1, {0, 1}, false, true},
                        Case{"exported in another hierarchy", 0, 0, {1, 0}, true, false}}) {
    SCOPED_TRACE(c.name);
    doc_->ProjectSettings().ProjCollabType = c.collabType;
    doc_->HierarchyEditing().RestoreForecastsLockedFlag(c.locked);
    doc_->ProjectSettings().AttributeMaps = c.levelOrder;
    choices_.ProjectRecalc = 1;
    choices_.RestoreHotList = 1;
    CProjectOptsDlg dialog(*doc_, choices_, true);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.IsEnabled(IDC_REBUILD_OVERRIDES), c.overrides);
    EXPECT_EQ(dialog.IsEnabled(IDC_REBUILD_HOT_LIST), c.hotList);
    EXPECT_EQ(dialog.IsChecked(IDC_REBUILD_HOT_LIST), c.hotList);
    EXPECT_EQ(choices_.RestoreHotList, c.hotList ? 1 : 0);
    EXPECT_EQ(doc_->Database().Roadmap().IsLastExportInCurrentHierarchy(), c.hotList);
  }
}

} // namespace
} // namespace vantrel::testing
