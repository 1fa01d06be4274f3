// The conflict question of a collaboration import: the dialog's radios, check box, Escape and
// OK, the chooser over its window, and an import of the real document and project database
// (SQLite and the private PostgreSQL server) answered through it.
#include "app/commands/collaboration/conflict_resolution_dlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/document/collaboration/collab_import_fixture.h"

namespace vantrel::testing {
namespace {

// Clicks the radios given, sets the check box and presses OK, after an Escape that must not
// close the window.
class ScriptedWindow final : public ConflictResolutionWindow {
 public:
  bool RunModal(CConflictResolutionDlg& dialog) override {
    ++opened;
    hadStored = dialog.Conflicting() != nullptr;
    if (!shows) return false;
    EXPECT_FALSE(dialog.OnCancel()) << "Escape leaves the window open";
    for (const int id : clicks) dialog.OnRadioClicked(id);
    dialog.OnReportClicked(report);
    dialog.OnOK();
    return true;
  }
  std::vector<int> clicks;
  bool report = true;
  bool shows = true;
  int opened = 0;
  bool hadStored = false;
};

TEST(CollabConflictDialog, RadiosGiveTheChoiceAndOkReadsTheReportBox) {
  const data::OverrideEntry imported = Entry(3, kJanuary, 30);
  CConflictResolutionDlg dialog(imported, nullptr);
  EXPECT_TRUE(dialog.IsRadioSet(IDC_CONFLICT_IMPORT_ALL));
  EXPECT_FALSE(dialog.IsRadioSet(IDC_CONFLICT_IMPORT_FREE));
  EXPECT_FALSE(dialog.IsRadioSet(IDC_CONFLICT_CANCEL_IMPORT));
  EXPECT_TRUE(dialog.IsReportChecked());
  EXPECT_EQ(dialog.Decision().choice, ConflictChoice::ImportAndDeleteStored);
  EXPECT_TRUE(dialog.Decision().saveReport);
  EXPECT_EQ(dialog.Conflicting(), nullptr);

  struct Case {
    int click;
    ConflictChoice choice;
  };
  const Case cases[] = {{IDC_CONFLICT_IMPORT_FREE, ConflictChoice::KeepStored},
                        {IDC_CONFLICT_CANCEL_IMPORT, ConflictChoice::CancelImport},
                        {IDC_CONFLICT_SAVE_REPORT, ConflictChoice::CancelImport}, // not a radio: no change
                        {IDC_CONFLICT_IMPORT_ALL, ConflictChoice::ImportAndDeleteStored}};
  for (const Case& c : cases) {
    dialog.OnRadioClicked(c.click);
    EXPECT_EQ(dialog.Decision().choice, c.choice) << c.click;
    const int set = c.click == IDC_CONFLICT_SAVE_REPORT ? IDC_CONFLICT_CANCEL_IMPORT : c.click;
    for (const int radio : {IDC_CONFLICT_IMPORT_ALL, IDC_CONFLICT_IMPORT_FREE, IDC_CONFLICT_CANCEL_IMPORT})
      EXPECT_EQ(dialog.IsRadioSet(radio), radio == set) << c.click;
  }
  // The box counts only once OK closes the window.
  dialog.OnReportClicked(false);
  EXPECT_TRUE(dialog.Decision().saveReport);
  EXPECT_FALSE(dialog.OnCancel());
  dialog.OnOK();
  EXPECT_FALSE(dialog.Decision().saveReport);
}

TEST(CollabConflictDialog, AnAncestorConflictShowsTheStoredEntry) {
  const data::OverrideEntry imported = Entry(3, kJanuary, 50);
  const data::OverrideEntry stored = Entry(1, kJanuary, 30);
  CConflictResolutionDlg dialog(imported, &stored);
  ASSERT_NE(dialog.Conflicting(), nullptr);
  EXPECT_EQ(dialog.Conflicting()->nItem, 1);
  EXPECT_EQ(dialog.Conflicting()->dValue, 30);
  EXPECT_EQ(dialog.Imported().dValue, 50);
}

using CollabImportDialog = CollabImportTest;

// Two conflicts (January and February of NORTH below its children's sums): one question, and
// each answer does to the project what it says.
TEST_P(CollabImportDialog, TheAnswerHoldsForTheWholeImport) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  struct Case {
    int click;
    bool imported;        // the import returns true
    double storedJanuary; // rows stored at January afterwards
    double northJanuary;  // NORTH's January value, -1 none
  };
  const Case cases[] = {{IDC_CONFLICT_IMPORT_ALL, true, 1, 30},
                        {IDC_CONFLICT_IMPORT_FREE, true, 2, -1},
                        {IDC_CONFLICT_CANCEL_IMPORT, false, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    ASSERT_TRUE(data::ExecuteSql(Connection(*doc_), "DELETE FROM ZELT_IPOverrides", false));
    for (const int period : {kJanuary, kFebruary}) {
      ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(period, 10)}));
      ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p2_, {StoredRow(period, 24)}));
    }
    ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "30"},
                   {"North", "NULL", GetPeriodLabel(*doc_, kFebruary), "1", "31"}});
    ScriptedWindow window;
    window.clicks = {IDC_CONFLICT_CANCEL_IMPORT, c.click}; // the last click counts
    window.report = false;
    DialogConflictChooser chooser(*doc_, window);
    EXPECT_EQ(ImportCollaborationWorkbook(*doc_, definition_, true, chooser), c.imported)
        << ::testing::PrintToString(MessageTexts(*doc_));
    EXPECT_EQ(window.opened, 1);
    EXPECT_FALSE(window.hadStored) << "a conflict with descendants has no stored entry to show";
    EXPECT_EQ(
        Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Abs_Period = " + std::to_string(kJanuary)),
        c.storedJanuary);
    EXPECT_EQ(StoredValue("ItemId0 = 'North' AND (ItemId1 IS NULL OR ItemId1 IN ('', 'NULL'))", kJanuary),
              c.northJanuary);
  }
}

// No window to ask in: nothing is imported and the messages say why.
TEST_P(CollabImportDialog, AQuestionNoWindowCanShowCancelsTheImport) {
  if (!wb::testing::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_TRUE(doc_->Database().OverrideModes().WriteItemTransactions(p1_, {StoredRow(kJanuary, 10)}));
  ExportAndEdit({{"North", "NULL", GetPeriodLabel(*doc_, kJanuary), "1", "5"}});
  ScriptedWindow window;
  window.shows = false;
  DialogConflictChooser chooser(*doc_, window);
  EXPECT_FALSE(ImportCollaborationWorkbook(*doc_, definition_, true, chooser));
  const auto texts = MessageTexts(*doc_);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Error - the conflict resolution window could not be shown; nothing was imported."),
            texts.end())
      << ::testing::PrintToString(texts);
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(StoredValue("ItemId1 = 'P1'", kJanuary), 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, CollabImportDialog, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
